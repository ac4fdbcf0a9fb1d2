// SPDX-License-Identifier: Apache-2.0
// window.clipboardData: IE's clipboard, kept for the session in memory (shared by the frames
// and windows of one publication) and never written to the system's: only the reader's own
// copy reaches that. What the reader copies, cuts or pastes is noted too, so a page reads it
// as IE's did.
// ie: the layer's shared state.
(function (ie) {
  'use strict';
  if (!ie || ie.clipboardInstalled) return;
  ie.clipboardInstalled = true;
  // The session's store: the topmost window of this publication that the page can reach.
  function store() {
    if (ie.clipboard) return ie.clipboard;
    var found = null;
    try {
      for (var w = window; w && !found; w = w.opener) {
        var top = w.top, shared = top && top.__pubshellIe;
        if (shared && shared.clipboard) found = shared.clipboard;
        if (w.opener === w) break;
      }
    } catch (x) { /* a window of another origin */ }
    ie.clipboard = found || {text: null, url: null};
    return ie.clipboard;
  }
  try { if (window.top !== window && window.top.__pubshellIe) ie.clipboard = store(); } catch (x) { /* another origin */ }
  var slot = function (format) {
    var name = String(format).toLowerCase();
    return name === 'text' || name === 'text/plain' ? 'text' : name === 'url' || name === 'text/uri-list' ? 'url' : null;
  };
  var clipboardData = {
    setData: function (format, data) {
      var key = slot(format);
      if (!key) return false;
      store()[key] = data === null || data === undefined ? '' : String(data);
      return true;
    },
    getData: function (format) {
      var key = slot(format);
      return key ? store()[key] : null;
    },
    clearData: function (format) {
      var memory = store();
      if (format === undefined) { memory.text = memory.url = null; return true; }
      var key = slot(format);
      if (key) memory[key] = null;
      return !!key;
    }
  };
  if (!('clipboardData' in window))
    Object.defineProperty(Window.prototype, 'clipboardData', {get: function () { return clipboardData; }, configurable: true});
  // The reader's copy and paste, noted before the page's handlers run.
  var selected = function () {
    var active = document.activeElement;
    if (active && typeof active.selectionStart === 'number' && /^(input|textarea)$/i.test(active.localName))
      return active.value.slice(active.selectionStart, active.selectionEnd);
    var s = window.getSelection();
    return s ? s.toString() : '';
  };
  var noteCopy = function () { store().text = selected(); };
  window.addEventListener('copy', noteCopy, true);
  window.addEventListener('cut', noteCopy, true);
  window.addEventListener('paste', function (event) {
    if (event.clipboardData) store().text = event.clipboardData.getData('text/plain');
  }, true);
})
