// SPDX-License-Identifier: Apache-2.0
// IE's mouse capture, after ie-events.js: element.setCapture() sends the document's mouse
// events to that element until releaseCapture() (the era's drags of an answer), with
// event.srcElement the element under the pointer, as IE gave it, and onlosecapture when it ends.
// The engine's pointer capture carries it while a button is held, which is how drags use it;
// the engine cannot capture a mouse with no button down.
// ie: the layer's shared state.
(function (ie) {
  'use strict';
  if (!ie || !ie.events || ie.capture) return;
  ie.capture = true;
  // The engine gives the mouse this pointer id.
  var kMouse = 1;
  var captured = null;
  function release(element) {
    if (captured !== element) return;
    captured = null;
    try {
      if (element.hasPointerCapture(kMouse)) element.releasePointerCapture(kMouse);
    } catch (x) { /* the pointer is gone */ }
    window.removeEventListener('blur', lost);
    if (ie.listens(element, 'losecapture')) ie.fireOwn(element, ie.makeEvent('losecapture'));
  }
  // The window lost the reader's attention: IE ended the capture.
  function lost() { if (captured) release(captured); }
  ie.define(Element.prototype, 'setCapture', function setCapture() {
    if (captured && captured !== this) release(captured);
    captured = this;
    try { this.setPointerCapture(kMouse); } catch (x) { /* no button down: nothing to carry it */ }
    window.addEventListener('blur', lost);
  });
  ie.define(Element.prototype, 'releaseCapture', function releaseCapture() { release(this); });
  ie.define(Document.prototype, 'releaseCapture', function releaseCapture() { if (captured) release(captured); });
  // While an element has the capture, a mouse event's srcElement is what lies under the pointer.
  var srcElement = Object.getOwnPropertyDescriptor(Event.prototype, 'srcElement');
  if (srcElement && srcElement.get)
    Object.defineProperty(Event.prototype, 'srcElement', {
      get: function () {
        var own = srcElement.get.call(this);
        if (!captured || !(this instanceof MouseEvent) || own !== captured) return own;
        return document.elementFromPoint(this.clientX, this.clientY) || own;
      },
      configurable: true, enumerable: srcElement.enumerable
    });
})
