// SPDX-License-Identifier: Apache-2.0
// IE's dynamic properties: expression() in a sheet or a style attribute, style.setExpression
// and element.setExpression, document.recalc(). Each is worked out with the element as this
// (its members, then the document's, then the window's, in scope, as IE ran it) and written to
// the element's style: once the document is parsed, at load, on resize and scroll, after the
// reader's clicks and keys, and on recalc().
// ie: the layer's shared state (ie.css from ie-css.js).
(function (ie) {
  'use strict';
  if (!ie || !ie.css || ie.expressionsInstalled) return;
  ie.expressionsInstalled = true;
  var css = ie.css;
  var rules = [];  // from sheets: {selector, media, property, code, run}
  var own = [];    // set on elements or their style: {element, property, code, run, onStyle}
  var compile = function (code) {
    try {
      return new Function('with (this.ownerDocument || document) { with (this) { return (' + code + '\n); } }');
    } catch (x) {
      return null;
    }
  };
  var unitless = /^(z-index|opacity|zoom|font-weight|line-height|flex|order|orphans|widows)$/;
  var hyphenated = function (name) {
    name = String(name);
    return name.indexOf('-') >= 0 ? name.toLowerCase() : name.replace(/[A-Z]/g, function (c) { return '-' + c.toLowerCase(); });
  };
  function write(entry, element) {
    var value;
    try { value = entry.run.call(element); } catch (x) { return; }
    if (value === undefined || value === null) return;
    if (entry.onStyle === false) {
      if (element[entry.property] !== value) element[entry.property] = value;
      return;
    }
    var property = hyphenated(entry.property);
    var text = typeof value === 'number' && !unitless.test(property) ? value + 'px' : String(value);
    if (element.style.getPropertyValue(property) !== text) element.style.setProperty(property, text);
  }
  var parsed = false;
  function recalc() {
    if (!parsed && document.readyState === 'loading') return;
    rules.forEach(function (entry) {
      if (entry.media && window.matchMedia && !matchMedia(entry.media).matches) return;
      var found;
      try { found = document.querySelectorAll(entry.selector); } catch (x) { return; }
      Array.prototype.forEach.call(found, function (element) { write(entry, element); });
    });
    own.forEach(function (entry) { if (entry.element.isConnected) write(entry, entry.element); });
  }
  var listening = false;
  function listen() {
    if (listening) return;
    listening = true;
    var later = function () { setTimeout(recalc, 0); };
    window.addEventListener('load', recalc);
    window.addEventListener('resize', recalc);
    window.addEventListener('scroll', recalc);
    document.addEventListener('click', later);
    document.addEventListener('keyup', later);
    if (document.readyState !== 'loading') later();
  }
  function setOwn(element, property, code, onStyle) {
    var run = compile(code);
    own = own.filter(function (e) { return !(e.element === element && e.property === property && e.onStyle === onStyle); });
    if (!run) return;
    own.push({element: element, property: property, code: String(code), run: run, onStyle: onStyle});
    listen();
    if (!parsed && document.readyState === 'loading') return;
    write(own[own.length - 1], element);
  }
  css.handlers.expression = function (target, property, code) {
    if (target.element) return setOwn(target.element, property, code, true);
    var run = compile(code);
    if (!run) return;
    rules.push({selector: target.selector, media: target.media, property: property, code: code, run: run});
    listen();
  };
  var previous = css.handlers.parsed;
  css.handlers.parsed = function () {
    if (previous) previous();
    parsed = true;
    recalc();
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', function () { parsed = true; recalc(); });
  else parsed = true;

  var define = function (proto, name, value) {
    if (proto && !(name in proto)) Object.defineProperty(proto, name, {value: value, configurable: true, writable: true});
  };
  var find = function (element, property, onStyle) {
    for (var i = 0; i < own.length; ++i)
      if (own[i].element === element && own[i].property === property && own[i].onStyle === onStyle) return own[i];
    return null;
  };
  var Style = CSSStyleDeclaration.prototype;
  define(Style, 'setExpression', function (property, code) {
    var element = css.ownerOf(this);
    if (element) setOwn(element, String(property), String(code), true);
  });
  define(Style, 'getExpression', function (property) {
    var entry = find(css.ownerOf(this), String(property), true);
    return entry ? entry.code : undefined;
  });
  define(Style, 'removeExpression', function (property) {
    var element = css.ownerOf(this), entry = find(element, String(property), true);
    own = own.filter(function (e) { return e !== entry; });
    return !!entry;
  });
  // element.setExpression: a property of the element itself (innerText, value...), or of its
  // style when named so ("style.top").
  define(Element.prototype, 'setExpression', function (property, code) {
    var name = String(property), onStyle = /^style\./i.test(name);
    setOwn(this, onStyle ? name.slice(6) : name, String(code), onStyle ? true : false);
  });
  define(Element.prototype, 'getExpression', function (property) {
    var name = String(property), onStyle = /^style\./i.test(name);
    var entry = find(this, onStyle ? name.slice(6) : name, onStyle ? true : false);
    return entry ? entry.code : undefined;
  });
  define(Element.prototype, 'removeExpression', function (property) {
    var name = String(property), onStyle = /^style\./i.test(name);
    var entry = find(this, onStyle ? name.slice(6) : name, onStyle ? true : false);
    own = own.filter(function (e) { return e !== entry; });
    return !!entry;
  });
  define(Document.prototype, 'recalc', function () { recalc(); });
})
