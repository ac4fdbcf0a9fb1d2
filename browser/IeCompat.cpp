// SPDX-License-Identifier: Apache-2.0
#include "IeCompat.h"

namespace pubshell {

QString IeCompatScript() {
  return QStringLiteral(R"js((function () {
  'use strict';
  if (window.__pubshellIe) return;
  Object.defineProperty(window, '__pubshellIe', {value: true});
  var define = function (target, name, value) {
    if (target && !(name in target))
      Object.defineProperty(target, name, {value: value, configurable: true, writable: true});
  };

  // Collections callable with an index or a name, as IE's were: document.forms(2),
  // form.elements("val"), select.options(0). The callable stands in front of the collection
  // and forwards every other use to it, one per collection, so identity holds.
  var callables = new WeakMap();
  function pick(collection, key) {
    if (typeof key === 'number' || (typeof key === 'string' && /^\d+$/.test(key))) return collection[Number(key)];
    if (typeof collection.namedItem === 'function') {
      var named = collection.namedItem(String(key));
      if (named !== null && named !== undefined) return named;
    }
    var found = collection[key];
    return found === undefined ? null : found;
  }
  function callable(collection) {
    if (!collection || typeof collection === 'function') return collection;
    var known = callables.get(collection);
    if (known) return known;
    var proxy = new Proxy(function () {}, {
      apply: function (target, self, args) {
        if (args.length === 0) return null;
        var item = pick(collection, args[0]);
        return args.length > 1 && item && typeof item.length === 'number' && !item.nodeType
            ? pick(item, args[1]) : item;
      },
      get: function (target, key) {
        var value = collection[key];
        return typeof value === 'function' ? value.bind(collection) : value;
      },
      set: function (target, key, value) { collection[key] = value; return true; },
      has: function (target, key) { return key in collection; },
      ownKeys: function () { return Reflect.ownKeys(collection).concat(['prototype']); },
      getOwnPropertyDescriptor: function (target, key) {
        if (key === 'prototype') return Reflect.getOwnPropertyDescriptor(target, key);
        var d = Reflect.getOwnPropertyDescriptor(collection, key);
        if (d) d.configurable = true;
        return d;
      },
      getPrototypeOf: function () { return Object.getPrototypeOf(collection); }
    });
    callables.set(collection, proxy);
    return proxy;
  }
  function callableGetter(proto, name) {
    var d = proto && Object.getOwnPropertyDescriptor(proto, name);
    if (!d || !d.get) return;
    var get = d.get;
    Object.defineProperty(proto, name, {
      get: function () { return callable(get.call(this)); }, set: d.set, configurable: true, enumerable: d.enumerable
    });
  }
  callableGetter(Document.prototype, 'forms');
  callableGetter(Document.prototype, 'images');
  callableGetter(Document.prototype, 'links');
  callableGetter(HTMLFormElement.prototype, 'elements');
  callableGetter(HTMLSelectElement.prototype, 'options');

  // document.all keeps the engine's own object (callable already, and falsy as here); IE's
  // tags() is added to it.
  if (typeof HTMLAllCollection !== 'undefined')
    define(HTMLAllCollection.prototype, 'tags', function (tag) {
      return callable(document.getElementsByTagName(String(tag)));
    });
  define(HTMLFormElement.prototype, 'item', function (i) { return pick(this.elements, i); });

  // document.frames: the window's frames, callable by index or name.
  if (!('frames' in Document.prototype))
    Object.defineProperty(Document.prototype, 'frames', {
      get: function () {
        var win = this.defaultView;
        if (!win) return null;
        var frames = win.frames;
        return new Proxy(function () {}, {
          apply: function (target, self, args) { return frames[args[0]] === undefined ? null : frames[args[0]]; },
          get: function (target, key) {
            var value = frames[key];
            return typeof value === 'function' ? value.bind(frames) : value;
          }
        });
      }, configurable: true
    });

  // attachEvent and detachEvent: the handler runs with window.event set, and with this the
  // window, as IE ran it.
  var attached = new WeakMap();
  // Called bare (attachEvent('onload', f)), they act on the window, as the global call did in IE.
  function attach(type, handler) {
    var target = this == null ? window : this;
    if (typeof handler !== 'function') return false;
    var name = String(type).replace(/^on/i, '').toLowerCase();
    var byType = attached.get(target) || {};
    attached.set(target, byType);
    var list = byType[name] || (byType[name] = []);
    for (var i = 0; i < list.length; ++i) if (list[i].handler === handler) return true;
    var wrapper = function (event) {
      var result = handler.call(window, event);
      if (result === false) event.preventDefault();
      return result;
    };
    list.push({handler: handler, wrapper: wrapper});
    target.addEventListener(name, wrapper, false);
    return true;
  }
  function detach(type, handler) {
    var target = this == null ? window : this;
    var name = String(type).replace(/^on/i, '').toLowerCase();
    var byType = attached.get(target), list = byType && byType[name];
    if (!list) return;
    for (var i = 0; i < list.length; ++i) {
      if (list[i].handler !== handler) continue;
      target.removeEventListener(name, list[i].wrapper, false);
      list.splice(i, 1);
      return;
    }
  }
  [Element.prototype, Document.prototype, Window.prototype].forEach(function (proto) {
    define(proto, 'attachEvent', attach);
    define(proto, 'detachEvent', detach);
  });

  // element.currentStyle: the computed style.
  if (!('currentStyle' in Element.prototype))
    Object.defineProperty(Element.prototype, 'currentStyle', {
      get: function () { return getComputedStyle(this); }, configurable: true
    });

  // showModalDialog: a modal window of the shell showing the page; the caller's script waits
  // until it closes, and gets the dialog's returnValue.
  define(window, 'showModalDialog', function (url, args, features) {
    var request = {url: new URL(String(url), location.href).href, features: String(features || '')};
    try { request.arguments = JSON.stringify(args === undefined ? null : args); } catch (x) { request.arguments = 'null'; }
    try {
      var ask = new XMLHttpRequest();
      ask.open('GET', location.protocol + '//' + location.host + ')js") +
         QLatin1String(kModalDialogPath) + QStringLiteral(R"js(?' +
               encodeURIComponent(JSON.stringify(request)), false);
      ask.send();
      return ask.status === 200 && ask.responseText ? JSON.parse(ask.responseText) : undefined;
    } catch (x) { return undefined; }
  });
})();)js");
}

}  // namespace pubshell
