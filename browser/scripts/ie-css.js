// SPDX-License-Identifier: Apache-2.0
// IE's style sheets and style objects: document.createStyleSheet, a sheet's cssText,
// owningElement, imports; style.getAttribute/setAttribute, styleFloat, behavior. And IE's
// own declarations (filter, behavior, expression()), which the engine drops as it parses:
// read from the source of a document of IE's era (quirks mode or a legacy encoding: its style
// elements, style attributes and linked sheets of the publication, once the document is
// parsed) and of what a script gives (createStyleSheet, addRule, cssText), and handed to the
// modules that carry them out (ie-filters.js, ie-expressions.js, ie-behaviors.js).
// ie: the layer's shared state; source: ie-css-source.js's functions.
(function (ie, source) {
  'use strict';
  if (!ie || ie.css) return;
  var handlers = {};
  var css = ie.css = {source: source, handlers: handlers};
  var define = function (proto, name, value) {
    if (proto && !(name in proto)) Object.defineProperty(proto, name, {value: value, configurable: true, writable: true});
  };
  var accessor = function (proto, name, get, set) {
    if (proto && !(name in proto)) Object.defineProperty(proto, name, {get: get, set: set, configurable: true});
  };
  var resolve = function (url, base) { return ie.rules.resolveAddress(url, base || document.baseURI); };
  css.resolve = resolve;
  // A file of the publication, read at once and each address once a session, and whether the
  // document is of IE's era: the lazy loader's (ie-lazy.js), which runs in every document first.
  css.cache = ie.cssCache;
  css.read = ie.readFile;
  css.era = ie.era;

  // ---- IE's declarations handed over: target is {selector, media} (a rule) or {element}.
  function dispatch(target, declaration) {
    try {
      carry(target, declaration);
    } catch (x) {
      setTimeout(function () { throw x; });  // reported as the page's error; the others still run
    }
  }
  function carry(target, declaration) {
    var name = declaration.name;
    if ((name === 'filter' || name === '-ms-filter') && handlers.filter) handlers.filter(target, declaration.value);
    else if (name === 'behavior' && handlers.behavior) handlers.behavior(target, source.behaviorUrls(declaration.value));
    else if (handlers.expression) {
      var code = source.expressionOf(declaration.value);
      if (code !== null) handlers.expression(target, name, code);
    }
  }
  var found = false;
  function fromDeclarations(target, list) {
    list.forEach(function (d) {
      if (!source.isIeOnly(d)) return;
      found = true;
      dispatch(target, d);
    });
  }
  css.fromSheetText = function (text, base, depth) {
    if (!text || !/filter|behavior|expression/i.test(text)) return;
    var parsed = source.rules(text);
    if ((depth || 0) < 4)
      parsed.imports.forEach(function (href) { css.fromSheetText(css.read(resolve(href, base)), resolve(href, base), (depth || 0) + 1); });
    parsed.rules.forEach(function (rule) { fromDeclarations({selector: rule.selector, media: rule.media}, rule.declarations); });
  };
  css.fromStyleText = function (element, text) {
    if (text && /filter|behavior|expression/i.test(text)) fromDeclarations({element: element}, source.declarations(text));
  };
  // The layer's own sheet, after the page's: what IE's declarations of a page's rules draw.
  var own = null;
  css.addRule = function (selector, media, text) {
    if (!own) {
      own = new CSSStyleSheet();
      document.adoptedStyleSheets = document.adoptedStyleSheets.concat([own]);
    }
    var rule = selector + ' { ' + text + ' }';
    try { own.insertRule(media ? '@media ' + media + ' { ' + rule + ' }' : rule, own.cssRules.length); } catch (x) { /* a selector the engine refuses */ }
  };

  // ---- The sources of a document of IE's era, read once it is parsed; later style elements
  // and style attributes too, where it had IE's declarations.
  var sheetsRead = false, read = false;
  // The sheets alone: a script of the page may ask for an element's filters before the
  // document is parsed.
  css.readSheets = function () {
    if (sheetsRead || !css.era()) return;
    sheetsRead = true;
    Array.prototype.forEach.call(document.querySelectorAll('style, link[rel~="stylesheet" i][href]'), function (node) {
      if (node.localName === 'style') css.fromSheetText(node.textContent, document.baseURI);
      else css.fromSheetText(css.read(node.href), node.href);
    });
  };
  function readSources() {
    if (read || !css.era()) return;
    css.readSheets();
    read = true;
    Array.prototype.forEach.call(document.querySelectorAll('[style]'), function (element) {
      css.fromStyleText(element, element.getAttribute('style'));
    });
    if (found && window.MutationObserver) watch();
    if (handlers.parsed) handlers.parsed();
  }
  css.readSources = readSources;
  function watch() {
    new MutationObserver(function (changes) {
      changes.forEach(function (change) {
        if (change.type === 'attributes') {
          if (change.target.nodeType === 1) css.fromStyleText(change.target, change.target.getAttribute('style'));
          return;
        }
        Array.prototype.forEach.call(change.addedNodes, function (node) {
          if (node.nodeType !== 1) return;
          if (node.localName === 'style') css.fromSheetText(node.textContent, document.baseURI);
          if (node.hasAttribute('style')) css.fromStyleText(node, node.getAttribute('style'));
          Array.prototype.forEach.call(node.querySelectorAll('[style]'), function (inner) {
            css.fromStyleText(inner, inner.getAttribute('style'));
          });
          if (handlers.added) handlers.added(node);
        });
      });
    }).observe(document.documentElement, {childList: true, subtree: true, attributes: true, attributeFilter: ['style']});
  }
  // Compiled once the document is parsed (ie-lazy.js), it reads them as soon as the modules
  // that carry them out are there too.
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', readSources);
  else Promise.resolve().then(readSources);

  // ---- document.createStyleSheet([url], [index]): a sheet the page fills (addRule,
  // cssText), or the file's rules, there at once as in IE.
  define(Document.prototype, 'createStyleSheet', function createStyleSheet(url, index) {
    var d = this, style = d.createElement('style'), text = null, address = null;
    if (url) {
      address = resolve(url, d.baseURI);
      text = css.read(address);
      style.textContent = text || '';
    }
    var parent = d.head || d.documentElement, sheets = parent.querySelectorAll('style, link[rel~="stylesheet" i]');
    var before = typeof index === 'number' && index >= 0 && index < sheets.length ? sheets[index] : null;
    if (before) before.parentNode.insertBefore(style, before); else parent.appendChild(style);
    if (text) css.fromSheetText(text, address);
    return style.sheet;
  });
  var Sheet = window.CSSStyleSheet && CSSStyleSheet.prototype;
  accessor(Sheet, 'cssText', function () {
    return Array.prototype.map.call(this.cssRules, function (rule) { return rule.cssText; }).join('\n');
  }, function (text) {
    text = text === null || text === undefined ? '' : String(text);
    while (this.cssRules.length) this.deleteRule(0);
    var parsed = new CSSStyleSheet();
    try { parsed.replaceSync(text); } catch (x) { /* nothing the engine reads */ }
    for (var i = 0; i < parsed.cssRules.length; ++i) {
      try { this.insertRule(parsed.cssRules[i].cssText, this.cssRules.length); } catch (x) { /* kept out */ }
    }
    css.fromSheetText(text, this.href || document.baseURI);
  });
  accessor(Sheet, 'owningElement', function () { return this.ownerNode; });
  // element.styleSheet: IE's name for a style or link element's sheet.
  [window.HTMLStyleElement, window.HTMLLinkElement].forEach(function (c) {
    if (c) accessor(c.prototype, 'styleSheet', function () { return this.sheet; });
  });
  accessor(Sheet, 'readOnly', function () { return false; });
  accessor(Sheet, 'id', function () { return this.ownerNode && this.ownerNode.id || ''; });
  accessor(Sheet, 'imports', function () {
    var list = [];
    Array.prototype.forEach.call(this.cssRules, function (rule) { if (rule.styleSheet) list.push(rule.styleSheet); });
    list.item = function (i) { return list[i] || null; };
    return list;
  });
  define(Sheet, 'addImport', function (url, index) {
    var at = typeof index === 'number' && index >= 0 ? index : 0;
    this.insertRule('@import url("' + resolve(url) + '");', Math.min(at, this.cssRules.length));
    return at;
  });
  define(Sheet, 'removeImport', function (index) {
    var found = -1;
    for (var i = 0; i < this.cssRules.length; ++i) if (this.cssRules[i].styleSheet && ++found === index) return this.deleteRule(i);
  });
  // addRule: the engine has it; IE's declarations in it go where the source's would.
  var addRule = Sheet && Sheet.addRule;
  if (addRule)
    Sheet.addRule = function (selector, style, index) {
      var result = addRule.apply(this, arguments);
      if (style && /filter|behavior|expression/i.test(style))
        String(selector).split(',').forEach(function (one) {
          fromDeclarations({selector: one.trim(), media: ''}, source.declarations(String(style)));
        });
      return result;
    };

  // ---- The style object: IE's members.
  var Style = window.CSSStyleDeclaration && CSSStyleDeclaration.prototype;
  var hyphenated = function (name) {
    name = String(name);
    return name.indexOf('-') >= 0 ? name.toLowerCase() : name.replace(/[A-Z]/g, function (c) { return '-' + c.toLowerCase(); });
  };
  define(Style, 'getAttribute', function (name) { return this.getPropertyValue(hyphenated(name)); });
  define(Style, 'setAttribute', function (name, value) {
    var property = hyphenated(name);
    if (property === 'filter' || property === 'css-text') this[property === 'filter' ? 'filter' : 'cssText'] = value;
    else this.setProperty(property, String(value));
  });
  define(Style, 'removeAttribute', function (name) {
    var had = this.getPropertyValue(hyphenated(name)) !== '';
    this.removeProperty(hyphenated(name));
    return had;
  });
  accessor(Style, 'styleFloat', function () { return this.getPropertyValue('float'); },
           function (value) { this.setProperty('float', String(value)); });
  // style.behavior = "url(x.htc)": attached to the style's element, as the attribute would be.
  accessor(Style, 'behavior', function () { return behaviors.get(this) || ''; }, function (value) {
    behaviors.set(this, String(value));
    var element = css.ownerOf(this);
    if (element && handlers.behavior) handlers.behavior({element: element}, source.behaviorUrls(String(value)));
  });
  var behaviors = new WeakMap();
  // The element whose inline style a declaration is (IE's style.setExpression knew it).
  var owners = new WeakMap();
  css.ownerOf = function (style) {
    var known = owners.get(style);
    if (known) return known;
    var all = document.getElementsByTagName('*');
    for (var i = 0; i < all.length; ++i) {
      if (all[i].style === style) {
        owners.set(style, all[i]);
        return all[i];
      }
    }
    return null;
  };
  // cssText with IE's declarations in it: those go where a style attribute's would.
  var cssText = Style && Object.getOwnPropertyDescriptor(Style, 'cssText');
  if (cssText && cssText.set)
    Object.defineProperty(Style, 'cssText', {
      get: cssText.get,
      set: function (value) {
        cssText.set.call(this, value);
        if (!/filter|behavior|expression/i.test(String(value))) return;
        var style = this;
        source.declarations(String(value)).forEach(function (d) {
          if (!source.isIeOnly(d)) return;
          if (d.name === 'filter' || d.name === '-ms-filter') { style.filter = d.value; return; }
          var element = css.ownerOf(style);
          if (element) dispatch({element: element}, d);
        });
      },
      configurable: true, enumerable: cssText.enumerable
    });
})
