// SPDX-License-Identifier: Apache-2.0
// VML, IE's vector drawing (v:oval, v:rect, v:roundrect, v:line, v:polyline, v:shape with its
// path, v:image, v:group; fillcolor, strokecolor, strokeweight, v:fill, v:stroke, v:textbox),
// drawn as SVG inside each shape's element, in a document that asks for it: the VML namespace
// on <html>, a behavior:url(#default#VML) rule, or document.namespaces.add(). What a script
// changes (oval.fillcolor = "green", an attribute) is drawn again.
// ie: the layer's shared state.
(function (ie) {
  'use strict';
  if (!ie || ie.vml) return;
  var svgNs = 'http://www.w3.org/2000/svg';
  var vmlUrn = /urn:schemas-microsoft-com:vml/i;
  var prefixes = {v: true};
  var enabled = false;
  var vml = ie.vml = {enable: function () { enable(); }};
  var isShape = function (node) {
    if (!node || node.nodeType !== 1) return false;
    var colon = node.localName.indexOf(':');
    return colon > 0 && prefixes[node.localName.slice(0, colon)] === true;
  };
  var kindOf = function (node) { return node.localName.slice(node.localName.indexOf(':') + 1); };
  // Lengths: VML's units (a bare number is pixels) to pixels.
  var perUnit = {px: 1, pt: 4 / 3, pc: 16, 'in': 96, cm: 96 / 2.54, mm: 96 / 25.4, em: 16};
  function pixels(value, fallback) {
    var m = /^\s*(-?[\d.]+)\s*(px|pt|pc|in|cm|mm|em)?\s*$/i.exec(String(value === undefined || value === null ? '' : value));
    return m ? parseFloat(m[1]) * perUnit[(m[2] || 'px').toLowerCase()] : fallback;
  }
  function pair(value, fallback) {
    var parts = String(value || '').split(/[\s,]+/).filter(Boolean);
    return parts.length >= 2 ? [pixels(parts[0], 0), pixels(parts[1], 0)] : fallback;
  }
  var isOff = function (value) { return /^\s*(f|false|0|no)\s*$/i.test(String(value)); };
  var colour = function (value, fallback) {
    var text = String(value || '').trim().split(/\s+\[|\s+/)[0];
    return text || fallback;
  };
  var child = function (node, kind) {
    for (var c = node.firstElementChild; c; c = c.nextElementSibling) if (isShape(c) && kindOf(c) === kind) return c;
    return null;
  };
  var attr = function (node, name) { return node ? node.getAttribute(name) : null; };
  function paint(node) {
    var fill = child(node, 'fill'), stroke = child(node, 'stroke');
    var filled = !isOff(attr(node, 'filled') || 't') && !isOff(attr(fill, 'on') || 't');
    var stroked = !isOff(attr(node, 'stroked') || 't') && !isOff(attr(stroke, 'on') || 't');
    var out = {
      fill: filled ? colour(attr(fill, 'color') || attr(node, 'fillcolor'), 'white') : 'none',
      stroke: stroked ? colour(attr(stroke, 'color') || attr(node, 'strokecolor'), 'black') : 'none',
      'stroke-width': pixels(attr(stroke, 'weight') || attr(node, 'strokeweight') || '0.75pt', 1)
    };
    var opacity = attr(fill, 'opacity');
    if (opacity) out['fill-opacity'] = /f$/i.test(opacity) ? parseFloat(opacity) / 65536 : parseFloat(opacity);
    var dash = attr(stroke, 'dashstyle');
    if (dash && !/^solid$/i.test(dash)) out['stroke-dasharray'] = /dot/i.test(dash) ? '1 3' : '6 3';
    return out;
  }
  // A VML path in its coordinate space to SVG's: m l c x e t r v, nf and ns kept aside.
  function pathOf(text, scaleX, scaleY, ox, oy) {
    var tokens = String(text || '').match(/[a-z]+|-?[\d.]+/gi) || [], out = [], command = null, numbers = [];
    var counts = {m: 2, l: 2, c: 6, t: 2, r: 2, v: 6};
    var svg = {m: 'M', l: 'L', c: 'C', t: 'm', r: 'l', v: 'c'};
    var flags = {nofill: false, nostroke: false};
    var flush = function () {
      var n = counts[command];
      if (!n) return;
      for (var i = 0; i + n <= numbers.length; i += n) {
        var group = numbers.slice(i, i + n).map(function (v, j) {
          var relative = command === 't' || command === 'r' || command === 'v';
          return j % 2 === 0 ? (relative ? v : v - ox) * scaleX : (relative ? v : v - oy) * scaleY;
        });
        out.push(svg[command] + group.join(' '));
      }
      numbers = [];
    };
    tokens.forEach(function (token) {
      if (/^-?[\d.]+$/.test(token)) { numbers.push(parseFloat(token)); return; }
      flush();
      var word = token.toLowerCase();
      while (word) {
        var two = word.slice(0, 2);
        if (two === 'nf') { flags.nofill = true; word = word.slice(2); continue; }
        if (two === 'ns') { flags.nostroke = true; word = word.slice(2); continue; }
        var one = word[0];
        word = word.slice(1);
        if (one === 'x') out.push('Z');
        else if (one !== 'e') command = one;
      }
    });
    flush();
    return {d: out.join(' '), flags: flags};
  }
  function make(name, attributes) {
    var node = document.createElementNS(svgNs, name);
    Object.keys(attributes).forEach(function (k) { node.setAttribute(k, String(attributes[k])); });
    return node;
  }
  // The shape's box: its style's lengths, a bare number being pixels (the engine reads those
  // only in quirks mode).
  var boxes = new WeakMap();  // a group's shape -> its box in the group's coordinates
  function box(node) {
    var style = node.getAttribute('style') || '';
    ['width', 'height', 'left', 'top'].forEach(function (name) {
      var m = new RegExp('(?:^|;)\\s*' + name + '\\s*:\\s*(-?[\\d.]+)\\s*(?:;|$)', 'i').exec(style);
      if (m && !node.style.getPropertyValue(name)) node.style.setProperty(name, m[1] + 'px');
    });
    var group = node.parentElement && isShape(node.parentElement) && kindOf(node.parentElement) === 'group' ? node.parentElement : null;
    if (group) {
      var size = pair(group.getAttribute('coordsize'), [1000, 1000]), origin = pair(group.getAttribute('coordorigin'), [0, 0]);
      var sx = group.clientWidth / (size[0] || 1), sy = group.clientHeight / (size[1] || 1);
      var original = boxes.get(node);
      if (!original) {
        original = {left: parseFloat(node.style.left) || 0, top: parseFloat(node.style.top) || 0,
                    width: parseFloat(node.style.width) || 0, height: parseFloat(node.style.height) || 0};
        boxes.set(node, original);
      }
      node.style.position = 'absolute';
      node.style.left = (original.left - origin[0]) * sx + 'px';
      node.style.top = (original.top - origin[1]) * sy + 'px';
      node.style.width = original.width * sx + 'px';
      node.style.height = original.height * sy + 'px';
    }
    if (!node.style.display) node.style.display = 'inline-block';
    if (getComputedStyle(node).position === 'static') node.style.position = 'relative';
  }
  var drawing = false;
  function draw(node) {
    var kind = kindOf(node);
    if (/^(fill|stroke|textbox|shadow|path|formulas|handles|f|h|imagedata|shapetype|lock|extrusion|skew|textpath|callout)$/.test(kind)) {
      if (kind === 'textbox') node.setAttribute('style', 'position:absolute;left:0;top:0;width:100%;height:100%;box-sizing:border-box;padding:4px 7px;' + (node.getAttribute('style') || ''));
      if (kind === 'shapetype') node.style.display = 'none';
      return;
    }
    drawing = true;
    try {
      box(node);
      var old = node.querySelector(':scope > svg[data-pubshell-vml]');
      if (old) old.remove();
      var w = node.clientWidth, h = node.clientHeight, look = paint(node), shape = null;
      var svg = make('svg', {'data-pubshell-vml': '', width: Math.max(w, 1), height: Math.max(h, 1),
                             style: 'position:absolute;left:0;top:0;overflow:visible;pointer-events:none'});
      if (kind === 'oval') shape = make('ellipse', {cx: w / 2, cy: h / 2, rx: w / 2, ry: h / 2});
      else if (kind === 'rect') shape = make('rect', {width: w, height: h});
      else if (kind === 'roundrect') {
        var r = (parseFloat(node.getAttribute('arcsize')) || 0.2) * Math.min(w, h) / 2;
        if (/f$/i.test(node.getAttribute('arcsize') || '')) r = parseFloat(node.getAttribute('arcsize')) / 65536 * Math.min(w, h) / 2;
        shape = make('rect', {width: w, height: h, rx: r, ry: r});
      } else if (kind === 'line') {
        var from = pair(node.getAttribute('from'), [0, 0]), to = pair(node.getAttribute('to'), [10, 10]);
        shape = make('line', {x1: from[0], y1: from[1], x2: to[0], y2: to[1]});
        look.fill = 'none';
      } else if (kind === 'polyline') {
        var numbers = String(node.getAttribute('points') || '').split(/[\s,]+/).filter(Boolean).map(function (v) { return pixels(v, 0); });
        shape = make('polyline', {points: numbers.join(' ')});
      } else if (kind === 'shape' || kind === 'image') {
        var type = node.getAttribute('type'), template = type && /^#/.test(type) ? document.getElementById(type.slice(1)) : null;
        var size = pair(node.getAttribute('coordsize') || attr(template, 'coordsize'), [1000, 1000]);
        var origin = pair(node.getAttribute('coordorigin') || attr(template, 'coordorigin'), [0, 0]);
        var pathText = node.getAttribute('path') || attr(child(node, 'path'), 'v') || attr(template, 'path');
        var image = kind === 'image' ? node : child(node, 'imagedata');
        if (image && attr(image, 'src')) {
          svg.appendChild(make('image', {href: new URL(attr(image, 'src'), document.baseURI).href, width: w, height: h, preserveAspectRatio: 'none'}));
        }
        if (pathText && !/@/.test(pathText)) {
          var path = pathOf(pathText, w / (size[0] || 1), h / (size[1] || 1), origin[0], origin[1]);
          shape = make('path', {d: path.d});
          if (path.flags.nofill) look.fill = 'none';
          if (path.flags.nostroke) look.stroke = 'none';
        }
      } else if (kind === 'group') {
        for (var c = node.firstElementChild; c; c = c.nextElementSibling) if (isShape(c)) draw(c);
        return;
      } else {
        return;
      }
      if (shape) {
        Object.keys(look).forEach(function (k) { shape.setAttribute(k, String(look[k])); });
        svg.appendChild(shape);
      }
      node.insertBefore(svg, node.firstChild);
      properties(node);
    } finally {
      drawing = false;
    }
  }
  // A shape's VML attributes as its properties, as IE's script saw them.
  var names = ['fillcolor', 'strokecolor', 'strokeweight', 'filled', 'stroked', 'from', 'to', 'points', 'path',
               'coordsize', 'coordorigin', 'arcsize'];
  var given = new WeakSet();
  function properties(node) {
    if (given.has(node)) return;
    given.add(node);
    names.forEach(function (name) {
      if (name in node) return;
      Object.defineProperty(node, name, {
        get: function () { return node.getAttribute(name); },
        set: function (value) { node.setAttribute(name, String(value)); },
        configurable: true
      });
    });
    ['fill', 'stroke'].forEach(function (kind) {
      if (kind in node) return;
      Object.defineProperty(node, kind, {
        get: function () {
          var sub = child(node, kind);
          if (!sub) {
            sub = document.createElement(node.localName.slice(0, node.localName.indexOf(':') + 1) + kind);
            node.appendChild(sub);
          }
          return new Proxy({}, {
            get: function (t, key) { return typeof key === 'string' ? sub.getAttribute(key.toLowerCase()) : undefined; },
            set: function (t, key, value) { sub.setAttribute(String(key).toLowerCase(), String(value)); return true; }
          });
        },
        configurable: true
      });
    });
  }
  // What follows a shape written as <v:oval .../> (the engine's parser opens it and puts the
  // rest inside): out again after the shape, as IE closed it.
  var parts = /^(fill|stroke|textbox|shadow|path|formulas|handles|f|h|imagedata|lock|extrusion|skew|textpath|callout)$/;
  function unnest(node) {
    if (/^(group|shapetype)$/.test(kindOf(node))) return;
    var after = node.nextSibling;
    for (var c = node.firstChild; c;) {
      var next = c.nextSibling;
      var kept = (c.nodeType === 1 && ((isShape(c) && parts.test(kindOf(c))) || c.hasAttribute('data-pubshell-vml'))) ||
          (c.nodeType === 3 && !c.data.trim() && !next);
      if (!kept) node.parentNode.insertBefore(c, after);
      c = next;
    }
  }
  function drawAll(root) {
    var list = [];
    var walker = document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT);
    for (var node = walker.currentNode; node; node = walker.nextNode()) if (isShape(node)) list.push(node);
    drawing = true;
    try { list.forEach(unnest); } finally { drawing = false; }
    list.forEach(function (node) {
      var parent = node.parentElement;
      if (!(parent && isShape(parent) && kindOf(parent) === 'group')) draw(node);
    });
  }
  function enable() {
    if (enabled) return;
    enabled = true;
    var start = function () {
      drawAll(document.body || document.documentElement);
      new MutationObserver(function (changes) {
        if (drawing) return;
        var again = [];
        changes.forEach(function (change) {
          var nodes = change.type === 'attributes' ? [change.target] : Array.prototype.filter.call(change.addedNodes, function (n) {
            return n.nodeType === 1 && n.localName !== 'svg';
          });
          nodes.forEach(function (n) {
            var shape = n;
            while (shape && isShape(shape) && /^(fill|stroke|path|imagedata|textbox)$/.test(kindOf(shape))) shape = shape.parentElement;
            if (shape && isShape(shape)) { if (again.indexOf(shape) < 0) again.push(shape); }
            else if (change.type === 'childList') drawAll(n);
          });
        });
        again.forEach(function (shape) { if (shape.isConnected) draw(shape); });
      }).observe(document.documentElement, {childList: true, subtree: true, attributes: true,
                                             attributeFilter: names.concat(['color', 'weight', 'on', 'opacity', 'dashstyle', 'src', 'v'])});
    };
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
    else start();
  }
  // document.namespaces: IE's list of the document's namespaces; adding VML's enables it.
  var added = [];
  if (!('namespaces' in Document.prototype))
    Object.defineProperty(Document.prototype, 'namespaces', {
      get: function () {
        var list = added.slice();
        list.add = function (prefix, urn) {
          var entry = {name: String(prefix), urn: String(urn || '')};
          added.push(entry);
          if (vmlUrn.test(entry.urn)) {
            prefixes[entry.name.toLowerCase()] = true;
            enable();
          }
          return entry;
        };
        list.item = function (i) { return typeof i === 'number' ? added[i] || null : added.filter(function (e) { return e.name === i; })[0] || null; };
        return list;
      },
      configurable: true
    });
  // The namespace declared on <html> (xmlns:v="urn:schemas-microsoft-com:vml").
  var declared = function () {
    var root = document.documentElement, found = false;
    for (var i = 0; root && i < root.attributes.length; ++i) {
      var a = root.attributes[i];
      if (/^xmlns:/i.test(a.name) && vmlUrn.test(a.value)) {
        prefixes[a.name.slice(6).toLowerCase()] = true;
        found = true;
      }
    }
    if (found) enable();
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', declared);
  else declared();
})
