// SPDX-License-Identifier: Apache-2.0
// The values of IE 6's event model that need no document: its mouse button numbers, the
// character a virtual key types, the events that bubble, the tab order, and style lengths in
// pixels. The IE layer's event modules use them; tests/unit/ie_event_codes_test.js runs them in node.
(function () {
  'use strict';
  // IE numbered the buttons 1 left, 2 right, 4 middle, added up when several were down; the
  // standard numbers the one that changed 0, 1 (middle), 2. buttons, the standard's mask of
  // those down, uses IE's numbers.
  var fromStandard = [1, 4, 2, 8, 16];
  function ieButton(type, button, buttons) {
    if (type === 'mousemove') return buttons & 7;
    if (type !== 'mousedown' && type !== 'mouseup') return 0;
    var changed = fromStandard[button] || 0;
    // Down: those down, the new one among them (a synthetic event's mask is empty).
    return type === 'mousedown' ? (buttons & 7) | changed : changed;
  }

  // The character a virtual key code types (what a keydown handler's keyCode = n asks for), or
  // null for a key that types none.
  function keyText(code, shift, capsLock) {
    if (code >= 65 && code <= 90) {
      var letter = String.fromCharCode(code);
      return shift !== capsLock ? letter : letter.toLowerCase();
    }
    if (code >= 48 && code <= 57 && !shift) return String.fromCharCode(code);
    if (code >= 96 && code <= 105) return String.fromCharCode(code - 48);
    if (code === 32) return ' ';
    var punctuation = {106: '*', 107: '+', 109: '-', 110: '.', 111: '/'};
    return punctuation[code] || null;
  }

  // The events IE's fireEvent sends up the tree: all but these.
  var staying = /^(focus|blur|load|unload|beforeunload|change|submit|reset|select|error|abort|resize|scroll|propertychange|readystatechange|losecapture|mouseenter|mouseleave|activate|deactivate|filterchange|layoutcomplete)$/;
  var bubbles = function (type) { return !staying.test(type); };

  // The members IE's event object has, with the values an event made by createEventObject
  // starts with.
  var members = {
    altKey: false, altLeft: false, ctrlKey: false, ctrlLeft: false, shiftKey: false, shiftLeft: false,
    button: 0, keyCode: 0, repeat: false, wheelDelta: 0,
    clientX: 0, clientY: 0, screenX: 0, screenY: 0, offsetX: 0, offsetY: 0, x: 0, y: 0,
    fromElement: null, toElement: null, srcElement: null, srcFilter: null, srcUrn: '', propertyName: '',
    qualifier: '', reason: 0, type: '', returnValue: undefined, cancelBubble: false
  };

  // Tab order: positive tabIndex first, ascending, then the rest in document order. Items are
  // {tabIndex, at} with at the document order.
  function inTabOrder(items) {
    return items.filter(function (item) { return item.tabIndex >= 0; }).sort(function (a, b) {
      var pa = a.tabIndex > 0, pb = b.tabIndex > 0;
      if (pa !== pb) return pa ? -1 : 1;
      return (pa && a.tabIndex !== b.tabIndex) ? a.tabIndex - b.tabIndex : a.at - b.at;
    });
  }

  // A length of a style as IE's pixelLeft read it: whole pixels, absolute units converted; 0
  // for what is no length (auto, empty). Relative units (em, %) give null: the element must
  // be measured.
  var perUnit = {px: 1, '': 1, pt: 96 / 72, pc: 16, in: 96, cm: 96 / 2.54, mm: 96 / 25.4};
  function lengthInPixels(text) {
    var parsed = lengthParts(text);
    if (!parsed) return 0;
    var scale = perUnit[parsed.unit];
    return scale === undefined ? null : Math.trunc(parsed.number * scale);
  }
  // posLeft: the number in the length's own unit.
  function lengthParts(text) {
    var match = /^\s*(-?(?:\d+\.?\d*|\.\d+))([a-z%]*)\s*$/i.exec(String(text));
    return match ? {number: parseFloat(match[1]), unit: match[2].toLowerCase()} : null;
  }
  // What posLeft = number writes: the number in the unit the length had, else in pixels.
  function lengthInUnit(number, previous) {
    var parsed = lengthParts(previous), unit = parsed && parsed.unit ? parsed.unit : 'px';
    var value = Number(number);
    return isFinite(value) ? value + unit : null;
  }

  return {
    ieButton: ieButton, keyText: keyText, bubbles: bubbles, members: members, inTabOrder: inTabOrder,
    lengthInPixels: lengthInPixels, lengthParts: lengthParts, lengthInUnit: lengthInUnit
  };
})
