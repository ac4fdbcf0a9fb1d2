// SPDX-License-Identifier: Apache-2.0
// IE's dialogs: showModalDialog, whose caller's script waits for the dialog's returnValue, and
// showModelessDialog, whose dialog reads its arguments from its opener.
// ie: the layer's shared state (ie-state.js).
(function (ie) {
  'use strict';
  var resolve = ie.resolve, rules = ie.rules;
  // ---- showModalDialog: a modal window of the shell showing the page; the caller's script waits
  // until it closes, and gets the dialog's returnValue. The shell's dialog request on the
  // publication's scheme blocks until then. The shell gets the sizes the features text asks, 0
  // for none.
  ie.define(window, 'showModalDialog', function (url, args, features) {
    var request = {url: resolve(url), width: rules.featureSize(features, 'dialogWidth') || 0,
      height: rules.featureSize(features, 'dialogHeight') || 0};
    try { request.arguments = JSON.stringify(args === undefined ? null : args); } catch (x) { request.arguments = 'null'; }
    try {
      var ask = new XMLHttpRequest();
      ask.open('GET', ie.shellAddress(ie.config.modalDialogPath) + '?' + encodeURIComponent(JSON.stringify(request)), false);
      ask.send();
      return ask.status === 200 && ask.responseText ? JSON.parse(ask.responseText) : undefined;
    } catch (x) { return undefined; }
  });
  // showModelessDialog: a window of the shell beside the caller, whose script runs on; the
  // dialog reads its arguments from the caller.
  ie.define(window, 'showModelessDialog', function (url, args, features) {
    var dialog = window.open(resolve(url), '_blank', rules.dialogFeatures(features));
    if (dialog) ie.modelessArguments.set(dialog, args);
    return dialog;
  });
  try {
    var opener = window.opener, from = opener && opener.__pubshellIe;
    if (from && from.modelessArguments && from.modelessArguments.has(window) && !('dialogArguments' in window))
      Object.defineProperty(window, 'dialogArguments', {
        get: function () { return from.modelessArguments.get(window); }, configurable: true
      });
  } catch (x) { /* an opener of another origin */ }
})
