// SPDX-License-Identifier: Apache-2.0
// IE's collections and DOM extras: collections callable with an index or a name
// (document.forms(2), form.elements("val")), document.all truthy with tags(), element.all,
// document.frames, getElementById finding names, createElement('<input ...>'), swapNode,
// removeNode, replaceNode and currentStyle. Gives the others ie.callable, ie.callableGetter and
// the engine's own getElementById (ie.byId).
// ie: the layer's shared state (ie-state.js).
(function (ie) {
  'use strict';
  var define = ie.define, getterOf = ie.getterOf;

  // ---- Collections callable with an index or a name, as IE's were: document.forms(2),
  // form.elements("val"), select.options(0), rows.children(i). The callable stands in front of
  // the collection and forwards every other use to it, one per collection, so identity holds.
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
  // extras: members IE's collection had that the engine's lacks (all.tags).
  function callable(collection, extras) {
    // document.all is falsy and == null, but not === null.
    if (collection === null || collection === undefined || typeof collection === 'function') return collection;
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
        if (extras && Object.prototype.hasOwnProperty.call(extras, key)) return extras[key];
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
  function callableGetter(proto, name, when) {
    var d = getterOf(proto, name);
    if (!d) return;
    var get = d.get;
    Object.defineProperty(proto, name, {
      get: function () {
        var value = get.call(this);
        return !when || when(this) ? callable(value) : value;
      },
      set: d.set, configurable: true, enumerable: d.enumerable
    });
  }
  callableGetter(Document.prototype, 'forms');
  callableGetter(Document.prototype, 'images');
  callableGetter(Document.prototype, 'links');
  callableGetter(HTMLFormElement.prototype, 'elements');
  callableGetter(HTMLSelectElement.prototype, 'options');
  callableGetter(Element.prototype, 'children');
  callableGetter(Document.prototype, 'children');
  callableGetter(HTMLTableElement.prototype, 'rows');
  callableGetter(HTMLTableSectionElement.prototype, 'rows');
  callableGetter(HTMLTableRowElement.prototype, 'cells');
  define(HTMLFormElement.prototype, 'item', function (i) { return pick(this.elements, i); });

  // ---- document.all as IE had it: truthy (the engine's is falsy, so that pages take the
  // standard path; here IE's is the path their authors tested), with tags(); element.all.
  var tagsOf = function (root) {
    return function (tag) { return callable(root.getElementsByTagName(String(tag))); };
  };
  var all = getterOf(Document.prototype, 'all');
  if (all)
    Object.defineProperty(Document.prototype, 'all', {
      get: function () { return callable(all.get.call(this), {tags: tagsOf(this)}); },
      configurable: true, enumerable: all.enumerable
    });
  if (!('all' in Element.prototype))
    Object.defineProperty(Element.prototype, 'all', {
      get: function () { return callable(this.getElementsByTagName('*'), {tags: tagsOf(this)}); },
      configurable: true
    });

  // ---- document.frames: the window's frames, callable by index or name.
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

  // ---- getElementById found names too in IE: the first element of that name, when no id.
  var byId = Document.prototype.getElementById;
  Document.prototype.getElementById = function getElementById(id) {
    var found = byId.apply(this, arguments);
    if (found || arguments.length === 0) return found;
    var named = this.getElementsByName(String(id));
    return named.length ? named[0] : null;
  };

  // ---- createElement('<input type="radio" name="r0">'): IE's way to make an element with its
  // attributes, the only way it named radio buttons.
  var create = Document.prototype.createElement;
  Document.prototype.createElement = function createElement(tag) {
    if (typeof tag === 'string' && /^\s*</.test(tag)) {
      var holder = create.call(this, 'template');
      holder.innerHTML = tag.trim();
      var made = holder.content.firstElementChild;
      if (made) return this.adoptNode(made);
    }
    return create.apply(this, arguments);
  };

  // ---- swapNode, removeNode, replaceNode.
  define(Node.prototype, 'removeNode', function (deep) {
    var parent = this.parentNode;
    if (!parent) return this;
    if (!deep) while (this.firstChild) parent.insertBefore(this.firstChild, this);
    parent.removeChild(this);
    return this;
  });
  define(Node.prototype, 'replaceNode', function (other) {
    if (this.parentNode && other !== this) this.parentNode.replaceChild(other, this);
    return this;
  });
  define(Node.prototype, 'swapNode', function (other) {
    if (!other || other === this || !this.parentNode || !other.parentNode) return this;
    var mark = (this.ownerDocument || document).createTextNode('');
    this.parentNode.replaceChild(mark, this);
    other.parentNode.replaceChild(this, other);
    mark.parentNode.replaceChild(other, mark);
    return this;
  });

  // ---- element.currentStyle: the computed style.
  if (!('currentStyle' in Element.prototype))
    Object.defineProperty(Element.prototype, 'currentStyle', {
      get: function () { return getComputedStyle(this); }, configurable: true
    });


  ie.callable = callable;
  ie.callableGetter = callableGetter;
  ie.byId = byId;
})
