// SPDX-License-Identifier: Apache-2.0
// XML data islands: <xml id="bank" src="BANK.XML"> or the XML written inside the element,
// read through bank.XMLDocument, bank.documentElement... The engine parses the inline XML as
// HTML (names folded, empty elements opened), so the island's own text is taken from the page's
// source. Islands are never shown.
// ie: the layer's shared state (ie-state.js).
(function (ie) {
  'use strict';
  var islands = new WeakMap();
  function islandSource(element) {
    var request = new XMLHttpRequest();
    request.open('GET', document.URL, false);
    request.overrideMimeType('text/plain; charset=' + document.characterSet);
    request.send();
    return ie.rules.islandText(request.responseText,
                               Array.prototype.indexOf.call(document.getElementsByTagName('xml'), element));
  }
  function islandDocument(element) {
    var doc = islands.get(element);
    if (doc) return doc;
    doc = ie.XmlDocument(false);
    islands.set(element, doc);
    doc.async = false;
    var src = element.getAttribute('src');
    if (src) doc.load(src);
    else ie.fillXml(doc, islandSource(element), '');
    return doc;
  }
  var isIsland = function (element) { return element.localName === 'xml'; };
  var islandMembers = ['XMLDocument', 'documentElement', 'parseError', 'selectNodes', 'selectSingleNode',
                       'load', 'loadXML', 'readyState', 'async'];
  islandMembers.forEach(function (name) {
    var inherited = Object.getOwnPropertyDescriptor(HTMLElement.prototype, name);
    Object.defineProperty(HTMLUnknownElement.prototype, name, {
      get: function () {
        if (!isIsland(this)) return inherited && inherited.get ? inherited.get.call(this) : Node.prototype[name];
        var doc = islandDocument(this);
        if (name === 'XMLDocument') return doc;
        if (name === 'readyState') return 'complete';
        var value = doc[name];
        return typeof value === 'function' ? value.bind(doc) : value;
      },
      configurable: true
    });
  });
  try {
    var hidden = new CSSStyleSheet();
    hidden.replaceSync('xml { display: none !important; }');
    document.adoptedStyleSheets = document.adoptedStyleSheets.concat([hidden]);
  } catch (x) { /* a document without styles */ }
})
