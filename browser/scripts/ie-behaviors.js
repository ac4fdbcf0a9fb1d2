// SPDX-License-Identifier: Apache-2.0
// IE's behaviours: behavior:url(x.htc) in a sheet or a style attribute, element.addBehavior(url)
// and removeBehavior(id). An HTML component is read from the publication (same origin) and run
// for each element: its script with element (and the element's members) in scope, its
// PUBLIC:ATTACH handlers, PUBLIC:PROPERTY and PUBLIC:METHOD on the element, PUBLIC:EVENT's
// fire(). The default behaviours: #default#clientCaps, #default#userData (kept in memory for
// the session), #default#homePage, #default#download; #default#VML is ie-vml.js's.
// ie: the layer's shared state (ie.css from ie-css.js; ie.config.activeX, the shell's list of the
// controls and the players' versions); readHtc: ie-htc.js's reader.
(function (ie, readHtc) {
  'use strict';
  if (!ie || !ie.css || ie.behaviorsInstalled) return;
  var activeX = ie.config.activeX;
  ie.behaviorsInstalled = true;
  var css = ie.css;
  var components = {};  // address -> what readHtc found, or null
  var attached = new WeakMap();  // element -> {address: id}
  var detachers = {};  // id -> function
  var nextId = 1;
  var topShared = function () {
    try { return (window.top.__pubshellIe || ie); } catch (x) { return ie; }
  };

  // ---- The default behaviours.
  var mediaPlayerVersion = activeX.mediaPlayerVersion.split('.').join(',');
  var componentVersions = {'{89820200-ecbd-11cf-8b85-00aa005b4383}': '6,0,2900,2180'};  // Internet Explorer
  componentVersions['{' + activeX.controls.mediaPlayer64 + '}'] = mediaPlayerVersion;
  componentVersions['{' + activeX.controls.mediaPlayer7 + '}'] = mediaPlayerVersion;
  componentVersions['{' + activeX.controls.flash + '}'] = activeX.flashVersion;
  var versionOf = function (id) { return componentVersions[String(id).toLowerCase()] || ''; };
  var own = function (element, name, descriptor) {
    descriptor.configurable = true;
    Object.defineProperty(element, name, descriptor);
  };
  var defaults = {
    clientcaps: function (element) {
      var values = {
        availHeight: function () { return screen.availHeight; }, availWidth: function () { return screen.availWidth; },
        bufferDepth: function () { return 0; }, colorDepth: function () { return screen.colorDepth; },
        connectionType: function () { return 'lan'; }, cookieEnabled: function () { return navigator.cookieEnabled; },
        cpuClass: function () { return 'x86'; }, height: function () { return screen.height; },
        javaEnabled: function () { return false; }, platform: function () { return 'Win32'; },
        systemLanguage: function () { return 'ru'; }, userLanguage: function () { return 'ru'; },
        width: function () { return screen.width; }
      };
      Object.keys(values).forEach(function (name) { own(element, name, {get: values[name]}); });
      own(element, 'isComponentInstalled', {value: function (id) { return versionOf(id) !== ''; }});
      own(element, 'getComponentVersion', {value: function (id) { return versionOf(id) || null; }});
      own(element, 'compareVersions', {value: function (a, b) {
        var x = String(a).split(/[,.]/).map(Number), y = String(b).split(/[,.]/).map(Number);
        for (var i = 0; i < Math.max(x.length, y.length); ++i) {
          if ((x[i] || 0) !== (y[i] || 0)) return (x[i] || 0) < (y[i] || 0) ? -1 : 1;
        }
        return 0;
      }});
      own(element, 'addComponentRequest', {value: function () {}});
      own(element, 'doComponentRequest', {value: function () { return false; }});
      own(element, 'clearComponentRequest', {value: function () {}});
    },
    userdata: function (element) {
      var stores = topShared().userData || (topShared().userData = {});
      var attributes = {};
      var getAttribute = Element.prototype.getAttribute;
      own(element, 'expires', {value: '', writable: true});
      own(element, 'XMLDocument', {get: function () {
        var xml = document.implementation.createDocument(null, 'ROOTSTUB', null);
        Object.keys(attributes).forEach(function (k) { xml.documentElement.setAttribute(k, attributes[k]); });
        return xml;
      }});
      own(element, 'setAttribute', {value: function (name, value) { attributes[String(name)] = String(value); }});
      own(element, 'getAttribute', {value: function (name) {
        var key = String(name);
        return Object.prototype.hasOwnProperty.call(attributes, key) ? attributes[key] : getAttribute.call(element, key);
      }});
      own(element, 'removeAttribute', {value: function (name) { delete attributes[String(name)]; }});
      var key = function (name) { return location.pathname + '\n' + String(name); };
      own(element, 'save', {value: function (name) { stores[key(name)] = JSON.parse(JSON.stringify(attributes)); }});
      own(element, 'load', {value: function (name) {
        var kept = stores[key(name)];
        attributes = kept ? JSON.parse(JSON.stringify(kept)) : {};
      }});
    },
    homepage: function (element) {
      own(element, 'isHomePage', {value: function () { return false; }});
      own(element, 'setHomePage', {value: function () { if (ie.say && ie.texts) ie.say(ie.texts.homePage); }});
      own(element, 'navigateHomePage', {value: function () {}});
    },
    download: function (element) {
      own(element, 'startDownload', {value: function (url, callback) {
        var request = new XMLHttpRequest();
        request.open('GET', css.resolve(url));
        request.onload = function () { if (typeof callback === 'function') callback(request.responseText); };
        request.send();
      }});
    }
  };

  // ---- An HTML component run for one element.
  function component(address) {
    if (Object.prototype.hasOwnProperty.call(components, address)) return components[address];
    var text = css.read(address);
    return (components[address] = text === null ? null : readHtc(text));
  }
  var identifier = /^[A-Za-z_$][\w$]*$/;
  function run(element, htc) {
    var ids = [], objects = [], detach = [];
    // IE's element.document, which components used for the page's document.
    if (!('document' in element)) own(element, 'document', {get: function () { return element.ownerDocument; }});
    var fireEvent = function (name, event) {
      var type = String(name).replace(/^on/i, '').toLowerCase();
      var e = new CustomEvent(type, {detail: event});
      if (event && typeof event === 'object') Object.keys(event).forEach(function (k) { try { e[k] = event[k]; } catch (x) { /* read-only */ } });
      var handler = element['on' + type];
      if (typeof handler !== 'function' && element.hasAttribute('on' + type)) {
        try { handler = new Function('event', element.getAttribute('on' + type)); } catch (x) { handler = null; }
      }
      if (typeof handler === 'function') handler.call(element, e);
      element.dispatchEvent(e);
    };
    htc.events.forEach(function (ev) {
      if (ev.id && identifier.test(ev.id)) {
        ids.push(ev.id);
        objects.push({fire: function (event) { fireEvent(ev.name, event); }});
      }
    });
    htc.properties.forEach(function (p) {
      if (p.id && identifier.test(p.id)) {
        ids.push(p.id);
        objects.push({fireChange: function () { fireEvent('onpropertychange', {propertyName: p.name}); }});
      }
    });
    var stored = {};
    var internals = {};
    htc.properties.forEach(function (p) {
      var name = p.internalname || p.name;
      if (name !== p.name && identifier.test(name))
        Object.defineProperty(internals, name, {get: function () { return stored[p.name]; }, set: function (v) { stored[p.name] = v; }});
    });
    var createEventObject = function () {
      return document.createEventObject ? document.createEventObject() : {};
    };
    var body = 'with (internals) { with (element) { return (function () {\n' + htc.scripts.join('\n;\n') +
        '\n;return function (code, value) { return eval(code); };\n})(); } }';
    var evaluate;
    try {
      evaluate = Function.apply(null, ['element', 'internals', 'createEventObject', 'window', 'document'].concat(ids, [body]))
          .apply(element, [element, internals, createEventObject, window, document].concat(objects));
    } catch (x) {
      setTimeout(function () { throw x; });
      return function () {};
    }
    var call = function (code, value) {
      try { return evaluate(code, value); } catch (x) { setTimeout(function () { throw x; }); return undefined; }
    };
    var handlerOf = function (code) {
      code = String(code).trim();
      return identifier.test(code) ? function () { var f = call(code); if (typeof f === 'function') return f.call(element, window.event); }
                                   : function () { return call(code); };
    };
    htc.properties.forEach(function (p) {
      var initial = element.hasAttribute(p.name) ? element.getAttribute(p.name) : p.value;
      stored[p.name] = initial;
      own(element, p.name, {
        get: function () { return p.get ? call(p.get + '()') : stored[p.name]; },
        set: function (value) {
          if (p.put) call(p.put + '(value)', value);
          else if (!p.get) stored[p.name] = value;
        }
      });
    });
    htc.methods.forEach(function (m) {
      var name = m.internalname || m.name;
      own(element, m.name, {value: function () { var f = call(name); return typeof f === 'function' ? f.apply(element, arguments) : undefined; }, writable: true});
    });
    var ready = [], documentReady = [];
    htc.attaches.forEach(function (a) {
      var event = a.event.replace(/^on/i, '').toLowerCase(), handler = handlerOf(a.onevent || '');
      if (event === 'contentready') return ready.push(handler);
      if (event === 'documentready') return documentReady.push(handler);
      if (event === 'detach') return detach.push(handler);
      var target = /^document$/i.test(a['for'] || '') ? document : /^window$/i.test(a['for'] || '') ? window : element;
      var listener = function (e) {
        var result = handler(e);
        if (result === false) e.preventDefault();
      };
      target.addEventListener(event, listener);
      detach.push(function () { target.removeEventListener(event, listener); });
    });
    ready.forEach(function (h) { h(); });
    if (document.readyState === 'complete') documentReady.forEach(function (h) { setTimeout(h, 0); });
    else window.addEventListener('load', function () { documentReady.forEach(function (h) { h(); }); });
    return function () {
      detach.forEach(function (h) { h(); });
      htc.properties.concat(htc.methods).forEach(function (p) { delete element[p.name]; });
    };
  }
  // Attaches the behaviour at url (relative to the document, as IE read it) to element.
  function attach(element, url) {
    var name = String(url).trim(), byElement = attached.get(element) || {};
    attached.set(element, byElement);
    var builtIn = /^#default#(\w+)$/i.exec(name);
    var key = builtIn ? '#default#' + builtIn[1].toLowerCase() : css.resolve(name);
    if (byElement[key]) return byElement[key];
    var id = nextId++;
    if (builtIn) {
      var kind = builtIn[1].toLowerCase();
      if (kind === 'vml') { if (ie.vml) ie.vml.enable(); }
      else if (defaults[kind]) defaults[kind](element);
      else return 0;
      detachers[id] = function () {};
    } else {
      var htc = component(key);
      if (!htc) return 0;
      detachers[id] = run(element, htc);
    }
    byElement[key] = id;
    return id;
  }
  var define = function (proto, name, value) {
    if (proto && !(name in proto)) Object.defineProperty(proto, name, {value: value, configurable: true, writable: true});
  };
  define(HTMLElement.prototype, 'addBehavior', function addBehavior(url) { return attach(this, url); });
  define(HTMLElement.prototype, 'removeBehavior', function removeBehavior(id) {
    var byElement = attached.get(this);
    if (!byElement) return false;
    for (var key in byElement) {
      if (byElement[key] !== id) continue;
      delete byElement[key];
      if (detachers[id]) detachers[id]();
      delete detachers[id];
      return true;
    }
    return false;
  });

  // ---- behavior: in styles: the elements the rule selects once the document is parsed (and
  // those added later), or the element of a style attribute.
  var rules = [];
  css.handlers.behavior = function (target, urls) {
    if (target.element) {
      urls.forEach(function (url) { attach(target.element, url); });
      return;
    }
    rules.push({selector: target.selector, urls: urls});
    if (urls.some(function (u) { return /^#default#vml$/i.test(u); }) && ie.vml) ie.vml.enable();
    if (document.readyState !== 'loading') applyRule(rules[rules.length - 1], document);
  };
  function applyRule(rule, root) {
    var found;
    try { found = root.querySelectorAll(rule.selector); } catch (x) { return; }
    Array.prototype.forEach.call(found, function (element) {
      rule.urls.forEach(function (url) { attach(element, url); });
    });
    if (root.nodeType === 1 && root.matches && (function () { try { return root.matches(rule.selector); } catch (x) { return false; } })())
      rule.urls.forEach(function (url) { attach(root, url); });
  }
  var parsed = css.handlers.parsed;
  css.handlers.parsed = function () {
    if (parsed) parsed();
    rules.forEach(function (rule) { applyRule(rule, document); });
  };
  var added = css.handlers.added;
  css.handlers.added = function (node) {
    if (added) added(node);
    rules.forEach(function (rule) { applyRule(rule, node); });
  };
})
