// SPDX-License-Identifier: Apache-2.0
// The pages' own world, every frame, before the page's scripts: the calls of Internet Explorer 6
// that publications of its era use. The original shell embedded that browser, so its pages
// were written and tested in it alone; they take IE's paths here too (document.all is truthy,
// navigator says IE 6, ActiveXObject exists), and those paths work.
// config: modalDialogPath, pageMarkupPath, flashPlayerScript, mediaPlayerScript (the shell's
// addresses on the publication's scheme), commandAddresses (the addresses of the shell's
// commands), activeX (the controls a page may create and the players' versions, the shell's one
// list); xslPatternToXPath: xsl-patterns.js's converter.
(function (config, xslPatternToXPath) {
  'use strict';
  if (window.__pubshellIe) return;
  // What the windows of one publication ask of each other (showModelessDialog's arguments).
  var shared = {modelessArguments: new WeakMap()};
  // For the layer's other files (IeCompat.cpp): called collections and MSXML's nodes.
  shared.callable = callable; shared.msxmlState = stateOf;
  Object.defineProperty(window, '__pubshellIe', {value: shared});
  var define = function (target, name, value) {
    if (target && !(name in target))
      Object.defineProperty(target, name, {value: value, configurable: true, writable: true});
  };
  var getterOf = function (proto, name) {
    var d = proto && Object.getOwnPropertyDescriptor(proto, name);
    return d && d.get ? d : null;
  };
  // A property that an IE page reads on some nodes and a modern page may set as its own.
  var accessor = function (proto, name, get, set) {
    if (!proto || name in proto) return;
    Object.defineProperty(proto, name, {
      get: get,
      set: function (value) {
        if (set && set.call(this, value) !== false) return;
        Object.defineProperty(this, name, {value: value, writable: true, configurable: true, enumerable: true});
      },
      configurable: true
    });
  };
  // An address as IE read it: relative to the page, with Windows' backslashes.
  var resolve = function (url) {
    return new URL(String(url).replace(/\\/g, '/'), document.baseURI).href;
  };
  var shellAddress = function (path) { return location.protocol + '//' + location.host + path; };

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

  // ---- navigator as IE 6 on Windows XP said it.
  var ie6 = {
    appName: 'Microsoft Internet Explorer', appVersion: '4.0 (compatible; MSIE 6.0; Windows NT 5.1)',
    userAgent: 'Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)', platform: 'Win32',
    appMinorVersion: ';SP2;', cpuClass: 'x86', browserLanguage: 'ru', systemLanguage: 'ru', userLanguage: 'ru'
  };
  Object.keys(ie6).forEach(function (name) {
    Object.defineProperty(Navigator.prototype, name, {
      get: function () { return ie6[name]; }, configurable: true, enumerable: true
    });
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

  // ---- attachEvent and detachEvent: the handler runs with window.event set, and with this the
  // window, as IE ran it. Called bare (attachEvent('onload', f)), they act on the window.
  var attached = new WeakMap();
  function attach(type, handler) {
    var target = this == null ? window : this;
    if (typeof handler !== 'function') return false;
    var name = String(type).replace(/^on/i, '').toLowerCase();
    if (shared.attaching) shared.attaching(target, name);
    var byType = attached.get(target) || {};
    attached.set(target, byType);
    var list = byType[name] || (byType[name] = []);
    for (var i = 0; i < list.length; ++i) if (list[i].handler === handler) return true;
    var wrapper = function (event) {
      // A control's event with arguments (Media Player's PlayStateChange(NewState)).
      var args = event && event.detail && event.detail.pubshellArgs;
      var result = args ? handler.apply(window, args) : handler.call(window, shared.eventOf ? shared.eventOf(event) : event);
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

  // ---- <script for="c2" event="onclick">: the script is the handler of that event of the
  // elements of that id or name. The engine runs only for="window" event="onload" ones (at
  // once, as the standard says); IE bound every one.
  function bindScriptHandler(script) {
    var target = script.getAttribute('for').trim();
    var signature = script.getAttribute('event').trim();
    var event = signature.replace(/\(.*$/, '').replace(/^on/i, '').toLowerCase();
    // event="PlayStateChange(NewState)": the control's arguments by those names.
    var names = (/\(([^)]*)\)/.exec(signature) || [null, ''])[1].split(',').map(function (n) { return n.trim(); })
        .filter(function (n) { return /^[A-Za-z_$][\w$]*$/.test(n); });
    if (!event || (/^window$/i.test(target) && event === 'load')) return;
    var targets = /^window$/i.test(target) ? [window] : /^document$/i.test(target) ? [document]
        : [byId.call(document, target)].concat(Array.prototype.slice.call(document.getElementsByName(target)));
    var handler;
    try { handler = Function.apply(null, ['event'].concat(names, [script.text])); } catch (x) { setTimeout(function () { throw x; }); return; }
    targets.filter(function (t, at) { return t && targets.indexOf(t) === at; }).forEach(function (t) {
      t.addEventListener(event, function (e) {
        var args = (e.detail && e.detail.pubshellArgs) || [];
        if (handler.apply(t, [shared.eventOf ? shared.eventOf(e) : e].concat(args)) === false) e.preventDefault();
      });
    });
  }
  function bindScriptHandlers() {
    Array.prototype.forEach.call(document.querySelectorAll('script[for][event]'), bindScriptHandler);
  }
  document.addEventListener('DOMContentLoaded', bindScriptHandlers);

  // ---- element.currentStyle: the computed style.
  if (!('currentStyle' in Element.prototype))
    Object.defineProperty(Element.prototype, 'currentStyle', {
      get: function () { return getComputedStyle(this); }, configurable: true
    });

  // ---- window.navigate(url).
  define(window, 'navigate', function navigate(url) {
    var win = this && this.location ? this : window;
    win.location.href = resolve(url);
  });

  // ---- A javascript: address runs before a command a script gives after it. IE ran such an
  // address at once; the engine queues it, and drops it when a navigation starts first, so a
  // Flash quiz's getURL("javascript:chosen('B')") then getURL("http://res/") was graded without
  // its answer. A command that a script gives (not a link the reader follows, nor a form) is
  // given again one task later, after what was queued before it.
  if (window.navigation && config.commandAddresses) {
    var givenAgain = null;
    navigation.addEventListener('navigate', function (event) {
      var url = event.destination.url;
      if (config.commandAddresses.indexOf(url) < 0 || event.userInitiated || event.formData || !event.cancelable)
        return;
      if (givenAgain === url) {
        givenAgain = null;
        return;
      }
      event.preventDefault();
      setTimeout(function () {
        givenAgain = url;
        location.assign(url);
      }, 0);
    });
  }

  // ---- showModalDialog: a modal window of the shell showing the page; the caller's script waits
  // until it closes, and gets the dialog's returnValue. The shell's dialog request on the
  // publication's scheme blocks until then.
  function dialogFeatures(features) {
    var size = {};
    String(features || '').split(/[;,]/).forEach(function (entry) {
      var pair = entry.split(/[:=]/);
      if (pair.length === 2) size[pair[0].trim().toLowerCase()] = parseInt(pair[1], 10);
    });
    var out = [];
    if (size.dialogwidth > 0) out.push('width=' + size.dialogwidth);
    if (size.dialogheight > 0) out.push('height=' + size.dialogheight);
    return out.join(',');
  }
  define(window, 'showModalDialog', function (url, args, features) {
    var request = {url: resolve(url), features: String(features || '')};
    try { request.arguments = JSON.stringify(args === undefined ? null : args); } catch (x) { request.arguments = 'null'; }
    try {
      var ask = new XMLHttpRequest();
      ask.open('GET', shellAddress(config.modalDialogPath) + '?' + encodeURIComponent(JSON.stringify(request)), false);
      ask.send();
      return ask.status === 200 && ask.responseText ? JSON.parse(ask.responseText) : undefined;
    } catch (x) { return undefined; }
  });
  // showModelessDialog: a window of the shell beside the caller, whose script runs on; the
  // dialog reads its arguments from the caller.
  define(window, 'showModelessDialog', function (url, args, features) {
    var dialog = window.open(resolve(url), '_blank', dialogFeatures(features));
    if (dialog) shared.modelessArguments.set(dialog, args);
    return dialog;
  });
  try {
    var opener = window.opener, from = opener && opener.__pubshellIe;
    if (from && from.modelessArguments && from.modelessArguments.has(window) && !('dialogArguments' in window))
      Object.defineProperty(window, 'dialogArguments', {
        get: function () { return from.modelessArguments.get(window); }, configurable: true
      });
  } catch (x) { /* an opener of another origin */ }

  // ---- JScript's conditional compilation and plug-in markup in what a page writes: the shell
  // treats them as in the files it serves (the code in /*@cc_on ... @*/ runs, as it did in IE;
  // a Flash movie or a film written by a script plays in the shell's players).
  var pluginMarkup = /<(object|embed|bgsound)\b|dynsrc/i;
  function pageMarkup(text) {
    if (String(text).indexOf('@cc_on') < 0 && !pluginMarkup.test(String(text))) return text;
    try {
      var ask = new XMLHttpRequest();
      ask.open('GET', shellAddress(config.pageMarkupPath) + '?' + encodeURIComponent(String(text)), false);
      ask.overrideMimeType('text/plain; charset=utf-8');
      ask.send();
      return ask.status === 200 ? ask.responseText : text;
    } catch (x) { return text; }
  }
  ['write', 'writeln'].forEach(function (name) {
    var original = Document.prototype[name];
    Document.prototype[name] = function () {
      var parts = Array.prototype.map.call(arguments, pageMarkup);
      return original.apply(this, parts);
    };
  });
  // Markup set as HTML (SWFObject's outerHTML and innerHTML): rewritten the same way; the
  // scripts of the players it needs do not run from there, so they are loaded here.
  var playerScripts = {'pubshell-flash': 'flashPlayerScript', 'pubshell-media': 'mediaPlayerScript'};
  function playersFor(html) {
    Object.keys(playerScripts).forEach(function (tag) {
      if (html.indexOf('<' + tag) < 0 || customElements.get(tag) || shared[tag]) return;
      shared[tag] = true;
      var script = document.createElement('script');
      script.src = shellAddress(config[playerScripts[tag]]);
      (document.head || document.documentElement).appendChild(script);
    });
  }
  function markupSetter(proto, name) {
    var d = Object.getOwnPropertyDescriptor(proto, name);
    if (!d || !d.set) return;
    Object.defineProperty(proto, name, {
      get: d.get,
      set: function (value) {
        if (pluginMarkup.test(String(value))) {
          value = pageMarkup(String(value));
          playersFor(value);
        }
        return d.set.call(this, value);
      },
      configurable: true, enumerable: d.enumerable
    });
  }
  // An <object> or <embed> made by a script and put into the page (SWFObject 2's way): the
  // element the shell's players fill goes in its place.
  function playerElement(node) {
    if (!(node instanceof HTMLObjectElement || node instanceof HTMLEmbedElement) || node.isConnected) return node;
    var html = node.outerHTML, rewritten = pageMarkup(html);
    if (rewritten === html) return node;
    var holder = document.createElement('template');
    innerHtml.set.call(holder, rewritten);
    var made = holder.content.querySelector('pubshell-flash, pubshell-media');
    if (!made) return node;
    playersFor(rewritten);
    return document.importNode(made, true);
  }
  var innerHtml = Object.getOwnPropertyDescriptor(Element.prototype, 'innerHTML');
  var nodeCalls = {appendChild: 0, insertBefore: 0, replaceChild: 0};
  Object.keys(nodeCalls).forEach(function (name) {
    var original = Node.prototype[name];
    Node.prototype[name] = function (node) {
      var args = Array.prototype.slice.call(arguments);
      if (node instanceof HTMLObjectElement || node instanceof HTMLEmbedElement) args[0] = playerElement(node);
      return original.apply(this, args);
    };
  });
  markupSetter(Element.prototype, 'innerHTML');
  markupSetter(Element.prototype, 'outerHTML');
  var insertAdjacent = Element.prototype.insertAdjacentHTML;
  Element.prototype.insertAdjacentHTML = function insertAdjacentHTML(where, html) {
    if (pluginMarkup.test(String(html))) {
      html = pageMarkup(String(html));
      playersFor(html);
    }
    return insertAdjacent.call(this, where, html);
  };

  // ---- MSXML: the XML DOM and XMLHTTP of ActiveXObject, and XML data islands.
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
        var space = child.getAttributeNS(XML_SPACE, 'space');
        dropWhiteSpace(child, space ? space === 'preserve' : keep);
      } else if (child.nodeType === 3 && !keep && /^[ \t\r\n]*$/.test(child.data)) {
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
      var said = failure.textContent, where = /line (\d+) at column (\d+): *([^\n]*)/.exec(said);
      state.parseError = parseError(-1072896760, where ? where[3] : said, where && +where[1], where && +where[2], url);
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
        state.namespaces = {};
        String(value).replace(/xmlns:([\w.-]+)\s*=\s*(['"])(.*?)\2/g, function (whole, prefix, q, uri) {
          state.namespaces[prefix] = uri;
        });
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
  define(Node.prototype, 'selectNodes', function (expression) { return select(this, expression, false); });
  define(Node.prototype, 'selectSingleNode', function (expression) { return select(this, expression, true); });
  // text: the node's text, trimmed as MSXML trimmed it; xml: the node as XML.
  function textOf(node) {
    var text = node.textContent;
    var state = stateOf(node);
    return state && state.preserveWhiteSpace ? text : text.replace(/^[ \t\r\n]+|[ \t\r\n]+$/g, '');
  }
  accessor(Node.prototype, 'text', function () {
    if (!stateOf(this)) return undefined;
    if (this.nodeType === 9) return this.documentElement ? textOf(this.documentElement) : '';
    return textOf(this);
  }, function (value) {
    if (!stateOf(this)) return false;
    this.textContent = String(value);
  });
  accessor(Node.prototype, 'xml', function () {
    return stateOf(this) ? new XMLSerializer().serializeToString(this) : undefined;
  });
  accessor(Node.prototype, 'nodeTypedValue', function () {
    return stateOf(this) ? textOf(this) : undefined;
  });
  accessor(Node.prototype, 'baseName', function () {
    return stateOf(this) ? this.localName || '' : undefined;
  });
  define(Node.prototype, 'transformNode', function (stylesheet) {
    var processor = new XSLTProcessor();
    processor.importStylesheet(stylesheet);
    var out = processor.transformToFragment(this, document.implementation.createHTMLDocument(''));
    var holder = document.createElement('div');
    holder.appendChild(out);
    return holder.innerHTML;
  });
  // childNodes(0), attributes(0): callable on MSXML's nodes.
  callableGetter(Node.prototype, 'childNodes', stateOf);
  callableGetter(Element.prototype, 'attributes', stateOf);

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
  // The progids of MSXML's DOM (XPath by default from version 4 on) and of its XMLHTTP, and of
  // the players the shell has built in, as the era's detection scripts asked for them (their
  // controls created here only answer questions; the movies and films themselves play in the
  // shell's elements): the shell's one list, with the players' versions.
  var whole = function (pattern) { return new RegExp('^(' + pattern + ')$'); };
  var domDocument = whole(config.activeX.xmlDom), xmlHttp = whole(config.activeX.xmlHttp);
  var flashControl = whole(config.activeX.flash), mediaControl = whole(config.activeX.mediaPlayer);
  var flashVersion = config.activeX.flashVersion.split(',');  // major, minor, revision, build
  function FlashControl() {
    return {
      GetVariable: function (name) { return String(name) === '$version' ? 'WIN ' + flashVersion.join(',') : null; },
      SetVariable: function () {}, AllowScriptAccess: 'always',
      FlashVersion: function () { return Number(flashVersion[0]) * 0x10000; }
    };
  }
  define(window, 'ActiveXObject', function ActiveXObject(progId) {
    var name = String(progId).trim().toLowerCase(), dom = domDocument.exec(name);
    if (dom) return XmlDocument(Number(dom[5] || 3) >= 4);
    if (xmlHttp.test(name)) return XmlHttp();
    if (flashControl.test(name)) return FlashControl();
    if (mediaControl.test(name)) return {versionInfo: config.activeX.mediaPlayerVersion, URL: '', controls: {}, settings: {}};
    throw automationError("Automation server can't create object", -2146827859);
  });
  // navigator.plugins and navigator.mimeTypes list the same players, after the engine's own.
  var pluginList = [
    {name: 'Shockwave Flash', description: 'Shockwave Flash ' + flashVersion[0] + '.' + flashVersion[1] + ' r' + flashVersion[2],
     filename: 'NPSWF32.dll',
     types: [['application/x-shockwave-flash', 'swf', 'Shockwave Flash'],
             ['application/futuresplash', 'spl', 'FutureSplash Player']]},
    {name: 'Windows Media Player Plug-in Dynamic Link Library', description: 'Npdsplay dll', filename: 'npdsplay.dll',
     types: [['application/x-mplayer2', '*', 'Media Files'], ['video/x-ms-wmv', 'wmv', 'Windows Media Video'],
             ['audio/x-ms-wma', 'wma', 'Windows Media Audio'], ['video/x-ms-asf', 'asf', 'Media Files']]}
  ];
  var engineNavigator = {
    plugins: Object.getOwnPropertyDescriptor(Navigator.prototype, 'plugins'),
    mimeTypes: Object.getOwnPropertyDescriptor(Navigator.prototype, 'mimeTypes')
  };
  function listOf(items, key) {
    var list = [];
    items.forEach(function (item) { list.push(item); if (item[key] && !(item[key] in list)) list[item[key]] = item; });
    list.item = function (i) { return list[i] || null; };
    list.namedItem = function (n) { return list[n] || null; };
    list.refresh = function () {};
    return list;
  }
  var plugins = null, mimeTypes = null;
  function buildPlugins(nav) {
    if (plugins) return;
    var own = [], types = [];
    try { own = Array.prototype.slice.call(engineNavigator.plugins.get.call(nav)); } catch (x) { /* none */ }
    try { types = Array.prototype.slice.call(engineNavigator.mimeTypes.get.call(nav)); } catch (x) { /* none */ }
    pluginList.forEach(function (p) {
      var plugin = {name: p.name, description: p.description, filename: p.filename, length: p.types.length};
      p.types.forEach(function (t, i) {
        var type = {type: t[0], suffixes: t[1], description: t[2], enabledPlugin: plugin};
        plugin[i] = type;
        plugin[t[0]] = type;
        types.push(type);
      });
      plugin.item = function (i) { return plugin[i] || null; };
      plugin.namedItem = function (n) { return plugin[n] || null; };
      own.push(plugin);
    });
    plugins = listOf(own, 'name');
    mimeTypes = listOf(types, 'type');
  }
  if (engineNavigator.plugins && engineNavigator.mimeTypes) {
    Object.defineProperty(Navigator.prototype, 'plugins', {
      get: function () { buildPlugins(this); return plugins; }, configurable: true, enumerable: true
    });
    Object.defineProperty(Navigator.prototype, 'mimeTypes', {
      get: function () { buildPlugins(this); return mimeTypes; }, configurable: true, enumerable: true
    });
  }

  // XML data islands: <xml id="bank" src="BANK.XML"> or the XML written inside the element,
  // read through bank.XMLDocument, bank.documentElement... The engine parses the inline XML as
  // HTML (names folded, empty elements opened), so the island's own text is taken from the page's
  // source. Islands are never shown.
  var islands = new WeakMap();
  function islandSource(element) {
    var request = new XMLHttpRequest();
    request.open('GET', document.URL, false);
    request.overrideMimeType('text/plain; charset=' + document.characterSet);
    request.send();
    var source = request.responseText, opening = /<xml[\s>\/]/gi, index = 0, match;
    var order = Array.prototype.indexOf.call(document.getElementsByTagName('xml'), element);
    while ((match = opening.exec(source))) {
      if (index++ !== order) continue;
      var start = source.indexOf('>', match.index) + 1, end = source.slice(start).search(/<\/xml\s*>/i);
      return start > 0 && end >= 0 ? source.slice(start, start + end) : '';
    }
    return '';
  }
  function islandDocument(element) {
    var doc = islands.get(element);
    if (doc) return doc;
    doc = XmlDocument(false);
    islands.set(element, doc);
    doc.async = false;
    var src = element.getAttribute('src');
    if (src) doc.load(src);
    else fill(doc, islandSource(element), '');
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
