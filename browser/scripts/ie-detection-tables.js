// SPDX-License-Identifier: Apache-2.0
// What the era's detection scripts asked of IE 6 on Windows XP, and what it answered: navigator's
// strings, the progids ActiveXObject knew, the players the shell has built in (Flash Player 8,
// Windows Media Player 9) with their versions, and navigator.plugins. No document needed:
// tests/unit/ie_rules_test.js runs them in node.
// activeX: the shell's one list of the controls' progids and the players' versions
// (browser/ActiveXConfig.h).
(function (activeX) {
  'use strict';
  var navigator = {
    appName: 'Microsoft Internet Explorer', appVersion: '4.0 (compatible; MSIE 6.0; Windows NT 5.1)',
    userAgent: 'Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)', platform: 'Win32',
    appMinorVersion: ';SP2;', cpuClass: 'x86', browserLanguage: 'ru', systemLanguage: 'ru', userLanguage: 'ru'
  };
  // The progids of MSXML's DOM (XPath by default from version 4 on) and of its XMLHTTP, and the
  // players' controls (created only to answer questions; the movies and films themselves play
  // in the shell's elements).
  var whole = function (pattern) { return new RegExp('^(' + pattern + ')$'); };
  var domDocument = whole(activeX.xmlDom), xmlHttp = whole(activeX.xmlHttp);
  var flashControl = whole(activeX.flash), mediaControl = whole(activeX.mediaPlayer);
  // What ActiveXObject(progId) makes: {kind: 'dom', xpath}, 'xmlhttp', 'flash', 'media'; null
  // for a progid IE would not create here.
  function controlOf(progId) {
    var name = String(progId).trim().toLowerCase(), dom = domDocument.exec(name);
    if (dom) return {kind: 'dom', xpath: Number(dom[5] || 3) >= 4};
    if (xmlHttp.test(name)) return {kind: 'xmlhttp'};
    if (flashControl.test(name)) return {kind: 'flash'};
    if (mediaControl.test(name)) return {kind: 'media'};
    return null;
  }
  var flashParts = activeX.flashVersion.split(',');  // major, minor, revision, build
  var flashVersion = 'WIN ' + flashParts.join(','), flashVersionNumber = Number(flashParts[0]) * 0x10000;
  var mediaVersion = activeX.mediaPlayerVersion;
  // navigator.plugins and navigator.mimeTypes list the same players, after the engine's own.
  var plugins = [
    {name: 'Shockwave Flash', description: 'Shockwave Flash ' + flashParts[0] + '.' + flashParts[1] + ' r' + flashParts[2],
     filename: 'NPSWF32.dll',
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
