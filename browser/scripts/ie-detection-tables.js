// SPDX-License-Identifier: Apache-2.0
// What the era's detection scripts asked of IE 6 on Windows XP, and what it answered: navigator's
// strings, the progids ActiveXObject knew, the players the shell has built in (Flash Player 8,
// Windows Media Player 9) with their versions, and navigator.plugins. No document needed:
// tests/unit/ie_rules_test.js runs them in node.
(function () {
  'use strict';
  var navigator = {
    appName: 'Microsoft Internet Explorer', appVersion: '4.0 (compatible; MSIE 6.0; Windows NT 5.1)',
    userAgent: 'Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)', platform: 'Win32',
    appMinorVersion: ';SP2;', cpuClass: 'x86', browserLanguage: 'ru', systemLanguage: 'ru', userLanguage: 'ru'
  };
  // The progids of MSXML's DOM (XPath by default from version 4 on) and of its XMLHTTP.
  var domDocument = /^(microsoft\.(freethreaded)?xmldom|msxml2?\.(freethreaded)?domdocument(\.([2-6])\.0)?)$/;
  var xmlHttp = /^(microsoft|msxml2?)\.(server)?xmlhttp(\.[2-6]\.0)?$/;
  // The players' controls (created only to answer questions; the movies and films themselves
  // play in the shell's elements).
  var flashControl = /^shockwaveflash\.shockwaveflash(\.([1-9]))?$/;
  var mediaControl = /^(wmplayer\.ocx(\.7)?|mediaplayer\.mediaplayer(\.1)?)$/;
  // What ActiveXObject(progId) makes: {kind: 'dom', xpath}, 'xmlhttp', 'flash', 'media'; null
  // for a progid IE would not create here.
  function controlOf(progId) {
    var name = String(progId).trim().toLowerCase(), dom = domDocument.exec(name), flash = flashControl.exec(name);
    if (dom) return {kind: 'dom', xpath: Number(dom[5] || 3) >= 4};
    if (xmlHttp.test(name)) return {kind: 'xmlhttp'};
    if (flash && Number(flash[2] || 8) <= 8) return {kind: 'flash'};
    if (mediaControl.test(name)) return {kind: 'media'};
    return null;
  }
  var flashVersion = 'WIN 8,0,22,0', flashVersionNumber = 0x080000, mediaVersion = '9.0.0.4503';
  // navigator.plugins and navigator.mimeTypes list the same players, after the engine's own.
  var plugins = [
    {name: 'Shockwave Flash', description: 'Shockwave Flash 8.0 r22', filename: 'NPSWF32.dll',
     types: [['application/x-shockwave-flash', 'swf', 'Shockwave Flash'],
             ['application/futuresplash', 'spl', 'FutureSplash Player']]},
    {name: 'Windows Media Player Plug-in Dynamic Link Library', description: 'Npdsplay dll', filename: 'npdsplay.dll',
     types: [['application/x-mplayer2', '*', 'Media Files'], ['video/x-ms-wmv', 'wmv', 'Windows Media Video'],
             ['audio/x-ms-wma', 'wma', 'Windows Media Audio'], ['video/x-ms-asf', 'asf', 'Media Files']]}
  ];
  return {
    navigator: navigator, controlOf: controlOf, flashVersion: flashVersion,
    flashVersionNumber: flashVersionNumber, mediaVersion: mediaVersion, plugins: plugins
  };
})
