// SPDX-License-Identifier: Apache-2.0
// What IE's window asked of the browser around it: window.external (AddFavorite...) and
// showHelp. Nothing of it exists here, so the reader is told in the shell's box (the page's
// own alert) and the page's script goes on, as it did in IE when the reader answered.
// ie: the layer's shared state; texts: the reader's Russian texts (favorites, help with %1
// for the file's name, homePage).
(function (ie, texts) {
  'use strict';
  if (!ie || ie.externalInstalled) return;
  ie.externalInstalled = true;
  var say = function (text) { window.alert(text); };
  ie.say = say;
  ie.texts = texts;
  var External = window.External;
  var members = {
    AddFavorite: function () { say(texts.favorites); },
    AddChannel: function () { say(texts.favorites); },
    AddDesktopComponent: function () {},
    AutoCompleteSaveForm: function () {},
    AutoScan: function () {},
    ImportExportFavorites: function () { say(texts.favorites); },
    IsSubscribed: function () { return false; },
    NavigateAndFind: function (url) { location.href = String(url); },
    ShowBrowserUI: function () {}
  };
  if (External)
    Object.keys(members).forEach(function (name) {
      if (!(name in External.prototype))
        Object.defineProperty(External.prototype, name, {value: members[name], configurable: true, writable: true});
    });
  // showHelp(url): a compiled help file (.chm, .hlp) cannot be shown here; an HTML page opens
  // in a window of its own, as IE's help window showed it.
  if (!('showHelp' in window))
    Object.defineProperty(Window.prototype, 'showHelp', {
      value: function showHelp(url) {
        var address = String(url === undefined ? '' : url);
        var file = address.replace(/::.*$/, '').replace(/^(mk:@msitstore:|ms-its:|its:)/i, '').replace(/[?#].*$/, '');
        var name = file.split(/[\\/]/).pop() || file;
        if (/\.(chm|hlp)$/i.test(name)) {
          say(texts.help.replace('%1', name));
          return;
        }
        window.open(address, '_blank');
      },
      configurable: true, writable: true
    });
})
