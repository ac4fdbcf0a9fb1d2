// SPDX-License-Identifier: Apache-2.0
// The shell's world, every frame: a click on the link to config.address sends the document's
// snapshot (read, document-snapshot.js) once every handler of the click has run, the page's own
// window listeners and those that stop the click's propagation included, and before the page's
// zero timers run: as the click's navigation starts, the engine asks the leaving frame's
// beforeunload, in the same task. The snapshot goes out ahead of the navigation, on the same
// channel, and the end of the click after it: the shell holds the snapshot only in between.
(function (config, read) {
  'use strict';
  // The frame that leaves need not be the frame clicked (a link aimed at another frame): the
  // click is noted on the top window, which this world's scripts of every frame share.
  var key = config.clickedMessage;
  function pendingClick() {
    try { return window.top[key] || null; } catch (x) { return null; }
  }
  function note(value) {
    try { window.top[key] = value; } catch (x) { /* no top to note on */ }
  }
  window.addEventListener('click', function (event) {
    var target = event.target;
    var link = target && target.closest ? target.closest('a[href], area[href]') : null;
    if (!link || link.href !== config.address) return;
    note(event);
    // A click that starts no navigation here (cancelled, or aimed at a new window) is forgotten
    // before the page's own timers run; the shell then reads the page itself.
    setTimeout(function () { if (pendingClick() === event) note(null); }, 0);
  }, true);
  window.addEventListener('beforeunload', function () {
    var click = pendingClick();
    if (!click || click.defaultPrevented) return;
    note(null);
    var json;
    try { json = JSON.stringify(read(window.top)); } catch (x) { return; }
    console.info(config.snapshotMessage + json);
    setTimeout(function () { console.info(config.clickedMessage); }, 0);
  });
})
