// SPDX-License-Identifier: Apache-2.0
// readyState and onreadystatechange of <script> and <img>, as IE 6 had them, after
// ie-events.js: a script is "uninitialized" until in the document, "loading", then "loaded"
// (IE reached "loaded" or "complete", once); an image "uninitialized" without a source,
// "loading", then "complete". The page's readystatechange handlers run as it loads. IE 6
// gave scripts no load event: a script with a readystatechange handler gets none, so that a
// page setting both (onload for other browsers) builds its questions once.
// (The document's readyState is the engine's own: the same loading, interactive, complete.)
// ie: the layer's shared state.
(function (ie) {
  'use strict';
  if (!ie || !ie.events || ie.readyState) return;
  ie.readyState = true;
  var loaded = new WeakSet();
  ie.getter(HTMLScriptElement.prototype, 'readyState', function () {
    if (loaded.has(this)) return 'loaded';
    if (!this.isConnected) return 'uninitialized';
    return this.src ? 'loading' : 'complete';
  });
  ie.getter(HTMLImageElement.prototype, 'readyState', function () {
    if (!this.getAttribute('src') && !this.currentSrc) return 'uninitialized';
    return this.complete ? 'complete' : 'loading';
  });
  // A resource of the document has loaded (or failed: IE could not tell): its handlers run first.
  function done(event) {
    var element = event.target;
    if (element instanceof HTMLScriptElement) {
      loaded.add(element);
      if (!ie.listens(element, 'readystatechange')) return;
      event.stopImmediatePropagation();
    } else if (!(element instanceof HTMLImageElement) || !ie.listens(element, 'readystatechange')) {
      return;
    }
    ie.fireOwn(element, ie.makeEvent('readystatechange'));
  }
  // A load event goes no further up than the document.
  document.addEventListener('load', done, true);
  document.addEventListener('error', done, true);
})
