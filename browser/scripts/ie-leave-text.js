// SPDX-License-Identifier: Apache-2.0
// The pages' world, after the layer's core: the page's own words before it is left. A page's
// onbeforeunload said why the reader should stay ("Вы не закончили тест!..."), by returning the
// text or setting event.returnValue, and IE showed that text in its box; the engine hands the
// shell only its own question. The text the page gave, once every handler has run, goes to
// the shell as a console message (config.message and the text) just before the engine asks,
// on the same channel, and the shell shows it in the leave box (ShellWebPage). The message
// can say no more than the page's handler could: the text of that box.
// So that its listener runs after the page's, it is added again whenever the page adds a
// listener or handler of beforeunload, and when the document has been parsed and loaded.
(function (ie, config) {
  'use strict';
  if (!ie || ie.leaveText) return;
  ie.leaveText = true;
  var tell = console.info.bind(console), limit = 2000;
  var add = EventTarget.prototype.addEventListener, remove = EventTarget.prototype.removeEventListener;
  function told(event) {
    var text = event.returnValue;
    if (typeof text !== 'string' || text === '') return;
    tell(config.message + text.slice(0, limit));
  }
  function keepLast() {
    remove.call(window, 'beforeunload', told);
    add.call(window, 'beforeunload', told);
  }
  keepLast();
  Object.defineProperty(Window.prototype, 'addEventListener', {
    value: function addEventListener(type) {
      var result = add.apply(this, arguments);
      if (this === window && type === 'beforeunload') keepLast();
      return result;
    },
    configurable: true, writable: true
  });
  // window.onbeforeunload = f, and the same handler set through the body or frameset.
  var ownerOf = function (object, name) {
    while (object && !Object.prototype.hasOwnProperty.call(object, name)) object = Object.getPrototypeOf(object);
    return object;
  };
  [[ownerOf(window, 'onbeforeunload'), 'onbeforeunload'], [HTMLBodyElement.prototype, 'onbeforeunload'],
   [HTMLFrameSetElement.prototype, 'onbeforeunload']].forEach(function (where) {
    var d = where[0] && Object.getOwnPropertyDescriptor(where[0], where[1]);
    if (!d || !d.set || !d.configurable) return;
    Object.defineProperty(where[0], where[1], {
      get: d.get,
      set: function (value) {
        d.set.call(this, value);
        keepLast();
      },
      configurable: true, enumerable: d.enumerable
    });
  });
  document.addEventListener('DOMContentLoaded', keepLast);
  add.call(window, 'load', keepLast);
})
