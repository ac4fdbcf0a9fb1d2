// SPDX-License-Identifier: Apache-2.0
// The pages' world, after the layer's core: whether a document is written for IE, for the members
// whose standard behaviour differs from IE's (a form's BUTTON without a type, getYear): IE's
// behaviour is given to a document in quirks mode (no DOCTYPE, or one of the era's without its
// address, as IE 6 itself rendered such pages) and to one whose script has taken IE's branch:
// read document.all, called attachEvent or created an ActiveXObject. Any other document, a
// standards page of standard calls, keeps the standard behaviour.
// ie.writtenForIe.now(): whether this window's document is written for IE.
(function (ie) {
  'use strict';
  if (!ie || ie.writtenForIe) return;
  var taken = false;
  ie.writtenForIe = {
    now: function () { return taken || document.compatMode === 'BackCompat'; },
    took: function () { taken = true; }
  };
  var all = Object.getOwnPropertyDescriptor(Document.prototype, 'all');
  if (all && all.get)
    Object.defineProperty(Document.prototype, 'all', {
      get: function () {
        taken = true;
        return all.get.call(this);
      },
      configurable: true, enumerable: all.enumerable
    });
  [Element.prototype, Document.prototype, Window.prototype].forEach(function (proto) {
    var attach = proto.attachEvent;
    if (typeof attach !== 'function') return;
    Object.defineProperty(proto, 'attachEvent', {
      value: function attachEvent(type, handler) {
        taken = true;
        return attach.apply(this, arguments);
      },
      configurable: true, writable: true
    });
  });
  var ActiveX = window.ActiveXObject;
  if (typeof ActiveX === 'function') {
    var made = function ActiveXObject(progId) {
      taken = true;
      return ActiveX.apply(this, arguments);
    };
    Object.defineProperty(window, 'ActiveXObject', {value: made, configurable: true, writable: true});
  }
})
