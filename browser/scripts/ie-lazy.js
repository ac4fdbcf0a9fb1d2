// SPDX-License-Identifier: Apache-2.0
// The IE layer's larger modules are fetched and compiled only in a document that uses them:
// every document would otherwise be handed their text (some 95 KB) with the layer, and the
// engine's cost of a document's scripts grows with their bytes, run or not. Each IE member they
// give stands here as a small placeholder on its prototype; the first use of one, or a document
// of IE's era whose styles hold IE's declarations, or VML's namespace, compiles its group, which
// puts the real members in their place. A group's text is asked of the shell once a window
// (the top one's layer keeps it for its frames), synchronously: the member is answered now.
// ie: the layer's shared state; config.path: the shell's address of the groups, "text"
// (ie-text-range.js) and "style" (ie-css.js, ie-filters.js, ie-vml.js, ie-behaviors.js,
// ie-expressions.js), each named in the query.
(function (ie, config) {
  'use strict';
  if (!ie || ie.lazy) return;
  var loaded = ie.lazy = {};
  var placed = [];  // {group, proto, name, original}
  function load(group) {
    if (loaded[group]) return;
    loaded[group] = true;
    if (group === 'style') {
      if (inline && inline.get) Object.defineProperty(HTMLElement.prototype, 'style', inline);
      if (sheets && sheets.get) Object.defineProperty(Document.prototype, 'styleSheets', sheets);
    }
    var text = groupText(group);
    placed.forEach(function (p) {
      if (p.group !== group) return;
      if (p.original) Object.defineProperty(p.proto, p.name, p.original);
      else delete p.proto[p.name];
    });
    if (text) (0, eval)(text);  // in the page's global scope, as the layer's own script ran
  }
  // The text at url, read synchronously in charset; null when it cannot be read.
  function readNow(url, charset) {
    try {
      var request = new XMLHttpRequest();
      request.open('GET', url, false);
      request.overrideMimeType('text/plain; charset=' + charset);
      request.send();
      return request.status === 200 ? request.responseText : null;
    } catch (x) {
      return null;
    }
  }
  var sources = (function () {
    try { var top = window.top.__pubshellIe; if (top && top.lazySources) return top.lazySources; } catch (x) { /* another origin */ }
    return {};
  })();
  ie.lazySources = sources;
  function groupText(group) {
    if (Object.prototype.hasOwnProperty.call(sources, group)) return sources[group];
    // A document of no origin of the publication's gets none: its members stay missing.
    var text = readNow((location.origin !== 'null' ? location.origin : '') + config.path + '?' + group, 'utf-8');
    if (text) sources[group] = text;
    return text;
  }
  ie.load = load;
  // A placeholder where the member is missing; wrap: in front of the engine's own member.
  var place = function (group, proto, name, descriptor, wrap) {
    if (!proto) return;
    var original = Object.getOwnPropertyDescriptor(proto, name) || null;
    if (name in proto && !(wrap && original)) return;
    descriptor.configurable = true;
    Object.defineProperty(proto, name, descriptor);
    placed.push({group: group, proto: proto, name: name, original: original});
  };
  var method = function (group, proto, name) {
    place(group, proto, name, {
      value: function () { load(group); return this[name].apply(this, arguments); }, writable: true
    });
  };
  var property = function (group, proto, name) {
    place(group, proto, name, {
      get: function () { load(group); return this[name]; },
      set: function (value) {
        load(group);
        try { this[name] = value; } catch (x) { /* a member IE had read-only: the assignment does nothing */ }
      }
    });
  };
  // IE's filter text, as ie-css-source.js's isIeFilter tells it, and IE's other declarations.
  var ieFilter = function (text) {
    return /progid\s*:/i.test(text) ||
        /\b(alpha|blur|dropshadow|shadow|glow|chroma|mask|wave|light|motionblur|blendtrans|revealtrans)\s*\(\s*(\)|[^)]*=)/i.test(text) ||
        /(^|[\s:])(gray|invert|xray|fliph|flipv)(\s|;|$)/i.test(text);
  };
  var ieStyle = {test: function (text) { return ieFilter(text) || /\bbehavior\s*:|\bexpression\s*\(/i.test(text); }};

  // ---- Text ranges and the selection.
  property('text', Document.prototype, 'selection');
  // On HTMLElement, where IE had it on four kinds: the others' interfaces are not touched
  // (their first touch costs each document), and the rest of the elements answer undefined.
  var ranged = /^(body|input|textarea|button)$/;
  place('text', HTMLElement.prototype, 'createTextRange', {
    get: function () {
      if (!ranged.test(this.localName)) return undefined;
      load('text');
      return this.createTextRange;
    }
  });

  // ---- IE's CSS, behaviours, VML.
  ['createStyleSheet', 'recalc'].forEach(function (name) { method('style', Document.prototype, name); });
  property('style', Document.prototype, 'namespaces');
  // A sheet's members, placed when the page first reaches its sheets (document.styleSheets;
  // IE's element.styleSheet and createStyleSheet compile the modules themselves).
  var sheets = Object.getOwnPropertyDescriptor(Document.prototype, 'styleSheets');
  if (sheets && sheets.get)
    Object.defineProperty(Document.prototype, 'styleSheets', {
      get: function () {
        Object.defineProperty(Document.prototype, 'styleSheets', sheets);
        if (!loaded.style) placeSheet();
        return sheets.get.call(this);
      },
      configurable: true, enumerable: sheets.enumerable
    });
  else placeSheet();
  function placeSheet() {
    var Sheet = window.CSSStyleSheet && CSSStyleSheet.prototype;
    ['cssText', 'owningElement', 'readOnly', 'id', 'imports'].forEach(function (name) { property('style', Sheet, name); });
    ['addImport', 'removeImport'].forEach(function (name) { method('style', Sheet, name); });
    var addRule = Sheet && Object.getOwnPropertyDescriptor(Sheet, 'addRule');
    if (addRule && typeof addRule.value === 'function')
      place('style', Sheet, 'addRule', {
        value: function (selector, style) {
          if (!ieStyle.test(String(style))) return addRule.value.apply(this, arguments);
          load('style');
          return this.addRule.apply(this, arguments);
        },
        writable: true
      }, true);
  }
  place('style', HTMLElement.prototype, 'styleSheet', {
    get: function () {
      if (this.localName !== 'style' && this.localName !== 'link') return undefined;
      load('style');
      return this.styleSheet;
    }
  });
  // The style object's members, placed at the first use of an element's style (the interface's
  // first touch costs each document that never uses it).
  var inline = Object.getOwnPropertyDescriptor(HTMLElement.prototype, 'style');
  if (inline && inline.get)
    Object.defineProperty(HTMLElement.prototype, 'style', {
      get: function () {
        Object.defineProperty(HTMLElement.prototype, 'style', inline);
        if (!loaded.style) placeStyle();
        return inline.get.call(this);
      },
      set: inline.set, configurable: true, enumerable: inline.enumerable
    });
  else placeStyle();
  function placeStyle() {
    var Style = CSSStyleDeclaration.prototype;
    ['getAttribute', 'setAttribute', 'removeAttribute', 'setExpression', 'getExpression', 'removeExpression']
        .forEach(function (name) { method('style', Style, name); });
    ['behavior', 'styleFloat'].forEach(function (name) { property('style', Style, name); });
    place('style', Style, 'filter', {
      get: function () { return this.getPropertyValue('filter'); },
      set: function (value) {
        if (!ieFilter(String(value))) return this.setProperty('filter', value === null || value === undefined ? '' : String(value));
        load('style');
        this.filter = value;
      },
      enumerable: true
    });
    var cssText = Object.getOwnPropertyDescriptor(Style, 'cssText');
    if (cssText && cssText.set)
      place('style', Style, 'cssText', {
        get: cssText.get,
        set: function (value) {
          if (!ieStyle.test(String(value))) return cssText.set.call(this, value);
          load('style');
          this.cssText = value;
        },
        enumerable: cssText.enumerable
      }, true);
  }
  property('style', Element.prototype, 'filters');
  ['setExpression', 'getExpression', 'removeExpression'].forEach(function (name) { method('style', Element.prototype, name); });
  ['addBehavior', 'removeBehavior'].forEach(function (name) { method('style', HTMLElement.prototype, name); });

  // ---- A document of IE's era (quirks mode or a legacy encoding) whose styles hold IE's
  // declarations, and a document with VML's namespace, need the style modules once parsed.
  var cache = (function () {
    try { var top = window.top.__pubshellIe; if (top && top.cssCache) return top.cssCache; } catch (x) { /* another origin */ }
    return {};
  })();
  ie.cssCache = cache;
  ie.readFile = function (url) {
    if (Object.prototype.hasOwnProperty.call(cache, url)) return cache[url];
    var text = null;
    try {
      if (new URL(url).origin === location.origin) text = readNow(url, document.characterSet);
    } catch (x) { /* no address: nothing of IE's there */ }
    cache[url] = text;
    return text;
  };
  ie.era = function () { return document.compatMode === 'BackCompat' || !/^utf-8$/i.test(document.characterSet); };
  function needsStyle() {
    var root = document.documentElement;
    for (var i = 0; root && i < root.attributes.length; ++i)
      if (/^xmlns:/i.test(root.attributes[i].name) && /urn:schemas-microsoft-com:vml/i.test(root.attributes[i].value)) return true;
    if (!ie.era()) return false;
    var sources = document.querySelectorAll('style, link[rel~="stylesheet" i][href]');
    for (var j = 0; j < sources.length; ++j) {
      var text = sources[j].localName === 'style' ? sources[j].textContent : ie.readFile(sources[j].href);
      if (text && ieStyle.test(text)) return true;
    }
    return !!document.querySelector('[style*="filter" i], [style*="behavior" i], [style*="expression" i]');
  }
  document.addEventListener('DOMContentLoaded', function () {
    if (!loaded.style && needsStyle()) load('style');
    // unselectable="on": IE's way to keep an element's text from the reader's selection.
    if (ie.era() && document.querySelector('[unselectable="on" i]')) {
      try {
        var sheet = new CSSStyleSheet();
        sheet.replaceSync('[unselectable="on" i] { -webkit-user-select: none; user-select: none; }');
        document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
      } catch (x) { /* a document without styles */ }
    }
  });
})
