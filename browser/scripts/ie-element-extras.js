// SPDX-License-Identifier: Apache-2.0
// Members of IE 6's elements, documents and styles that the engine lacks, after ie-events.js:
// sourceIndex, uniqueID, document.parentWindow, frames("m") called, style.pixelLeft and posLeft
// and their kin, runtimeStyle.
// ie: the layer's shared state.
(function (ie) {
  'use strict';
  if (!ie || !ie.events || ie.elementExtras) return;
  ie.elementExtras = true;
  var codes = ie.codes;

  // ---- sourceIndex: the element's place in document.all; uniqueID: a name of its own, kept
  // (the document's is new at every read, as IE made it).
  ie.getter(Element.prototype, 'sourceIndex', function () {
    return this.isConnected ? Array.prototype.indexOf.call(this.ownerDocument.getElementsByTagName('*'), this) : -1;
  });
  var ids = new WeakMap(), lastId = 0;
  var newId = function () { return 'ms__id' + (++lastId); };
  ie.getter(Element.prototype, 'uniqueID', function () {
    if (!ids.has(this)) ids.set(this, newId());
    return ids.get(this);
  });
  ie.getter(Document.prototype, 'uniqueID', newId);
  ie.getter(Document.prototype, 'parentWindow', function () { return this.defaultView; });

  // ---- frames("m"), frames(0): the window's frames called by name or index. window.frames
  // is the window itself in the engine; here it is a callable in front of it.
  function frameOf(key) {
    if (typeof key === 'number' || /^\d+$/.test(String(key))) return window[Number(key)] || null;
    for (var i = 0; i < window.length; ++i) {
      try {
        if (window[i].name === String(key)) return window[i];
      } catch (x) { /* a frame of another origin */ }
    }
    var element = document.getElementById(String(key));
    return element && element.contentWindow ? element.contentWindow : null;
  }
  var frames = Object.getOwnPropertyDescriptor(window, 'frames');
  if (frames && frames.get) {
    var callableFrames = new Proxy(function () {}, {
      apply: function (target, self, args) { return args.length ? frameOf(args[0]) : null; },
      get: function (target, key) {
        var value = window[key];
        return typeof value === 'function' ? value.bind(window) : value;
      },
      set: function (target, key, value) { window[key] = value; return true; },
      has: function (target, key) { return key in window; }
    });
    Object.defineProperty(window, 'frames', {
      get: function () { return callableFrames; }, set: frames.set, configurable: true, enumerable: frames.enumerable
    });
  }

  // ---- style.pixelLeft (whole pixels) and style.posLeft (the number in its own unit), for
  // left, top, width, height, right and bottom.
  ['Left', 'Top', 'Width', 'Height', 'Right', 'Bottom'].forEach(function (side) {
    var property = side.toLowerCase();
    ie.getter(CSSStyleDeclaration.prototype, 'pixel' + side, function () {
      var text = this[property], pixels = codes.lengthInPixels(text);
      return pixels === null ? Math.trunc(codes.lengthParts(text).number) : pixels;
    }, function (value) {
      var number = Number(value);
      if (isFinite(number)) this[property] = Math.trunc(number) + 'px';
    });
    ie.getter(CSSStyleDeclaration.prototype, 'pos' + side, function () {
      var parts = codes.lengthParts(this[property]);
      return parts ? parts.number : 0;
    }, function (value) {
      var text = codes.lengthInUnit(value, this[property]);
      if (text !== null) this[property] = text;
    });
  });

  // ---- runtimeStyle: settings above the element's style and the style sheets, which its style
  // does not show. Kept in a style of its own and put on the element's style as important; the
  // element's own value comes back when the setting is cleared.
  var runtimeStyles = new WeakMap();
  function runtimeStyleOf(element) {
    var holder = document.createElement('div').style, saved = {};
    var apply = function () {
      var set = {};
      for (var i = 0; i < holder.length; ++i) set[holder[i]] = true;
      Object.keys(set).forEach(function (name) {
        if (!(name in saved))
          saved[name] = {value: element.style.getPropertyValue(name), priority: element.style.getPropertyPriority(name)};
        element.style.setProperty(name, holder.getPropertyValue(name), 'important');
      });
      Object.keys(saved).forEach(function (name) {
        if (set[name]) return;
        element.style.setProperty(name, saved[name].value, saved[name].priority);
        delete saved[name];
      });
    };
    return new Proxy(holder, {
      get: function (target, key) {
        var value = Reflect.get(holder, key, holder);
        if (typeof value !== 'function') return value;
        return function () {
          var result = value.apply(holder, arguments);
          apply();
          return result;
        };
      },
      set: function (target, key, value) {
        Reflect.set(holder, key, value, holder);
        apply();
        return true;
      }
    });
  }
  ie.getter(Element.prototype, 'runtimeStyle', function () {
    if (!this.style) return undefined;
    if (!runtimeStyles.has(this)) runtimeStyles.set(this, runtimeStyleOf(this));
    return runtimeStyles.get(this);
  });
})
