// SPDX-License-Identifier: Apache-2.0
// navigator as IE 6 on Windows XP said it (ie-detection-tables.js), window.navigate(url), and a
// command a script gives run after the javascript: address it gave before it.
// ie: the layer's shared state (ie-state.js); tables: ie-detection-tables.js's.
(function (ie, tables) {
  'use strict';
  var config = ie.config, resolve = ie.resolve, ie6 = tables.navigator;
  Object.keys(ie6).forEach(function (name) {
    Object.defineProperty(Navigator.prototype, name, {
      get: function () { return ie6[name]; }, configurable: true, enumerable: true
    });
  });

  // ---- window.navigate(url).
  ie.define(window, 'navigate', function navigate(url) {
    var win = this && this.location ? this : window;
    win.location.href = resolve(url);
  });

  // ---- A javascript: address runs before a command a script gives after it. IE ran such an
  // address at once; the engine queues it, and drops it when a navigation starts first, so a
  // Flash quiz's getURL("javascript:chosen('B')") then getURL("http://res/") was graded without
  // its answer. A command that a script gives (not a link the reader follows, nor a form) is
  // given again one task later, after what was queued before it.
  if (window.navigation && config.commandAddresses) {
    var givenAgain = null;
    navigation.addEventListener('navigate', function (event) {
      var url = event.destination.url;
      if (config.commandAddresses.indexOf(url) < 0 || event.userInitiated || event.formData || !event.cancelable)
        return;
      if (givenAgain === url) {
        givenAgain = null;
        return;
      }
      event.preventDefault();
      setTimeout(function () {
        givenAgain = url;
        location.assign(url);
      }, 0);
    });
  }
})
