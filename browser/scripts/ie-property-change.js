// SPDX-License-Identifier: Apache-2.0
// IE's onpropertychange, after ie-events.js: a field's value, a box's checked, a list's
// selectedIndex, an element's className or disabled changed, by the reader or by a script,
// fires propertychange at that element with event.propertyName. Only elements with such a
// handler are looked at, when a change happens.
// ie: the layer's shared state.
(function (ie) {
  'use strict';
  if (!ie || !ie.events || ie.propertyChange) return;
  ie.propertyChange = true;
  var firing = [];
  function changed(element, name) {
    if (!ie.listens(element, 'propertychange')) return;
    // A handler that changes what it was told of is not told again (IE would recurse).
    for (var i = 0; i < firing.length; ++i) if (firing[i].element === element && firing[i].name === name) return;
    firing.push({element: element, name: name});
    try {
      ie.fireOwn(element, ie.makeEvent('propertychange', {propertyName: name}));
    } finally {
      firing.pop();
    }
  }
  // What the reader changes.
  function readerProperty(element) {
    if (element instanceof HTMLInputElement) return /^(checkbox|radio)$/.test(element.type) ? 'checked' : 'value';
    if (element instanceof HTMLTextAreaElement) return 'value';
    if (element instanceof HTMLSelectElement) return 'selectedIndex';
    return null;
  }
  window.addEventListener('input', function (event) {
    var name = readerProperty(event.target);
    if (name) changed(event.target, name);
  }, true);
  // What a script sets: told when the value read back differs.
  function watchSetter(proto, name) {
    var d = Object.getOwnPropertyDescriptor(proto, name);
    if (!d || !d.set || !d.get) return;
    Object.defineProperty(proto, name, {
      get: d.get,
      set: function (value) {
        if (!ie.listens(this, 'propertychange')) return d.set.call(this, value);
        var before = d.get.call(this);
        d.set.call(this, value);
        if (d.get.call(this) !== before) changed(this, name);
      },
      configurable: true, enumerable: d.enumerable
    });
  }
  watchSetter(HTMLInputElement.prototype, 'value');
  watchSetter(HTMLInputElement.prototype, 'checked');
  watchSetter(HTMLTextAreaElement.prototype, 'value');
  watchSetter(HTMLSelectElement.prototype, 'value');
  watchSetter(HTMLSelectElement.prototype, 'selectedIndex');
  watchSetter(Element.prototype, 'className');
  [HTMLInputElement, HTMLSelectElement, HTMLTextAreaElement, HTMLButtonElement].forEach(function (type) {
    watchSetter(type.prototype, 'disabled');
  });
})
