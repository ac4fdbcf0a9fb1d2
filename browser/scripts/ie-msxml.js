// SPDX-License-Identifier: Apache-2.0
// MSXML: the XML DOM (selectNodes in XSL Patterns or XPath, text, xml, transformNode...) and
// XMLHTTP, as ActiveXObject makes them (ie-players-detection.js). Gives the others
// ie.msxmlState, ie.XmlDocument, ie.XmlHttp, ie.fillXml and ie.automationError.
// ie: the layer's shared state (ie-state.js); xslPatternToXPath: xsl-patterns.js's converter.
(function (ie, xslPatternToXPath) {
  'use strict';
  var resolve = ie.resolve, rules = ie.rules;
  var msxmlDocuments = new WeakMap();  // document -> its MSXML state
  function stateOf(node) {
    var doc = node && (node.nodeType === 9 ? node : node.ownerDocument);
    return doc ? msxmlDocuments.get(doc) || null : null;
  }
  var XML_SPACE = 'http://www.w3.org/XML/1998/namespace';
  // MSXML dropped text of white space alone unless told to keep it (preserveWhiteSpace, or
  // xml:space="preserve"), so childNodes(0) is the first element.
  function dropWhiteSpace(node, keep) {
    for (var child = node.firstChild; child;) {
      var next = child.nextSibling;
      if (child.nodeType === 1) {
        dropWhiteSpace(child, rules.keepsWhiteSpace(child.getAttributeNS(XML_SPACE, 'space'), keep));
      } else if (child.nodeType === 3 && !keep && rules.isWhiteSpace(child.data)) {
        node.removeChild(child);
      }
      child = next;
    }
  }
  function parseError(code, reason, line, column, url) {
    return {errorCode: code, reason: reason, line: line || 0, linepos: column || 0, filepos: 0, srcText: '', url: url || ''};
  }
  var noError = function () { return parseError(0, ''); };
  // Parses text into doc, in place of what doc held; false, with parseError set, when the text
  // is not well-formed XML.
  function fill(doc, text, url) {
    var state = msxmlDocuments.get(doc);
    var parsed = new DOMParser().parseFromString(String(text), 'text/xml');
    var failure = parsed.getElementsByTagNameNS('http://www.w3.org/1999/xhtml', 'parsererror')[0] ||
        (parsed.documentElement && parsed.documentElement.localName === 'parsererror' ? parsed.documentElement : null);
    while (doc.firstChild) doc.removeChild(doc.firstChild);
    if (failure) {
      var place = rules.parseErrorPlace(failure.textContent);
      state.parseError = parseError(-1072896760, place.reason, place.line, place.column, url);
      return false;
    }
    for (var child = parsed.firstChild; child; child = child.nextSibling) doc.appendChild(doc.importNode(child, true));
    dropWhiteSpace(doc, state.preserveWhiteSpace);
    state.parseError = noError();
    return true;
  }
  function finished(doc) {
    var state = msxmlDocuments.get(doc);
    state.readyState = 4;
    if (typeof doc.onreadystatechange === 'function') doc.onreadystatechange();
  }
  function get(url, async, done) {
    var request = new XMLHttpRequest();
    request.open('GET', url, async);
    request.onloadend = async ? function () { done(request); } : null;
    try { request.send(); } catch (x) { if (!async) done(request); return; }
    if (!async) done(request);
  }
  function load(doc, source) {
    var state = msxmlDocuments.get(doc), url;
    try { url = resolve(source); } catch (x) { url = String(source); }
    state.url = url;
    state.readyState = 1;
    var result = false;
    get(url, state.async, function (request) {
      if (request.status === 200) {
        result = fill(doc, request.responseText, url);
      } else {
        while (doc.firstChild) doc.removeChild(doc.firstChild);
        state.parseError = parseError(-2146697210, 'The system cannot locate the object specified.\r\n', 0, 0, url);
      }
      finished(doc);
    });
    return state.async ? true : result;
  }
  // The XML DOM's document: the engine's own XML document with MSXML's members on it.
  function XmlDocument(xpathByDefault) {
    var doc = document.implementation.createDocument(null, null, null);
    msxmlDocuments.set(doc, {
      async: true, preserveWhiteSpace: false, readyState: 4, parseError: noError(), url: '',
      xpath: xpathByDefault, namespaces: {}
    });
    var state = msxmlDocuments.get(doc);
    ['async', 'preserveWhiteSpace', 'readyState', 'parseError', 'url'].forEach(function (name) {
      Object.defineProperty(doc, name, {
        get: function () { return state[name]; },
        set: function (value) { if (name === 'async' || name === 'preserveWhiteSpace') state[name] = !!value; },
        configurable: true
      });
    });
    doc.validateOnParse = true;
    doc.resolveExternals = true;
    doc.onreadystatechange = null;
    doc.load = function (url) { return load(doc, url); };
    doc.loadXML = function (text) {
      var ok = fill(doc, text, '');
      finished(doc);
      return ok;
    };
    doc.setProperty = function (name, value) {
      if (name === 'SelectionLanguage') state.xpath = String(value).toLowerCase() === 'xpath';
      if (name === 'SelectionNamespaces') {
        state.namespaces = rules.selectionNamespaces(value);
      }
    };
    doc.getProperty = function (name) {
      return name === 'SelectionLanguage' ? (state.xpath ? 'XPath' : 'XSLPattern') : undefined;
    };
    doc.save = function () { throw automationError('Permission denied', -2146828218); };
    return doc;
  }
  function select(node, expression, single) {
    var state = stateOf(node);
    var doc = node.nodeType === 9 ? node : node.ownerDocument;
    var path = state && !state.xpath ? xslPatternToXPath(expression) : String(expression);
    var namespaces = state ? state.namespaces : {};
    var result = doc.evaluate(path, node, function (prefix) { return namespaces[prefix] || null; },
                              single ? XPathResult.FIRST_ORDERED_NODE_TYPE : XPathResult.ORDERED_NODE_SNAPSHOT_TYPE, null);
    if (single) return result.singleNodeValue;
    var list = [];
    for (var i = 0; i < result.snapshotLength; ++i) list.push(result.snapshotItem(i));
    return nodeList(list);
  }
  // IXMLDOMNodeList: indexes, length, item(i), nextNode() and reset().
  function nodeList(nodes) {
    var at = 0;
    Object.defineProperties(nodes, {
      item: {value: function (i) { return i >= 0 && i < nodes.length ? nodes[i] : null; }},
      nextNode: {value: function () { return at < nodes.length ? nodes[at++] : null; }},
      reset: {value: function () { at = 0; }}
    });
    return nodes;
  }
  ie.define(Node.prototype, 'selectNodes', function (expression) { return select(this, expression, false); });
  ie.define(Node.prototype, 'selectSingleNode', function (expression) { return select(this, expression, true); });
  // text: the node's text, trimmed as MSXML trimmed it; xml: the node as XML.
  function textOf(node) {
    var text = node.textContent;
    var state = stateOf(node);
    return state && state.preserveWhiteSpace ? text : rules.trimmed(text);
  }
  ie.accessor(Node.prototype, 'text', function () {
    if (!stateOf(this)) return undefined;
    if (this.nodeType === 9) return this.documentElement ? textOf(this.documentElement) : '';
    return textOf(this);
  }, function (value) {
    if (!stateOf(this)) return false;
    this.textContent = String(value);
  });
  ie.accessor(Node.prototype, 'xml', function () {
    return stateOf(this) ? new XMLSerializer().serializeToString(this) : undefined;
  });
  ie.accessor(Node.prototype, 'nodeTypedValue', function () {
    return stateOf(this) ? textOf(this) : undefined;
  });
  ie.accessor(Node.prototype, 'baseName', function () {
    return stateOf(this) ? this.localName || '' : undefined;
  });
  ie.define(Node.prototype, 'transformNode', function (stylesheet) {
    var processor = new XSLTProcessor();
    processor.importStylesheet(stylesheet);
    var out = processor.transformToFragment(this, document.implementation.createHTMLDocument(''));
    var holder = document.createElement('div');
    holder.appendChild(out);
    return holder.innerHTML;
  });
  // childNodes(0), attributes(0): callable on MSXML's nodes.
  ie.callableGetter(Node.prototype, 'childNodes', stateOf);
  ie.callableGetter(Element.prototype, 'attributes', stateOf);

  // XMLHTTP: the engine's XMLHttpRequest, whose responseXML is an MSXML document.
  function XmlHttp() {
    var request = new XMLHttpRequest(), open = request.open;
    request.open = function (method, url, async) {
      var args = Array.prototype.slice.call(arguments);
      args[1] = resolve(url);
      if (args.length < 3) args[2] = true;
      return open.apply(request, args);
    };
    Object.defineProperty(request, 'responseXML', {
      get: function () {
        if (request.readyState !== 4) return null;
        var doc = XmlDocument(false);
        fill(doc, request.responseText, '');
        return doc;
      },
      configurable: true
    });
    return request;
  }
  function automationError(message, number) {
    var error = new Error(message);
    error.number = number;
    error.description = message;
    return error;
  }

  ie.msxmlState = stateOf;
  ie.XmlDocument = XmlDocument;
  ie.XmlHttp = XmlHttp;
  ie.fillXml = fill;
  ie.automationError = automationError;
})
