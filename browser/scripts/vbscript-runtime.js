// SPDX-License-Identifier: Apache-2.0
// The pages' world: VBScript's runtime, for pages whose VBScript the shell compiled as it served
// them (pages/VbsCompiler.h). window.__pubshellVbs runs the compiled scripts with VBScript 5.6's
// semantics: Variants (Empty is undefined, Null null, Nothing this runtime's own, numbers of a
// subtype other than their value's are VbNum, dates VbDate, arrays VbArray: values, copied as
// VBScript copies them), cells for ByRef, the operators' and comparisons' rules (a literal makes
// the other side take its type; two values of no literal compare numbers below strings), Err and
// On Error Resume Next, the built-ins, and the page's objects reached as IE's engine reached
// them: members found without regard to case, a member read without arguments called when it is
// a method, an input's value as its default. Untrapped errors show VBScript's message once, as
// IE's error box did. A page the engine refused gets only refuse(): the reader's notice, and the
// mark that grading reads.
// config: decimal (the reader's decimal separator), texts (runtime, line: "%1", refused: "%1"
// the construct, "%2" its line, syntax, errors: {number: text}).
(function (config) {
  'use strict';
  if (window.__pubshellVbs) return window.__pubshellVbs;
  var texts = config.texts || {};
  var decimal = config.decimal || '.';

  // ---- Variants ----------------------------------------------------------------------------
  var EMPTY = undefined;
  var NOTHING = Object.freeze(Object.create(null));
  function VbNum(v, t) { this.v = v; this.t = t; }
  function VbDate(v) { this.v = v; }
  // An array: ub, the upper bound of each dimension (null: a dynamic array not yet sized); data,
  // the elements, the first index running fastest, as VBScript laid them out.
  function VbArray(ub, fixed) {
    this.ub = ub;
    this.fixed = !!fixed;
    var size = ub ? 1 : 0;
    if (ub) for (var i = 0; i < ub.length; i++) size *= ub[i] + 1;
    this.data = new Array(size);
  }

  var INTEGER = 2, LONG = 3, SINGLE = 4, DOUBLE = 5, CURRENCY = 6, DATE = 7, STRING = 8, OBJECT = 9,
      BOOLEAN = 11, BYTE = 17;

  function VbError(number, name, description) {
    this.number = number;
    this.name = name;
    this.description = description;
  }
  function E(number, name) { throw new VbError(number, name); }

  function isObject(x) {
    return (typeof x === 'object' && x !== null && !(x instanceof VbNum) && !(x instanceof VbDate) &&
            !(x instanceof VbArray)) || typeof x === 'function';
  }

  function vt(x) {
    switch (typeof x) {
      case 'undefined': return 0;
      case 'boolean': return BOOLEAN;
      case 'string': return STRING;
      case 'number':
        if (Number.isInteger(x)) return x >= -32768 && x <= 32767 ? INTEGER : x >= -2147483648 && x <= 2147483647 ? LONG : DOUBLE;
        return DOUBLE;
    }
    if (x === null) return 1;
    if (x instanceof VbNum) return x.t;
    if (x instanceof VbDate) return DATE;
    if (x instanceof VbArray) return 8204;
    return OBJECT;
  }

  function inInteger(v) { return v >= -32768 && v <= 32767; }
  function inLong(v) { return v >= -2147483648 && v <= 2147483647; }

  // A number of subtype t, the subtype widened where the value outgrows it (as VBScript's
  // operators do); a plain number where its value alone says its subtype.
  function mk(v, t) {
    if (!isFinite(v)) E(6);
    switch (t) {
      case BYTE:
        if (v >= 0 && v <= 255 && Number.isInteger(v)) return new VbNum(v, BYTE);
        return mk(v, INTEGER);
      case BOOLEAN:
      case INTEGER:
        if (Number.isInteger(v) && inInteger(v)) return v === 0 ? 0 : v;
        return mk(v, LONG);
      case LONG:
        if (Number.isInteger(v) && inLong(v)) return inInteger(v) ? new VbNum(v, LONG) : v;
        return mk(v, DOUBLE);
      case SINGLE:
        return new VbNum(Math.fround(v), SINGLE);
      case CURRENCY:
        if (Math.abs(v) > 922337203685477) E(6);
        return new VbNum(bankers(v * 10000) / 10000, CURRENCY);
      case DATE:
        return new VbDate(v);
      default:
        return Number.isInteger(v) && inLong(v) ? new VbNum(v, DOUBLE) : v;
    }
  }

  function bankers(v) {
    var f = Math.floor(v), d = v - f;
    if (d > 0.5) return f + 1;
    if (d < 0.5) return f;
    return f % 2 === 0 ? f : f + 1;
  }

  // ---- the page's objects ------------------------------------------------------------------
  var nameMaps = new WeakMap();
  function namesOf(object, cache) {
    var map = cache ? nameMaps.get(object) : null;
    if (map) return map;
    map = new Map();
    var names;
    try { names = Object.getOwnPropertyNames(object); } catch (x) { names = []; }
    for (var i = 0; i < names.length; i++) {
      var lower = names[i].toLowerCase();
      if (!map.has(lower)) map.set(lower, names[i]);
    }
    if (cache) nameMaps.set(object, map);
    return map;
  }
  // An interface object of the engine's (window.Document, window.Event): IE had none, so a
  // script's "Document" is the document.
  function isInterface(object, name) {
    if (!/^[A-Z]/.test(name)) return false;
    var d = descriptorOf(object, name);
    return !!d && typeof d.value === 'function' && isNative(d.value);
  }
  // The member of object named name in any letter case (as written first), or null.
  function memberName(object, name) {
    var lower = name.toLowerCase();
    if (name in object && !(lower !== name && lower in object && isInterface(object, name))) return name;
    if (lower in object) return lower;
    for (var p = object, own = true; p; p = Object.getPrototypeOf(p), own = false) {
      var found = namesOf(p, !own).get(lower);
      if (found !== undefined) return found;
    }
    return null;
  }
  function descriptorOf(object, name) {
    for (var p = object; p; p = Object.getPrototypeOf(p)) {
      var d = Object.getOwnPropertyDescriptor(p, name);
      if (d) return d;
    }
    return null;
  }

  var nativeFunctions = new WeakMap();
  function isNative(f) {
    if (!nativeFunctions.has(f)) {
      var native = false;
      try { native = /\{\s*\[native code\]\s*\}\s*$/.test(Function.prototype.toString.call(f)); } catch (x) { /* none */ }
      nativeFunctions.set(f, native);
    }
    return nativeFunctions.get(f);
  }

  // A value from the page's JavaScript or objects: a number is a Long when whole, else a Double;
  // an object's null is Nothing.
  function fromJs(x) {
    if (x === null) return NOTHING;
    if (typeof x === 'number') return Number.isInteger(x) && inLong(x) ? mk(x, LONG) : mk(x, DOUBLE);
    return x;
  }
  function SafeArray(a) { this.a = a; }
  SafeArray.prototype.toArray = function () { return this.a.data.map(toJs); };
  SafeArray.prototype.ubound = function (d) { return this.a.ub[(d || 1) - 1]; };
  SafeArray.prototype.lbound = function () { return 0; };
  SafeArray.prototype.dimensions = function () { return this.a.ub.length; };
  SafeArray.prototype.getItem = function () { return toJs(this.a.data[offset(this.a, Array.prototype.slice.call(arguments))]); };
  function toJs(x, forNative) {
    if (x === undefined) return forNative ? '' : undefined;
    if (x === NOTHING) return null;
    if (x instanceof VbNum) return x.v;
    if (x instanceof VbDate) return cstr(x);
    if (x instanceof VbArray) return new SafeArray(x);
    // The page's JavaScript may keep it: a reference Class_Terminate cannot see go.
    if (x instanceof VbObject) x.$refs++;
    return x;
  }
  function jsArgs(args, f) {
    var native = typeof f === 'function' && isNative(f);
    return args.map(function (a) { return toJs(a, native); });
  }

  // The value an object stands for where a value is wanted: an input's value, a link's
  // address, Err's Number.
  function defaultValue(o) {
    if (o === NOTHING) E(91);
    if (o === err) return err.number;
    if (o instanceof VbObject) {
      if (!o.$c.def.d) E(438);
      return prim(objGet(o, o.$c.def.d, [], false));
    }
    if (typeof o === 'function') return String(o);
    if (o && o.nodeType === 1) {
      var tag = String(o.tagName).toUpperCase();
      if ((tag === 'INPUT' || tag === 'SELECT' || tag === 'TEXTAREA' || tag === 'BUTTON' || tag === 'OPTION' ||
           tag === 'PARAM') && typeof o.value === 'string') return o.value;
      if ((tag === 'A' || tag === 'AREA') && typeof o.href === 'string') return o.href;
      return '[object]';
    }
    if (typeof window.Location === 'function' && o instanceof window.Location) return o.href;
    if (o && (o.nodeType || o === window)) return '[object]';
    return String(o);
  }
  function prim(x) { return isObject(x) ? defaultValue(x) : x; }

  function members(o, name) {
    if (o === NOTHING) E(91, name);
    if (!isObject(o)) E(424, name);
  }

  // A call of a method of an object's, its errors VBScript's.
  function invoke(f, self, args) {
    try { return f.apply(self, args); } catch (e) { throw hostError(e); }
  }
  function hostError(e) {
    if (e instanceof VbError) return e;
    if (e && typeof e.number === 'number' && e.number) return new VbError(e.number & 0xFFFF, null, e.message);
    return new VbError(e instanceof TypeError ? 438 : 5, null, e && e.message ? String(e.message) : undefined);
  }

  function get(o, name) {
    members(o, name);
    if (o instanceof VbObject) return objGet(o, name, [], false);
    var actual = memberName(o, name);
    if (actual === null) E(438, name);
    var d = descriptorOf(o, actual);
    if (d && 'value' in d && typeof d.value === 'function' && !/^[A-Z]/.test(actual)) {
      return fromJs(invoke(d.value, o, []));
    }
    var value;
    try { value = o[actual]; } catch (e) { throw hostError(e); }
    return fromJs(value);
  }

  // refs: the arguments' cells (ByRef for a class's method), their values for the page's.
  function call(o, name, refs) {
    members(o, name);
    if (o instanceof VbObject) return objGet(o, name, refs, false);
    var args = refs.map(valueOf);
    var actual = memberName(o, name);
    if (actual === null) E(438, name);
    var value;
    try { value = o[actual]; } catch (e) { throw hostError(e); }
    if (typeof value === 'function' && !(args.length && isCollection(value))) return fromJs(invoke(value, o, jsArgs(args, value)));
    if (!args.length) return fromJs(value);
    return index(fromJs(value), args);
  }

  function isCollection(x) {
    return x && typeof x === 'object' ? typeof x.length === 'number' : typeof x === 'function' && typeof x.item === 'function';
  }

  // What to give a property of the page's: a text property gets VBScript's text of the value.
  function forProperty(current, value, set) {
    if (set) return toJs(value);
    if (typeof current === 'string') {
      if (value === undefined || value === null) return '';
      if (typeof value === 'string') return value;
      return cstr(value);
    }
    return toJs(value);
  }

  function put(o, name, value, set) {
    members(o, name);
    if (o instanceof VbObject) return objPut(o, name, [], value, set, false);
    var actual = memberName(o, name) || name;
    try { o[actual] = forProperty(o[actual], value, set); } catch (e) { throw hostError(e); }
  }

  // object(args): an array's element, a collection's item, a default method's call.
  function index(x, args) {
    if (x instanceof VbArray) return x.data[offset(x, args)];
    if (x === NOTHING) E(91);
    if (x instanceof VbObject) {
      if (!args.length) return x;
      if (!x.$c.def.d) E(438);
      return objGet(x, x.$c.def.d, args.map(cellOf), false);
    }
    if (typeof x === 'function' && !isCollection(x)) return fromJs(invoke(x, undefined, jsArgs(args, x)));
    if (!isObject(x)) E(13);
    if (!args.length) return x;
    var first = toJs(prim(args[0]));
    if (typeof first === 'string' && typeof x.namedItem === 'function') {
      var named = invoke(x.namedItem, x, [first]);
      if (named !== null && named !== undefined) return fromJs(named);
    }
    if (typeof x.item === 'function') return fromJs(invoke(x.item, x, jsArgs(args, x.item)));
    if (typeof x === 'function') return fromJs(invoke(x, undefined, jsArgs(args, x)));
    return fromJs(x[first]);
  }

  function setIndex(x, args, value) {
    if (x instanceof VbArray) {
      x.data[offset(x, args)] = value;
      return;
    }
    if (x instanceof VbObject) {
      if (!x.$c.def.d) E(438);
      objPut(x, x.$c.def.d, args, value, false, false);
      return;
    }
    if (!isObject(x) || x === NOTHING) E(13);
    x[toJs(prim(args[0]))] = toJs(value);
  }

  function offset(a, args) {
    if (!a.ub || args.length !== a.ub.length) E(9);
    var at = 0, scale = 1;
    for (var i = 0; i < args.length; i++) {
      var k = toLong(args[i]);
      if (k < 0 || k > a.ub[i]) E(9);
      at += k * scale;
      scale *= a.ub[i] + 1;
    }
    return at;
  }

  function copy(x) {
    if (x instanceof VbObject) x.$refs++;
    if (!(x instanceof VbArray)) return x;
    var c = new VbArray(x.ub ? x.ub.slice() : null, false);
    for (var i = 0; i < x.data.length; i++) c.data[i] = copy(x.data[i]);
    return c;
  }


  // ---- classes -----------------------------------------------------------------------------
  // An object of a page's Class: its class, its fields' cells by name. $refs counts the
  // references Set (and ByVal, Array) took; $born is the variable New's object was first Set
  // into: Class_Terminate runs when that variable lets go of it and no other reference was ever
  // taken (JavaScript tells nothing of references that go with a procedure's end).
  function VbObject(cls) {
    Object.defineProperty(this, '$c', {value: cls});
    Object.defineProperty(this, '$f', {value: Object.create(null)});
    Object.defineProperty(this, '$refs', {value: 0, writable: true});
    Object.defineProperty(this, '$born', {value: null, writable: true});
  }
  function ident(name) { return String(name).toLowerCase().replace(/[^a-z0-9_]/g, '$'); }
  function valueOf(cell) { return cell.v; }
  function cellOf(value) { return {v: value}; }
  // A member read or called: a field, a Property Get, a Function or a Sub; priv: from the
  // class's own methods, which reach its Private members.
  function objGet(o, name, refs, priv) {
    var id = ident(name), def = o.$c.def, cell = o.$f[id];
    if (cell && (priv || def.p[id])) return refs.length ? index(cell.v, refs.map(valueOf)) : cell.v;
    var m = def.m[id], a = m && (m.g || m.m);
    if (a && (priv || a[1])) return a[0].apply(null, [o].concat(refs));
    E(438, name);
  }
  // A member assigned: a field, or a Property Let (Set for Set); args the property's arguments.
  function objPut(o, name, args, value, set, priv) {
    var id = ident(name), def = o.$c.def, cell = o.$f[id];
    if (cell && (priv || def.p[id])) {
      if (args.length) setIndex(cell.v, args, value);
      else cell.v = value;
      return;
    }
    var m = def.m[id], a = m && (set ? m.s : m.l);
    if (a && (priv || a[1])) {
      a[0].apply(null, [o].concat(args.map(cellOf), [{v: value}]));
      return;
    }
    E(m && (m.g || m.l || m.s) ? 450 : 438, name);
  }
  function create(name) {
    var id = ident(name);
    if (id === 'regexp') return new VbRegExp();
    var cls = page.k[id];
    if (!cls) E(506, name);
    var o = new VbObject(cls);
    cls.def.f(o);
    var init = cls.def.m.class_initialize;
    if (init && init.m) init.m[0](o);
    return o;
  }
  // Set cell = value: the object it held let go of (see VbObject).
  function setCell(cell, value) {
    var old = cell.v;
    cell.v = R.set(value);
    var now = cell.v;
    if (now instanceof VbObject && now.$refs === 1 && now.$born === null) now.$born = cell;
    if (old instanceof VbObject && old !== now && old.$born === cell && old.$refs === 1) {
      old.$refs = 0;
      var end = old.$c.def.m.class_terminate;
      if (end && end.m) end.m[0](old);
    }
  }

  // ---- RegExp ------------------------------------------------------------------------------
  // VBScript's RegExp (5.5 and later) on the engine's: the same dialect but for what JavaScript
  // added since (lookbehind, named groups), which VBScript took for a syntax error.
  function VbRegExp() {
    Object.defineProperty(this, '$s', {value: {p: '', i: false, g: false, m: false}});
  }
  function textArg(x) {
    if (x === null) E(94);
    return cstr(fromJs(x));
  }
  function engineRegExp(re, global) {
    var s = re.$s;
    if (/\(\?<|\\k</.test(s.p)) E(5017);
    try { return new RegExp(s.p, (global ? 'g' : '') + (s.i ? 'i' : '') + (s.m ? 'm' : '')); } catch (x) { return E(5017); }
  }
  function flag(name) {
    return {get: function () { return this.$s[name]; }, set: function (v) { this.$s[name] = cbool(fromJs(v)); },
            enumerable: true};
  }
  Object.defineProperties(VbRegExp.prototype, {
    $typeName: {value: 'IRegExp2'},
    pattern: {get: function () { return this.$s.p; }, set: function (v) { this.$s.p = textArg(v); }, enumerable: true},
    ignorecase: flag('i'), global: flag('g'), multiline: flag('m'),
    test: {value: function (s) {
      if (arguments.length !== 1) E(450, 'Test');
      return engineRegExp(this, false).test(textArg(s));
    }},
    execute: {value: function (s) {
      if (arguments.length !== 1) E(450, 'Execute');
      var text = textArg(s), found = [], m;
      if (!this.$s.g) {
        m = engineRegExp(this, false).exec(text);
        if (m) found.push(new VbMatch(m));
      } else {
        var re = engineRegExp(this, true);
        while ((m = re.exec(text)) !== null) {
          found.push(new VbMatch(m));
          if (m[0] === '') re.lastIndex++;
        }
      }
      return new VbCollection(found, 'IMatchCollection2');
    }},
    replace: {value: function (s, replacement) {
      if (arguments.length !== 2) E(450, 'Replace');
      return textArg(s).replace(engineRegExp(this, this.$s.g), textArg(replacement));
    }},
  });
  // Matches and SubMatches: Count, Item(i) (the default), For Each.
  function VbCollection(items, typeName) {
    Object.defineProperty(this, '$items', {value: items});
    Object.defineProperty(this, '$typeName', {value: typeName});
  }
  Object.defineProperties(VbCollection.prototype, {
    count: {get: function () { return this.$items.length; }, enumerable: true},
    length: {get: function () { return this.$items.length; }},
    item: {value: function (i) {
      var k = toLong(fromJs(i));
      if (k < 0 || k >= this.$items.length) E(5);
      return this.$items[k];
    }},
  });
  function VbMatch(m) {
    Object.defineProperty(this, '$m', {value: {value: m[0], index: m.index, sub: Array.prototype.slice.call(m, 1)}});
  }
  Object.defineProperties(VbMatch.prototype, {
    $typeName: {value: 'IMatch2'},
    value: {get: function () { return this.$m.value; }, enumerable: true},
    firstindex: {get: function () { return this.$m.index; }, enumerable: true},
    length: {get: function () { return this.$m.value.length; }, enumerable: true},
    submatches: {get: function () { return new VbCollection(this.$m.sub, 'ISubMatches'); }, enumerable: true},
    // Value is the default member.
    toString: {value: function () { return this.$m.value; }},
  });

  // ---- text compiled as the page runs --------------------------------------------------------
  // Execute's, ExecuteGlobal's and Eval's text, compiled by the shell's engine (a request to the
  // publication's scheme, answered at once) and kept by its text and scope; a text that does not
  // compile raises VBScript's error where the call stands, and nothing of it runs.
  var runTimeCode = new Map();
  function askCompiler(kind, text, local, locals, globals, procedures) {
    if (typeof config.compile === 'function') return config.compile(kind, text, local, locals, globals, procedures);
    var query = 'k=' + kind + '&l=' + (local ? 1 : 0) + '&n=' + locals.join(',') + '&g=' + globals.join(',') +
        '&p=' + procedures.join(',') + '&s=' + encodeURIComponent(text);
    var ask = new XMLHttpRequest();
    ask.open('GET', location.protocol + '//' + location.host + config.compilePath + '?' + query, false);
    ask.overrideMimeType('text/plain; charset=utf-8');
    ask.send();
    if (ask.status !== 200) E(51);
    return ask.responseText;
  }
  function compiledText(kind, args, L) {
    if (args.length !== 1) E(450, kind === 'e' ? 'Eval' : 'Execute');
    var text = cstr(prim(args[0]));
    if (text.length > 65536) E(7);
    var locals = L ? Object.keys(L).filter(function (k) { return k !== '$me'; }) : [];
    var globals = Object.keys(page.v), procedures = Object.keys(page.p);
    var key = kind + (L ? 'l' : 'g') + locals.join(',') + '|' + globals.length + ',' + procedures.length + '|' + text;
    var f = runTimeCode.get(key);
    if (f) return f;
    var answer = String(askCompiler(kind, text, !!L, locals, globals, procedures));
    var end = answer.indexOf('\n'), head = end < 0 ? answer : answer.slice(0, end), body = end < 0 ? '' : answer.slice(end + 1);
    if (head !== 'ok') {
      var m = /^error (\d+) (\d+)/.exec(head) || [0, 51, 0];
      var number = +m[1];
      if (number === 445)
        throw new VbError(445, null, String(texts.refused || '%1, %2').replace('%1', body).replace('%2', m[2]));
      E(number);
    }
    f = (0, eval)(body);
    runTimeCode.set(key, f);
    return f;
  }
  function execute(L, args) { compiledText('x', args, L)(R, page, L); }
  function evaluate(L, args) { return compiledText('e', args, L)(R, page, L); }

  // ---- window names ------------------------------------------------------------------------
  function elementsNamed(name) {
    if (typeof document === 'undefined') return [];
    var found = [], lower = name.toLowerCase();
    var byId = document.getElementById(name);
    if (byId) found.push(byId);
    var byName = document.getElementsByName(name);
    for (var i = 0; i < byName.length; i++) if (found.indexOf(byName[i]) < 0) found.push(byName[i]);
    if (!found.length) {
      var all = document.querySelectorAll('[id],[name]');
      for (var k = 0; k < all.length; k++) {
        var e = all[k];
        if ((e.id && e.id.toLowerCase() === lower) || String(e.getAttribute('name') || '').toLowerCase() === lower) found.push(e);
      }
    }
    return found;
  }
  function hostName(name) {
    var actual = memberName(window, name);
    if (actual !== null) return actual;
    return null;
  }
  // A variable of L (the locals of a scope whose text Execute compiles) or of the page's globals
  // (ExecuteGlobal's, which the page's compiled scripts did not know), or null.
  function madeCell(name, L) {
    var id = ident(name);
    if (L && Object.prototype.hasOwnProperty.call(L, id)) return L[id];
    return page.v[id] || null;
  }
  function host(name, L) {
    var cell = madeCell(name, L);
    if (cell) return cell.v;
    var procedure = page.p[ident(name)];
    if (procedure) return procedure();
    var actual = hostName(name);
    if (actual === null) {
      var elements = elementsNamed(name);
      return elements.length ? elements[0] : EMPTY;
    }
    return get(window, actual);
  }
  function hostDeclared(name, L) {
    if (!madeCell(name, L) && !page.p[ident(name)] && hostName(name) === null && !elementsNamed(name).length)
      E(500, name);
    return host(name, L);
  }
  // create: text Execute compiled, whose new names are variables of the scope it runs in.
  function hostSet(name, value, set, L, create) {
    var cell = madeCell(name, L);
    if (cell) {
      cell.v = value;
      return;
    }
    if (create && hostName(name) === null) {
      madeVariable(name, L).v = value;
      return;
    }
    put(window, hostName(name) || name, value, set);
  }
  function madeVariable(name, L) {
    var id = ident(name);
    if (L) return (L[id] = {v: undefined});
    page.v[id] = {v: undefined};
    exposeVariable(page, id, name);
    return page.v[id];
  }
  // The cell a name passes ByRef (or a loop's variable in Execute's text, create).
  function hostRef(name, L, create) {
    var cell = madeCell(name, L);
    if (cell) return cell;
    if (create && hostName(name) === null) return madeVariable(name, L);
    return {v: host(name, L)};
  }
  function hostCall(name, refs, L) {
    var cell = madeCell(name, L);
    if (cell) return index(cell.v, refs.map(valueOf));
    var procedure = page.p[ident(name)];
    if (procedure) return procedure.apply(null, refs);
    var args = refs.map(valueOf);
    var actual = hostName(name);
    if (actual === null) {
      var elements = elementsNamed(name);
      if (!elements.length) E(13, name);
      return index(elements[0], args);
    }
    return call(window, actual, refs);
  }

  // ---- conversions -------------------------------------------------------------------------
  function num(x) {
    switch (typeof x) {
      case 'number': return x;
      case 'undefined': return 0;
      case 'boolean': return x ? -1 : 0;
      case 'string': {
        var n = parseNumber(x);
        if (n === null) E(13);
        return n;
      }
    }
    if (x === null) E(94);
    if (x instanceof VbNum || x instanceof VbDate) return x.v;
    if (x instanceof VbArray) E(13);
    return num(defaultValue(x));
  }

  // A number written as the reader's settings write it (or &H, &O), or null.
  function parseNumber(s) {
    var t = String(s).replace(/^[ \t\u00A0]+|[ \t\u00A0]+$/g, '');
    var m = /^&H([0-9A-F]+)&?$/i.exec(t);
    if (m) return hexValue(parseInt(m[1], 16), m[1].length);
    m = /^&O([0-7]+)&?$/i.exec(t);
    if (m) return hexValue(parseInt(m[1], 8), m[1].length > 5 ? 5 : 4);
    var sep = decimal === '.' ? '\\.' : '[' + decimal.replace(/[\\\]^-]/g, '\\$&') + ']';
    var re = new RegExp('^([+-]?)[ ]*(\\d*)(?:' + sep + '(\\d*))?(?:[eEdD]([+-]?\\d+))?$');
    m = re.exec(t);
    if (!m || (m[2] === '' && (m[3] === undefined || m[3] === ''))) return null;
    var v = parseFloat((m[2] || '0') + '.' + (m[3] || '0') + (m[4] ? 'e' + m[4] : ''));
    return m[1] === '-' ? -v : v;
  }
  function hexValue(v, digits) {
    if (v <= 0xFFFF && digits <= 4) return v > 0x7FFF ? v - 0x10000 : v;
    return v > 0x7FFFFFFF ? v - 0x100000000 : v;
  }

  function numberText(v, significant) {
    if (v === 0) return '0';
    var text = v.toPrecision(significant);
    var m = /^(-?)(\d+)(?:\.(\d+))?(?:e([+-]\d+))?$/.exec(text);
    var sign = m[1], whole = m[2], fraction = (m[3] || '').replace(/0+$/, ''), exp = m[4];
    if (exp !== undefined) {
      var e = parseInt(exp, 10);
      var mantissa = whole + (fraction ? decimal + fraction : '');
      return sign + mantissa + 'E' + (e < 0 ? '-' : '+') + (Math.abs(e) < 10 ? '0' : '') + Math.abs(e);
    }
    return sign + whole + (fraction ? decimal + fraction : '');
  }

  function wholeText(v) { return Number.isInteger(v) && Math.abs(v) < 1e15 ? String(v) : ''; }
  function cstr(x) {
    switch (typeof x) {
      case 'string': return x;
      case 'undefined': return '';
      case 'boolean': return x ? 'True' : 'False';
      case 'number': return wholeText(x) || numberText(x, 15);
    }
    if (x === null) E(94);
    if (x instanceof VbNum) {
      if (x.t === SINGLE) return wholeText(x.v) || numberText(x.v, 7);
      if (x.t === CURRENCY) return wholeText(x.v) || numberText(x.v, 19);
      return wholeText(x.v) || numberText(x.v, 15);
    }
    if (x instanceof VbDate) return dateText(x.v);
    if (x instanceof VbArray) E(13);
    return cstr(defaultValue(x));
  }

  function cbool(x) {
    switch (typeof x) {
      case 'boolean': return x;
      case 'undefined': return false;
      case 'number': return x !== 0;
      case 'string': {
        var t = x.trim().toLowerCase();
        if (t === 'true' || t === '#true#') return true;
        if (t === 'false' || t === '#false#') return false;
        var n = parseNumber(x);
        if (n === null) E(13);
        return n !== 0;
      }
    }
    if (x === null) E(94);
    if (x instanceof VbNum || x instanceof VbDate) return x.v !== 0;
    if (x instanceof VbArray) E(13);
    return cbool(defaultValue(x));
  }

  function toLong(x) {
    var v = bankers(num(x));
    if (!inLong(v)) E(6);
    return v;
  }
  function toInteger(x) {
    var v = bankers(num(x));
    if (!inInteger(v)) E(6);
    return v;
  }
  function notNull(x) { if (x === null) E(94); return x; }

  // The subtype a numeric operation works in: the wider operand's (Byte, Integer, Long, Single,
  // Double); a string is a Double; Empty an Integer; a Boolean an Integer.
  function rank(x) {
    var t = vt(x);
    switch (t) {
      case 0: case BOOLEAN: case INTEGER: return INTEGER;
      case BYTE: return BYTE;
      case LONG: return LONG;
      case SINGLE: return SINGLE;
      case CURRENCY: return CURRENCY;
      case DATE: return DATE;
      default: return DOUBLE;
    }
  }
  var order = {};
  order[BYTE] = 1; order[INTEGER] = 2; order[LONG] = 3; order[SINGLE] = 4; order[CURRENCY] = 5; order[DOUBLE] = 6;
  order[DATE] = 7;
  function wider(a, b) {
    var ra = rank(a), rb = rank(b);
    if (ra === BYTE && rb === BYTE) return BYTE;
    if (ra === BYTE) ra = INTEGER;
    if (rb === BYTE) rb = INTEGER;
    if ((ra === CURRENCY && (rb === SINGLE || rb === DOUBLE)) || (rb === CURRENCY && (ra === SINGLE || ra === DOUBLE)))
      return DOUBLE;
    return order[ra] >= order[rb] ? ra : rb;
  }
  function operands(a, b) { return [prim(a), prim(b)]; }

  function add(a, b) {
    var o = operands(a, b); a = o[0]; b = o[1];
    if (a === null || b === null) return null;
    if (typeof a === 'string' && (typeof b === 'string' || b === undefined)) return a + (b || '');
    if (a === undefined && typeof b === 'string') return b;
    return mk(num(a) + num(b), wider(a, b));
  }
  function sub(a, b) {
    var o = operands(a, b); a = o[0]; b = o[1];
    if (a === null || b === null) return null;
    var t = wider(a, b);
    if (a instanceof VbDate && b instanceof VbDate) t = DOUBLE;
    return mk(num(a) - num(b), t);
  }
  function mul(a, b) {
    var o = operands(a, b); a = o[0]; b = o[1];
    if (a === null || b === null) return null;
    var t = wider(a, b);
    return mk(num(a) * num(b), t === DATE ? DOUBLE : t);
  }
  function div(a, b) {
    var o = operands(a, b); a = o[0]; b = o[1];
    if (a === null || b === null) return null;
    var x = num(a), y = num(b);
    if (y === 0) E(x === 0 ? 6 : 11);
    return mk(x / y, rank(a) === SINGLE && rank(b) === SINGLE ? SINGLE : DOUBLE);
  }
  function integerType(a, b) {
    var ra = rank(a), rb = rank(b);
    return (ra === INTEGER || ra === BYTE) && (rb === INTEGER || rb === BYTE) ? (ra === BYTE && rb === BYTE ? BYTE : INTEGER) : LONG;
  }
  function idiv(a, b) {
    var o = operands(a, b); a = o[0]; b = o[1];
    if (a === null || b === null) return null;
    var x = toLong(a), y = toLong(b);
    if (y === 0) E(11);
    return mk(Math.trunc(x / y), integerType(a, b));
  }
  function mod(a, b) {
    var o = operands(a, b); a = o[0]; b = o[1];
    if (a === null || b === null) return null;
    var x = toLong(a), y = toLong(b);
    if (y === 0) E(11);
    return mk(x % y, integerType(a, b));
  }
  function pow(a, b) {
    var o = operands(a, b); a = o[0]; b = o[1];
    if (a === null || b === null) return null;
    var x = num(a), y = num(b);
    if (x < 0 && !Number.isInteger(y)) E(5);
    if (x === 0 && y < 0) E(5);
    return mk(Math.pow(x, y), DOUBLE);
  }
  function cat(a, b) {
    if (a === NOTHING || b === NOTHING) E(91);
    a = prim(a); b = prim(b);
    if (a === null && b === null) return null;
    return (a === null ? '' : cstr(a)) + (b === null ? '' : cstr(b));
  }
  function neg(a) {
    a = prim(a);
    if (a === null) return null;
    if (a === undefined) return 0;
    var t = rank(a);
    if (t === BYTE) t = INTEGER;
    return mk(-num(a), typeof a === 'string' ? DOUBLE : t);
  }

  // The logical operators: Booleans give a Boolean, numbers their bits (an Integer when both fit
  // one, else a Long); Null as VBScript's tables say.
  function logicalOperand(x) {
    x = prim(x);
    if (typeof x === 'string') {
      var t = x.trim().toLowerCase();
      if (t === 'true' || t === '#true#') return true;
      if (t === 'false' || t === '#false#') return false;
      return mk(toLong(x), LONG);
    }
    return x;
  }
  function bits(a, b, f) {
    if (typeof a === 'boolean' && typeof b === 'boolean') return f(a ? -1 : 0, b ? -1 : 0) !== 0;
    var t = integerType(typeof a === 'boolean' ? 0 : a, typeof b === 'boolean' ? 0 : b);
    if (t === BYTE) t = INTEGER;
    return mk(f(toLong(a), toLong(b)), t);
  }
  function isTrue(x) { return x === true || (x !== null && typeof x !== 'boolean' && num(x) === -1); }
  function isFalse(x) { return x === false || (x !== null && typeof x !== 'boolean' && num(x) === 0); }
  function and(a, b) {
    a = logicalOperand(a); b = logicalOperand(b);
    if (a === null || b === null) {
      var other = a === null ? b : a;
      if (other !== null && isFalse(other)) return other === false ? false : 0;
      return null;
    }
    return bits(a, b, function (x, y) { return x & y; });
  }
  function or(a, b) {
    a = logicalOperand(a); b = logicalOperand(b);
    if (a === null || b === null) {
      var other = a === null ? b : a;
      if (other !== null && isTrue(other)) return other === true ? true : -1;
      return null;
    }
    return bits(a, b, function (x, y) { return x | y; });
  }
  function xor(a, b) {
    a = logicalOperand(a); b = logicalOperand(b);
    if (a === null || b === null) return null;
    return bits(a, b, function (x, y) { return x ^ y; });
  }
  function eqv(a, b) {
    a = logicalOperand(a); b = logicalOperand(b);
    if (a === null || b === null) return null;
    return bits(a, b, function (x, y) { return ~(x ^ y); });
  }
  function imp(a, b) {
    a = logicalOperand(a); b = logicalOperand(b);
    if (a === null) return b !== null && isTrue(b) ? (b === true ? true : -1) : null;
    if (b === null) return isFalse(a) ? (a === false ? true : -1) : null;
    return bits(a, b, function (x, y) { return ~x | y; });
  }
  function not(a) {
    a = logicalOperand(a);
    if (a === null) return null;
    if (typeof a === 'boolean') return !a;
    var t = rank(a) === BYTE || rank(a) === INTEGER ? INTEGER : LONG;
    return mk(~toLong(a), t);
  }

  // Comparisons: -1, 0, 1, or null when either side is Null. hard: 1 when the left is a literal,
  // 2 the right: a literal makes the other side take its type; two values of no literal compare
  // numbers below strings.
  function compare(a, b, hard) {
    a = prim(a); b = prim(b);
    if (a === null || b === null) return null;
    var sa = typeof a === 'string', sb = typeof b === 'string';
    if (sa && sb) return a < b ? -1 : a > b ? 1 : 0;
    if (a === undefined && sb) return '' < b ? -1 : 0;
    if (b === undefined && sa) return a > '' ? 1 : 0;
    if (sa || sb) {
      var hardA = hard & 1, hardB = hard & 2;
      if ((hardA && hardB) || (sa ? hardB : hardA)) {
        // The string as a number; one that is none stays above the numbers.
        var x = sa ? parseNumber(a) : num(a), y = sb ? parseNumber(b) : num(b);
        if (x === null) return 1;
        if (y === null) return -1;
        return x < y ? -1 : x > y ? 1 : 0;
      }
      if (sa ? hardA : hardB) {
        var p = cstr(a), q = cstr(b);
        return p < q ? -1 : p > q ? 1 : 0;
      }
      return sa ? 1 : -1;
    }
    var m = num(a), n = num(b);
    return m < n ? -1 : m > n ? 1 : 0;
  }
  function nullOr(c, f) { return c === null ? null : f(c); }

  function is(a, b) {
    if (a === null) a = NOTHING;
    if (b === null) b = NOTHING;
    if (!isObject(a) && a !== NOTHING) E(424);
    if (!isObject(b) && b !== NOTHING) E(424);
    return a === b;
  }

  // ---- dates -------------------------------------------------------------------------------
  // A date is days since 30 December 1899, the time of day its fraction.
  var DAY = 86400000, EPOCH = Date.UTC(1899, 11, 30);
  function fromParts(y, m, d, hh, mm, ss) {
    if (y >= 0 && y < 30) y += 2000;
    else if (y >= 30 && y < 100) y += 1900;
    var when = new Date(Date.UTC(2000, 0, 1));
    when.setUTCFullYear(y, m - 1, d);
    var days = Math.round((when.getTime() - EPOCH) / DAY);
    var time = ((hh || 0) * 3600 + (mm || 0) * 60 + (ss || 0)) / 86400;
    return days >= 0 ? days + time : days - time;
  }
  function parts(v) {
    var days = Math.floor(v), fraction = Math.abs(v - (v < 0 ? Math.ceil(v) : days));
    if (v < 0) days = Math.ceil(v);
    var when = new Date(EPOCH + days * DAY);
    var seconds = Math.round(fraction * 86400);
    if (seconds >= 86400) seconds = 86399;
    return {y: when.getUTCFullYear(), m: when.getUTCMonth() + 1, d: when.getUTCDate(), w: when.getUTCDay() + 1,
            hh: Math.floor(seconds / 3600), mm: Math.floor(seconds / 60) % 60, ss: seconds % 60};
  }
  function two(n) { return (n < 10 ? '0' : '') + n; }
  function dateOnlyText(p) { return two(p.d) + '.' + two(p.m) + '.' + p.y; }
  function timeText(p) { return p.hh + ':' + two(p.mm) + ':' + two(p.ss); }
  function dateText(v) {
    var p = parts(v), whole = Math.trunc(v) === v;
    if (Math.trunc(v) === 0 && !whole) return timeText(p);
    return dateOnlyText(p) + (whole ? '' : ' ' + timeText(p));
  }
  function validDate(y, m, d) { return m >= 1 && m <= 12 && d >= 1 && d <= 31 && y >= 100 && y <= 9999; }
  // A date as the reader's settings write it (dd.mm.yyyy), or in the forms VBScript also read
  // (yyyy-mm-dd, mm/dd/yyyy), with a time (h:mm[:ss] [AM|PM]); or null.
  function parseDate(s, american) {
    var t = String(s).trim(), date = null, rest = t, m;
    if ((m = /^(\d{1,2})\.(\d{1,2})\.(\d{2,4})\s*/.exec(t)) && !american) date = [+m[3], +m[2], +m[1]];
    else if ((m = /^(\d{4})-(\d{1,2})-(\d{1,2})\s*/.exec(t))) date = [+m[1], +m[2], +m[3]];
    else if ((m = /^(\d{1,2})\/(\d{1,2})\/(\d{2,4})\s*/.exec(t))) date = [+m[3], +m[1], +m[2]];
    if (m && date) rest = t.slice(m[0].length);
    var time = null;
    if ((m = /^(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*(AM|PM|A|P)?$/i.exec(rest))) {
      var h = +m[1];
      if (m[4] && /^p/i.test(m[4]) && h < 12) h += 12;
      if (m[4] && /^a/i.test(m[4]) && h === 12) h = 0;
      if (h > 23 || +m[2] > 59 || +(m[3] || 0) > 59) return null;
      time = [h, +m[2], +(m[3] || 0)];
    } else if (rest !== '') {
      return null;
    }
    if (!date && !time) return null;
    if (date) {
      if (date[0] < 100) date[0] += date[0] < 30 ? 2000 : 1900;
      if (!validDate(date[0], date[1], date[2])) return null;
      var back = parts(fromParts(date[0], date[1], date[2]));
      if (back.d !== date[2]) return null;
    }
    var v = date ? fromParts(date[0], date[1], date[2]) : 0;
    if (time) v += (v < 0 ? -1 : 1) * (time[0] * 3600 + time[1] * 60 + time[2]) / 86400;
    return v;
  }
  function cdate(x) {
    x = prim(x);
    if (x instanceof VbDate) return x;
    if (x === null) E(94);
    if (typeof x === 'string') {
      var v = parseDate(x, false);
      if (v === null) {
        var n = parseNumber(x);
        if (n === null) E(13);
        v = n;
      }
      return new VbDate(v);
    }
    return new VbDate(num(x));
  }
  function now() {
    var d = new Date();
    return fromParts(d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), d.getMinutes(), d.getSeconds());
  }
  function intervalOf(s) {
    var t = cstr(notNull(s)).toLowerCase();
    if (['yyyy', 'q', 'm', 'y', 'd', 'w', 'ww', 'h', 'n', 's'].indexOf(t) < 0) E(5);
    return t;
  }
  function dateAdd(interval, n, d) {
    var i = intervalOf(interval), k = Math.trunc(num(notNull(n))), v = cdate(d).v, p = parts(v);
    var time = v - Math.trunc(v);
    function months(count) {
      var total = p.y * 12 + (p.m - 1) + count, y = Math.floor(total / 12), m = total % 12 + 1;
      var last = parts(fromParts(y, m + 1, 1) - 1).d;
      return fromParts(y, m, Math.min(p.d, last)) + time;
    }
    switch (i) {
      case 'yyyy': return new VbDate(months(12 * k));
      case 'q': return new VbDate(months(3 * k));
      case 'm': return new VbDate(months(k));
      case 'y': case 'd': case 'w': return new VbDate(v + k);
      case 'ww': return new VbDate(v + 7 * k);
      case 'h': return new VbDate(v + k / 24);
      case 'n': return new VbDate(v + k / 1440);
      default: return new VbDate(v + k / 86400);
    }
  }
  function dateDiff(interval, d1, d2, firstDay) {
    var i = intervalOf(interval), a = cdate(d1).v, b = cdate(d2).v, p = parts(a), q = parts(b);
    var first = firstDay === undefined || num(firstDay) === 0 ? 1 : num(firstDay);
    switch (i) {
      case 'yyyy': return mk(q.y - p.y, LONG);
      case 'q': return mk((q.y * 4 + Math.floor((q.m - 1) / 3)) - (p.y * 4 + Math.floor((p.m - 1) / 3)), LONG);
      case 'm': return mk((q.y * 12 + q.m) - (p.y * 12 + p.m), LONG);
      case 'y': case 'd': return mk(Math.floor(b) - Math.floor(a), LONG);
      case 'w': return mk(Math.trunc((Math.floor(b) - Math.floor(a)) / 7), LONG);
      case 'ww': {
        var start = Math.floor(a) - ((p.w - first + 7) % 7), end = Math.floor(b) - ((q.w - first + 7) % 7);
        return mk(Math.round((end - start) / 7), LONG);
      }
      case 'h': return mk(Math.floor(b * 24 + 1e-9) - Math.floor(a * 24 + 1e-9), LONG);
      case 'n': return mk(Math.floor(b * 1440 + 1e-9) - Math.floor(a * 1440 + 1e-9), LONG);
      default: return mk(Math.round(b * 86400) - Math.round(a * 86400), LONG);
    }
  }
  function datePart(interval, d, firstDay) {
    var i = intervalOf(interval), v = cdate(d).v, p = parts(v);
    var first = firstDay === undefined || num(firstDay) === 0 ? 1 : num(firstDay);
    switch (i) {
      case 'yyyy': return p.y;
      case 'q': return Math.floor((p.m - 1) / 3) + 1;
      case 'm': return p.m;
      case 'y': return Math.floor(v) - Math.floor(fromParts(p.y, 1, 1)) + 1;
      case 'd': return p.d;
      case 'w': return (p.w - first + 7) % 7 + 1;
      case 'ww': {
        var jan1 = parts(fromParts(p.y, 1, 1)), offsetDays = (jan1.w - first + 7) % 7;
        return Math.floor((Math.floor(v) - Math.floor(fromParts(p.y, 1, 1)) + offsetDays) / 7) + 1;
      }
      case 'h': return p.hh;
      case 'n': return p.mm;
      default: return p.ss;
    }
  }
  var monthNames = ['\u042f\u043d\u0432\u0430\u0440\u044c', '\u0424\u0435\u0432\u0440\u0430\u043b\u044c',
    '\u041c\u0430\u0440\u0442', '\u0410\u043f\u0440\u0435\u043b\u044c', '\u041c\u0430\u0439', '\u0418\u044e\u043d\u044c',
    '\u0418\u044e\u043b\u044c', '\u0410\u0432\u0433\u0443\u0441\u0442', '\u0421\u0435\u043d\u0442\u044f\u0431\u0440\u044c',
    '\u041e\u043a\u0442\u044f\u0431\u0440\u044c', '\u041d\u043e\u044f\u0431\u0440\u044c', '\u0414\u0435\u043a\u0430\u0431\u0440\u044c'];
  var monthsOf = ['\u044f\u043d\u0432\u0430\u0440\u044f', '\u0444\u0435\u0432\u0440\u0430\u043b\u044f', '\u043c\u0430\u0440\u0442\u0430',
    '\u0430\u043f\u0440\u0435\u043b\u044f', '\u043c\u0430\u044f', '\u0438\u044e\u043d\u044f', '\u0438\u044e\u043b\u044f',
    '\u0430\u0432\u0433\u0443\u0441\u0442\u0430', '\u0441\u0435\u043d\u0442\u044f\u0431\u0440\u044f', '\u043e\u043a\u0442\u044f\u0431\u0440\u044f',
    '\u043d\u043e\u044f\u0431\u0440\u044f', '\u0434\u0435\u043a\u0430\u0431\u0440\u044f'];
  var dayNames = ['\u0432\u043e\u0441\u043a\u0440\u0435\u0441\u0435\u043d\u044c\u0435', '\u043f\u043e\u043d\u0435\u0434\u0435\u043b\u044c\u043d\u0438\u043a',
    '\u0432\u0442\u043e\u0440\u043d\u0438\u043a', '\u0441\u0440\u0435\u0434\u0430', '\u0447\u0435\u0442\u0432\u0435\u0440\u0433',
    '\u043f\u044f\u0442\u043d\u0438\u0446\u0430', '\u0441\u0443\u0431\u0431\u043e\u0442\u0430'];
  var dayShort = ['\u0412\u0441', '\u041f\u043d', '\u0412\u0442', '\u0421\u0440', '\u0427\u0442', '\u041f\u0442', '\u0421\u0431'];

  // ---- Windows-1251, the reader's code page, for Chr and Asc ----------------------------------
  var cp1251 = '\u0402\u0403\u201A\u0453\u201E\u2026\u2020\u2021\u20AC\u2030\u0409\u2039\u040A\u040C\u040B\u040F' +
      '\u0452\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u0098\u2122\u0459\u203A\u045A\u045C\u045B\u045F' +
      '\u00A0\u040E\u045E\u0408\u00A4\u0490\u00A6\u00A7\u0401\u00A9\u0404\u00AB\u00AC\u00AD\u00AE\u0407' +
      '\u00B0\u00B1\u0406\u0456\u0491\u00B5\u00B6\u00B7\u0451\u2116\u0454\u00BB\u0458\u0405\u0455\u0457';
  function chr(code) {
    if (code < 0 || code > 255) E(5);
    if (code < 0x80) return String.fromCharCode(code);
    if (code < 0xC0) return cp1251.charAt(code - 0x80);
    return String.fromCharCode(0x410 + code - 0xC0);
  }
  function asc(ch) {
    var c = ch.charCodeAt(0);
    if (c < 0x80) return c;
    if (c >= 0x410 && c <= 0x44F) return c - 0x410 + 0xC0;
    var at = cp1251.indexOf(ch.charAt(0));
    return at < 0 ? 63 : at + 0x80;
  }

  // ---- Err ---------------------------------------------------------------------------------
  var err = {number: mk(0, LONG), description: '', source: '', helpfile: '', helpcontext: 0};
  function errorText(number) {
    var table = texts.errors || {};
    return table[number] !== undefined ? table[number] : (table[0] || '');
  }
  Object.defineProperty(err, 'clear', {value: function () {
    err.number = mk(0, LONG); err.description = ''; err.source = ''; err.helpfile = ''; err.helpcontext = 0;
  }});
  Object.defineProperty(err, 'raise', {value: function (number, source, description) {
    if (arguments.length < 1) E(450, 'Raise');
    var n = toLong(number);
    throw new VbError(n, null, description !== undefined && description !== null ? cstr(description) : undefined,
                      source);
  }});
  function setErr(e) {
    err.number = mk(e.number, LONG);
    err.description = e.description !== undefined ? e.description : errorText(e.number);
    err.source = texts.runtime || 'Microsoft VBScript';
  }

  // ---- the built-ins -----------------------------------------------------------------------
  function arity(args, min, max, name) {
    if (args.length < min || args.length > max) E(450, name);
  }
  function nullable(f) {
    return function (x) { return x === null ? null : f.apply(null, arguments); };
  }
  function text(x) { return cstr(prim(x)); }
  function typedMath(name, f) {
    return function (x) {
      arity(arguments, 1, 1, name);
      x = prim(x);
      if (x === null) return null;
      return mk(f(num(x)), DOUBLE);
    };
  }
  function sameType(name, f) {
    return function (x) {
      arity(arguments, 1, 1, name);
      x = prim(x);
      if (x === null) return null;
      var t = typeof x === 'string' ? DOUBLE : rank(x);
      if (x instanceof VbDate) return new VbDate(f(x.v));
      return mk(f(num(x)), t === BYTE ? BYTE : t);
    };
  }
  function strArg(x) { return cstr(prim(x)); }
  function compareMode(x) { return x === undefined ? 0 : toLong(x); }
  function folded(s, mode) { return mode === 1 ? s.toLowerCase() : s; }

  var rndSeed = 0x50000, rndLast = 0;
  function rndNext() {
    rndSeed = (Math.imul(rndSeed, 0x43FD43FD) + 0xC39EC3) & 0xFFFFFF;
    return rndSeed / 16777216;
  }

  var b = {
    abs: function (x) {
      arity(arguments, 1, 1, 'Abs');
      x = prim(x);
      if (x === null) return null;
      if (x === undefined) return 0;
      return mk(Math.abs(num(x)), typeof x === 'string' ? DOUBLE : rank(x));
    },
    array: function () { var a = new VbArray([arguments.length - 1]); for (var i = 0; i < arguments.length; i++) a.data[i] = copy(arguments[i]); return a; },
    asc: function (s) {
      arity(arguments, 1, 1, 'Asc');
      var t = strArg(notNull(s));
      if (t === '') E(5);
      return asc(t);
    },
    ascw: function (s) {
      arity(arguments, 1, 1, 'AscW');
      var t = strArg(notNull(s));
      if (t === '') E(5);
      var c = t.charCodeAt(0);
      return c > 32767 ? c - 65536 : c;
    },
    atn: typedMath('Atn', Math.atan),
    cos: typedMath('Cos', Math.cos),
    sin: typedMath('Sin', Math.sin),
    tan: typedMath('Tan', Math.tan),
    exp: typedMath('Exp', Math.exp),
    log: typedMath('Log', function (v) { if (v <= 0) E(5); return Math.log(v); }),
    sqr: typedMath('Sqr', function (v) { if (v < 0) E(5); return Math.sqrt(v); }),
    cbool: function (x) { arity(arguments, 1, 1, 'CBool'); return cbool(prim(notNull(x))); },
    cbyte: function (x) {
      arity(arguments, 1, 1, 'CByte');
      var v = bankers(num(prim(notNull(x))));
      if (v < 0 || v > 255) E(6);
      return new VbNum(v, BYTE);
    },
    ccur: function (x) { arity(arguments, 1, 1, 'CCur'); return mk(num(prim(notNull(x))), CURRENCY); },
    cdate: function (x) { arity(arguments, 1, 1, 'CDate'); return cdate(notNull(x)); },
    cdbl: function (x) { arity(arguments, 1, 1, 'CDbl'); return mk(num(prim(notNull(x))), DOUBLE); },
    cint: function (x) { arity(arguments, 1, 1, 'CInt'); return toInteger(prim(notNull(x))); },
    clng: function (x) { arity(arguments, 1, 1, 'CLng'); return mk(toLong(prim(notNull(x))), LONG); },
    csng: function (x) { arity(arguments, 1, 1, 'CSng'); return mk(num(prim(notNull(x))), SINGLE); },
    cstr: function (x) { arity(arguments, 1, 1, 'CStr'); return cstr(prim(notNull(x))); },
    chr: function (n) { arity(arguments, 1, 1, 'Chr'); return chr(toLong(notNull(n))); },
    chrw: function (n) {
      arity(arguments, 1, 1, 'ChrW');
      var c = toLong(notNull(n));
      if (c < -32768 || c > 65535) E(5);
      return String.fromCharCode(c & 0xFFFF);
    },
    createobject: function (progId) {
      arity(arguments, 1, 2, 'CreateObject');
      var name = strArg(notNull(progId));
      if (typeof window.ActiveXObject !== 'function') E(429, name);
      try { return new window.ActiveXObject(name); } catch (x) { throw new VbError(429, name); }
    },
    date: function () { arity(arguments, 0, 0, 'Date'); return new VbDate(Math.floor(now())); },
    time: function () { arity(arguments, 0, 0, 'Time'); var v = now(); return new VbDate(v - Math.floor(v)); },
    now: function () { arity(arguments, 0, 0, 'Now'); return new VbDate(now()); },
    timer: function () {
      arity(arguments, 0, 0, 'Timer');
      var d = new Date();
      return mk(d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000, SINGLE);
    },
    dateadd: function (i, n, d) { arity(arguments, 3, 3, 'DateAdd'); return dateAdd(i, n, d); },
    datediff: function (i, d1, d2, f) {
      arity(arguments, 3, 5, 'DateDiff');
      if (d1 === null || d2 === null) return null;
      return dateDiff(i, d1, d2, f);
    },
    datepart: function (i, d, f) {
      arity(arguments, 2, 4, 'DatePart');
      if (d === null) return null;
      return datePart(i, d, f);
    },
    dateserial: function (y, m, d) {
      arity(arguments, 3, 3, 'DateSerial');
      var yy = toInteger(notNull(y)), mm = toInteger(notNull(m)), dd = toInteger(notNull(d));
      if (yy >= 0 && yy < 100) yy += yy < 30 ? 2000 : 1900;
      var total = yy * 12 + (mm - 1);
      var base = fromParts(Math.floor(total / 12), ((total % 12) + 12) % 12 + 1, 1);
      return new VbDate(base + dd - 1);
    },
    datevalue: function (s) {
      arity(arguments, 1, 1, 'DateValue');
      var v = cdate(notNull(s)).v;
      return new VbDate(Math.trunc(v));
    },
    timevalue: function (s) {
      arity(arguments, 1, 1, 'TimeValue');
      var v = cdate(notNull(s)).v;
      return new VbDate(Math.abs(v - Math.trunc(v)));
    },
    timeserial: function (h, m, s) {
      arity(arguments, 3, 3, 'TimeSerial');
      var seconds = toInteger(notNull(h)) * 3600 + toInteger(notNull(m)) * 60 + toInteger(notNull(s));
      var days = seconds / 86400;
      return new VbDate(days < 0 ? -days : days);
    },
    day: nullable(function (d) { return parts(cdate(d).v).d; }),
    month: nullable(function (d) { return parts(cdate(d).v).m; }),
    year: nullable(function (d) { return parts(cdate(d).v).y; }),
    hour: nullable(function (d) { return parts(cdate(d).v).hh; }),
    minute: nullable(function (d) { return parts(cdate(d).v).mm; }),
    second: nullable(function (d) { return parts(cdate(d).v).ss; }),
    weekday: function (d, first) {
      arity(arguments, 1, 2, 'Weekday');
      if (d === null) return null;
      var f = first === undefined || num(first) === 0 ? 1 : toLong(first);
      return (parts(cdate(d).v).w - f + 7) % 7 + 1;
    },
    monthname: function (m, abbreviated) {
      arity(arguments, 1, 2, 'MonthName');
      var k = toLong(notNull(m));
      if (k < 1 || k > 12) E(5);
      var name = monthNames[k - 1];
      return abbreviated !== undefined && cbool(abbreviated) ? name.slice(0, 3).toLowerCase() : name;
    },
    weekdayname: function (d, abbreviated, first) {
      arity(arguments, 1, 3, 'WeekdayName');
      var k = toLong(notNull(d)), f = first === undefined || num(first) === 0 ? 1 : toLong(first);
      if (k < 1 || k > 7) E(5);
      var at = (k - 1 + f - 1) % 7;
      return abbreviated !== undefined && cbool(abbreviated) ? dayShort[at] : dayNames[at];
    },
    escape: function (s) { arity(arguments, 1, 1, 'Escape'); return s === null ? null : escape(strArg(s)); },
    unescape: function (s) { arity(arguments, 1, 1, 'Unescape'); return s === null ? null : unescape(strArg(s)); },
    filter: function (list, match, include, mode) {
      arity(arguments, 2, 4, 'Filter');
      if (!(list instanceof VbArray) || !list.ub || list.ub.length !== 1) E(13);
      var m = strArg(notNull(match)), keep = include === undefined ? true : cbool(include), c = compareMode(mode);
      var out = list.data.filter(function (x) { return (folded(cstr(notNull(x)), c).indexOf(folded(m, c)) >= 0) === keep; })
          .map(function (x) { return cstr(x); });
      var a = new VbArray([out.length - 1]);
      a.data = out;
      return a;
    },
    fix: sameType('Fix', Math.trunc),
    int: sameType('Int', Math.floor),
    formatnumber: function (x, digits, leading, parens, group) {
      arity(arguments, 1, 5, 'FormatNumber');
      return formatNumber(x, digits, leading, parens, group, false);
    },
    formatpercent: function (x, digits, leading, parens, group) {
      arity(arguments, 1, 5, 'FormatPercent');
      return formatNumber(x, digits, leading, parens, group, true);
    },
    formatdatetime: function (d, format) {
      arity(arguments, 1, 2, 'FormatDateTime');
      if (d === null) return null;
      var v = cdate(d).v, p = parts(v), f = format === undefined ? 0 : toLong(format);
      switch (f) {
        case 0: return dateText(v);
        case 1: return p.d + ' ' + monthsOf[p.m - 1] + ' ' + p.y + ' \u0433.';
        case 2: return dateOnlyText(p);
        case 3: return timeText(p);
        case 4: return two(p.hh) + ':' + two(p.mm);
        default: E(5);
      }
    },
    getlocale: function () { return mk(1049, LONG); },
    getref: function (name) {
      arity(arguments, 1, 1, 'GetRef');
      var id = strArg(notNull(name)).toLowerCase().replace(/[^a-z0-9_]/g, '$');
      if (!page.p[id]) E(5);
      return procedureForJs(id);
    },
    hex: function (x) { arity(arguments, 1, 1, 'Hex'); return radix(x, 16); },
    oct: function (x) { arity(arguments, 1, 1, 'Oct'); return radix(x, 8); },
    inputbox: function (prompt, title, value) {
      arity(arguments, 1, 7, 'InputBox');
      var answer = window.prompt(cstr(prim(notNull(prompt))), value === undefined ? '' : cstr(prim(value)));
      return answer === null || answer === undefined ? '' : String(answer);
    },
    instr: function (a1, a2, a3, a4) {
      arity(arguments, 2, 4, 'InStr');
      var start = 1, s1 = a1, s2 = a2, mode = 0;
      if (arguments.length >= 3) {
        start = toLong(notNull(a1));
        s1 = a2;
        s2 = a3;
        mode = compareMode(a4);
        if (start < 1) E(5);
      }
      if (s1 === null || s2 === null) return null;
      var t1 = folded(strArg(s1), mode), t2 = folded(strArg(s2), mode);
      if (t1 === '' || start > t1.length) return mk(0, LONG);
      if (t2 === '') return mk(start, LONG);
      return mk(t1.indexOf(t2, start - 1) + 1, LONG);
    },
    instrrev: function (s1, s2, start, mode) {
      arity(arguments, 2, 4, 'InStrRev');
      if (s1 === null || s2 === null) return null;
      var t1 = folded(strArg(s1), compareMode(mode)), t2 = folded(strArg(s2), compareMode(mode));
      var from = start === undefined ? -1 : toLong(notNull(start));
      if (from === 0 || from < -1) E(5);
      if (t1 === '') return mk(0, LONG);
      if (from === -1) from = t1.length;
      if (from > t1.length) return mk(0, LONG);
      if (t2 === '') return mk(from, LONG);
      var last = from - t2.length;
      return mk(last < 0 ? 0 : t1.lastIndexOf(t2, last) + 1, LONG);
    },
    isarray: function (x) { arity(arguments, 1, 1, 'IsArray'); return x instanceof VbArray; },
    isdate: function (x) {
      arity(arguments, 1, 1, 'IsDate');
      if (x instanceof VbDate) return true;
      x = prim(x);
      return typeof x === 'string' && parseDate(x, false) !== null;
    },
    isempty: function (x) { arity(arguments, 1, 1, 'IsEmpty'); return x === undefined; },
    isnull: function (x) { arity(arguments, 1, 1, 'IsNull'); return x === null; },
    isnumeric: function (x) {
      arity(arguments, 1, 1, 'IsNumeric');
      x = prim(x);
      if (x === null) return false;
      if (x instanceof VbDate) return false;
      if (typeof x === 'string') return parseNumber(x) !== null;
      return !(x instanceof VbArray);
    },
    isobject: function (x) { arity(arguments, 1, 1, 'IsObject'); return isObject(x) || x === NOTHING; },
    join: function (list, delimiter) {
      arity(arguments, 1, 2, 'Join');
      if (!(list instanceof VbArray) || !list.ub || list.ub.length !== 1) E(13);
      var d = delimiter === undefined ? ' ' : strArg(notNull(delimiter));
      return list.data.map(function (x) { return x === null ? '' : cstr(prim(x)); }).join(d);
    },
    lbound: function (list, dimension) {
      arity(arguments, 1, 2, 'LBound');
      bound(list, dimension);
      return 0;
    },
    ubound: function (list, dimension) {
      arity(arguments, 1, 2, 'UBound');
      return mk(bound(list, dimension), LONG);
    },
    lcase: function (s) { arity(arguments, 1, 1, 'LCase'); return s === null ? null : strArg(s).toLowerCase(); },
    ucase: function (s) { arity(arguments, 1, 1, 'UCase'); return s === null ? null : strArg(s).toUpperCase(); },
    left: function (s, n) {
      arity(arguments, 2, 2, 'Left');
      var k = toLong(notNull(n));
      if (k < 0) E(5);
      return s === null ? null : strArg(s).slice(0, k);
    },
    right: function (s, n) {
      arity(arguments, 2, 2, 'Right');
      var k = toLong(notNull(n));
      if (k < 0) E(5);
      if (s === null) return null;
      var t = strArg(s);
      return k >= t.length ? t : t.slice(t.length - k);
    },
    mid: function (s, start, length) {
      arity(arguments, 2, 3, 'Mid');
      var from = toLong(notNull(start));
      if (from < 1) E(5);
      var count = length === undefined ? -1 : toLong(notNull(length));
      if (count < 0 && length !== undefined) E(5);
      if (s === null) return null;
      var t = strArg(s);
      if (from > t.length) return '';
      return length === undefined ? t.slice(from - 1) : t.substr(from - 1, count);
    },
    len: function (x) {
      arity(arguments, 1, 1, 'Len');
      x = prim(x);
      return x === null ? null : mk(cstr(x).length, LONG);
    },
    ltrim: function (s) { arity(arguments, 1, 1, 'LTrim'); return s === null ? null : strArg(s).replace(/^ +/, ''); },
    rtrim: function (s) { arity(arguments, 1, 1, 'RTrim'); return s === null ? null : strArg(s).replace(/ +$/, ''); },
    trim: function (s) { arity(arguments, 1, 1, 'Trim'); return s === null ? null : strArg(s).replace(/^ +| +$/g, ''); },
    msgbox: function (prompt, buttons) {
      arity(arguments, 1, 5, 'MsgBox');
      var message = cstr(prim(notNull(prompt)));
      var kind = buttons === undefined ? 0 : toLong(buttons) & 7;
      if (kind === 0) {
        window.alert(message);
        return 1;
      }
      var ok = !!window.confirm(message);
      switch (kind) {
        case 1: return ok ? 1 : 2;
        case 2: return ok ? 4 : 3;
        case 3: return ok ? 6 : 2;
        case 4: return ok ? 6 : 7;
        default: return ok ? 4 : 2;
      }
    },
    randomize: function (seed) {
      arity(arguments, 0, 1, 'Randomize');
      var v = seed === undefined ? b.timer().v : num(prim(seed));
      var view = new DataView(new ArrayBuffer(8));
      view.setFloat64(0, v);
      var high = view.getUint32(0);
      rndSeed = (rndSeed & 0xFF) | ((((high & 0xFFFF) ^ (high >>> 16)) << 8) & 0xFFFF00);
    },
    rnd: function (n) {
      arity(arguments, 0, 1, 'Rnd');
      var v = n === undefined ? 1 : num(prim(notNull(n)));
      if (v === 0) return mk(rndLast, SINGLE);
      if (v < 0) {
        var view = new DataView(new ArrayBuffer(4));
        view.setFloat32(0, v);
        var bitsOf = view.getUint32(0);
        rndSeed = (bitsOf + (bitsOf >>> 24)) & 0xFFFFFF;
      }
      rndLast = rndNext();
      return mk(rndLast, SINGLE);
    },
    replace: function (s, find, replacement, start, count, mode) {
      arity(arguments, 3, 6, 'Replace');
      if (s === null) return null;
      var t = strArg(s), f = strArg(notNull(find)), r = strArg(notNull(replacement));
      var from = start === undefined ? 1 : toLong(notNull(start)), limit = count === undefined ? -1 : toLong(notNull(count));
      if (from < 1 || limit < -1) E(5);
      var c = compareMode(mode);
      t = t.slice(from - 1);
      if (f === '' || limit === 0) return t;
      var out = '', at = 0, done = 0, hay = folded(t, c), needle = folded(f, c);
      while (limit < 0 || done < limit) {
        var found = hay.indexOf(needle, at);
        if (found < 0) break;
        out += t.slice(at, found) + r;
        at = found + f.length;
        done++;
      }
      return out + t.slice(at);
    },
    rgb: function (r, g, bl) {
      arity(arguments, 3, 3, 'RGB');
      var c = [r, g, bl].map(function (x) {
        var v = toLong(notNull(x));
        if (v < 0) E(5);
        return v > 255 ? 255 : v;
      });
      return mk(c[0] + c[1] * 256 + c[2] * 65536, LONG);
    },
    round: function (x, digits) {
      arity(arguments, 1, 2, 'Round');
      x = prim(x);
      if (x === null) return null;
      var n = digits === undefined ? 0 : toLong(notNull(digits));
      if (n < 0) E(5);
      var t = typeof x === 'string' || x === undefined ? (x === undefined ? INTEGER : DOUBLE) : rank(x);
      var scale = Math.pow(10, n), v = num(x);
      var rounded = n === 0 ? bankers(v) : bankers(v * scale) / scale;
      return mk(rounded, t === BYTE ? BYTE : t);
    },
    scriptengine: function () { return 'VBScript'; },
    scriptenginemajorversion: function () { return 5; },
    scriptengineminorversion: function () { return 6; },
    scriptenginebuildversion: function () { return 8827; },
    sgn: function (x) {
      arity(arguments, 1, 1, 'Sgn');
      x = prim(x);
      if (x === null) return null;
      var v = num(x);
      return v > 0 ? 1 : v < 0 ? -1 : 0;
    },
    space: function (n) {
      arity(arguments, 1, 1, 'Space');
      var k = toLong(notNull(n));
      if (k < 0) E(5);
      return ' '.repeat(k);
    },
    split: function (s, delimiter, count, mode) {
      arity(arguments, 1, 4, 'Split');
      if (s === null) return null;
      var t = strArg(s), d = delimiter === undefined ? ' ' : strArg(notNull(delimiter));
      var limit = count === undefined ? -1 : toLong(notNull(count)), c = compareMode(mode);
      if (limit < -1) E(5);
      var pieces = [];
      if (t !== '' && limit !== 0) {
        if (d === '') {
          pieces = [t];
        } else {
          var hay = folded(t, c), needle = folded(d, c), at = 0;
          while (limit < 0 || pieces.length < limit - 1) {
            var found = hay.indexOf(needle, at);
            if (found < 0) break;
            pieces.push(t.slice(at, found));
            at = found + d.length;
          }
          pieces.push(t.slice(at));
        }
      }
      var a = new VbArray([pieces.length - 1]);
      a.data = pieces;
      return a;
    },
    strcomp: function (s1, s2, mode) {
      arity(arguments, 2, 3, 'StrComp');
      if (s1 === null || s2 === null) return null;
      var c = compareMode(mode), a = folded(strArg(s1), c), bb = folded(strArg(s2), c);
      return a < bb ? -1 : a > bb ? 1 : 0;
    },
    string: function (n, ch) {
      arity(arguments, 2, 2, 'String');
      var k = toLong(notNull(n));
      if (k < 0) E(5);
      if (ch === null) return null;
      ch = prim(ch);
      var c;
      if (typeof ch === 'string') {
        if (ch === '') E(5);
        c = ch.charAt(0);
      } else {
        c = chr(((toLong(ch) % 256) + 256) % 256);
      }
      return c.repeat(k);
    },
    strreverse: function (s) { arity(arguments, 1, 1, 'StrReverse'); return strArg(notNull(s)).split('').reverse().join(''); },
    typename: function (x) {
      arity(arguments, 1, 1, 'TypeName');
      return typeName(x);
    },
    vartype: function (x) {
      arity(arguments, 1, 1, 'VarType');
      if (x instanceof VbObject && !x.$c.def.d) return OBJECT;
      if (isObject(x) && x !== NOTHING) {
        var d = defaultValue(x);
        return d === '[object]' ? OBJECT : vt(d);
      }
      return vt(x);
    },
  };

  function typeName(x) {
    switch (vt(x)) {
      case 0: return 'Empty';
      case 1: return 'Null';
      case INTEGER: return 'Integer';
      case LONG: return 'Long';
      case SINGLE: return 'Single';
      case DOUBLE: return 'Double';
      case CURRENCY: return 'Currency';
      case DATE: return 'Date';
      case STRING: return 'String';
      case BOOLEAN: return 'Boolean';
      case BYTE: return 'Byte';
      case 8204: return 'Variant()';
    }
    if (x === NOTHING) return 'Nothing';
    if (x === err) return 'ErrObject';
    if (x === window) return 'HTMLWindow2';
    if (x instanceof VbObject) return x.$c.name;
    if (x && x.$typeName) return x.$typeName;
    var name = x && x.constructor && x.constructor.name;
    if (!name || name === 'Object' || name === 'Function') return 'JScriptTypeInfo';
    return name;
  }

  function bound(list, dimension) {
    if (!(list instanceof VbArray)) E(13);
    if (!list.ub) E(9);
    var d = dimension === undefined ? 1 : toLong(dimension);
    if (d < 1 || d > list.ub.length) E(9);
    return list.ub[d - 1];
  }

  function radix(x, base) {
    x = prim(x);
    if (x === null) return null;
    var t = rank(x), v = toLong(x);
    if (v < 0) v += (t === INTEGER || t === BYTE) && v >= -32768 ? 0x10000 : 0x100000000;
    return v.toString(base).toUpperCase();
  }

  function formatNumber(x, digits, leading, parens, group, percent) {
    x = prim(x);
    if (x === null) return null;
    var v = num(x) * (percent ? 100 : 1);
    var n = digits === undefined || num(digits) === -1 ? 2 : toLong(digits);
    var lead = leading === undefined || num(leading) === -2 ? true : cbool(leading);
    var useParens = parens === undefined || num(parens) === -2 ? false : cbool(parens);
    var useGroups = group === undefined || num(group) === -2 ? true : cbool(group);
    var rounded = Math.abs(bankersAt(v, n));
    var fixed = rounded.toFixed(n), dot = fixed.indexOf('.');
    var whole = dot < 0 ? fixed : fixed.slice(0, dot), fraction = dot < 0 ? '' : fixed.slice(dot + 1);
    if (useGroups) whole = whole.replace(/\B(?=(\d{3})+(?!\d))/g, '\u00A0');
    if (whole === '0' && !lead && fraction) whole = '';
    var body = whole + (fraction ? decimal + fraction : '') + (percent ? '%' : '');
    if (v < 0 && rounded !== 0) return useParens ? '(' + body + ')' : '-' + body;
    return body;
  }
  function bankersAt(v, n) { var s = Math.pow(10, n); return bankers(v * s) / s; }

  // ---- arrays ------------------------------------------------------------------------------
  function bounds(list) {
    return list.map(function (x) {
      var v = toLong(notNull(x));
      if (v < -1) E(9);
      return v;
    });
  }
  function redim(old, list, preserve) {
    if (old instanceof VbArray && old.fixed) E(10);
    var a = new VbArray(bounds(list), false);
    if (preserve && old instanceof VbArray && old.ub) {
      if (old.ub.length !== a.ub.length) E(9);
      for (var d = 0; d < a.ub.length - 1; d++) if (old.ub[d] !== a.ub[d]) E(9);
      var inner = 1;
      for (var k = 0; k < a.ub.length - 1; k++) inner *= a.ub[k] + 1;
      var keep = Math.min(old.data.length, a.data.length);
      for (var i = 0; i < keep; i++) a.data[i] = old.data[i];
      void inner;
    }
    return a;
  }
  function erase(cell) {
    var a = cell.v;
    if (!(a instanceof VbArray)) E(13);
    if (a.fixed) for (var i = 0; i < a.data.length; i++) a.data[i] = undefined;
    else cell.v = new VbArray(null, false);
  }
  function each(x) {
    if (x instanceof VbArray) return a2(x);
    x = x === null ? E(94) : x;
    if (!isObject(x) || x === NOTHING) E(451);
    if (typeof x.length === 'number') {
      var out = [];
      for (var i = 0; i < x.length; i++) out.push(fromJs(typeof x.item === 'function' ? x.item(i) : x[i]));
      return out;
    }
    if (typeof x[Symbol.iterator] === 'function') return Array.from(x, fromJs);
    E(451);
  }
  function a2(a) { return a.ub ? a.data.slice() : []; }

  // ---- the page ----------------------------------------------------------------------------
  var page = {v: Object.create(null), p: Object.create(null), h: [], k: Object.create(null)};
  var R = {
    Nothing: NOTHING, b: b, err: err, l: 0,
    c: function (v) { return {v: v}; },
    D: function (v) { return mk(v, DOUBLE); },
    cp: copy,
    let: function (x) {
      if (x instanceof VbArray) return copy(x);
      if (x === NOTHING) E(91);
      // A function (GetRef's) has no default value: it is the handler a property is given.
      return isObject(x) && typeof x !== 'function' ? defaultValue(x) : x;
    },
    set: function (x) {
      if (x === null) return NOTHING;
      if (!isObject(x) && x !== NOTHING) E(424);
      if (x instanceof VbObject) x.$refs++;
      return x;
    },
    t: function (x) { x = prim(x); return x === null ? false : cbool(x); },
    tq: function (f, resume) {
      try { return R.t(f()); } catch (e) { R.trap(e, resume); return true; }
    },
    trap: function (e, resume) {
      if (!resume) throw e;
      setErr(hostError(e));
    },
    sel: function (x) { return prim(x); },
    add: add, sub: sub, mul: mul, div: div, idiv: idiv, mod: mod, pow: pow, cat: cat, neg: neg,
    pos: function (x) { return x; },
    not: not, and: and, or: or, xor: xor, eqv: eqv, imp: imp, is: is,
    eq: function (a, b2, h) { return nullOr(compare(a, b2, h), function (c) { return c === 0; }); },
    ne: function (a, b2, h) { return nullOr(compare(a, b2, h), function (c) { return c !== 0; }); },
    lt: function (a, b2, h) { return nullOr(compare(a, b2, h), function (c) { return c < 0; }); },
    gt: function (a, b2, h) { return nullOr(compare(a, b2, h), function (c) { return c > 0; }); },
    le: function (a, b2, h) { return nullOr(compare(a, b2, h), function (c) { return c <= 0; }); },
    ge: function (a, b2, h) { return nullOr(compare(a, b2, h), function (c) { return c >= 0; }); },
    dateLiteral: function (s) {
      var v = parseDate(s, true);
      if (v === null) E(13);
      return new VbDate(v);
    },
    g: get, m: call, s: put, i: index, si: setIndex,
    sm: function (o, name, args, value, set) {
      members(o, name);
      if (o instanceof VbObject) objPut(o, name, args, value, set, false);
      else setIndex(get(o, name), args, value);
    },
    om: function (o, name, refs) { return objGet(o, name, refs, true); },
    os: function (o, name, args, value, set) { objPut(o, name, args, set ? R.set(value) : R.let(value), set, true); },
    st: setCell,
    cls: function (G, id, spelled, def) { page.k[id] = {name: spelled, def: def}; },
    ex: execute, exg: execute, ev: evaluate,
    dl: function (L, id, value) { if (!Object.prototype.hasOwnProperty.call(L, id)) L[id] = {v: value}; },
    dg: function (G, id, spelled, value) {
      if (G.v[id]) return;
      G.v[id] = {v: value};
      exposeVariable(G, id, spelled);
    },
    hr: hostRef,
    er: function (cell, args) {
      var a = cell.v;
      if (!(a instanceof VbArray)) return {v: index(a, args)};
      var at = offset(a, args);
      return {get v() { return a.data[at]; }, set v(x) { a.data[at] = x; }};
    },
    h: host, hx: hostDeclared, hs: hostSet, hc: hostCall,
    fa: function (list) { return new VbArray(list, true); },
    da: function () { return new VbArray(null, false); },
    redim: redim, erase: erase, each: each,
    forFrom: function (x) { x = prim(x); return typeof x === 'string' ? mk(num(x), DOUBLE) : (notNull(x), x === undefined ? 0 : x); },
    forTo: function (x) { x = prim(notNull(x)); return typeof x === 'string' ? mk(num(x), DOUBLE) : x; },
    forOn: function (v, to, step) { return num(step) >= 0 ? num(v) <= num(to) : num(v) >= num(to); },
    np: function (name) { E(13, name); },
    argc: function (name) { E(450, name); },
    undef: function (name) { E(500, name); },
    illegal: function (name) { E(501, name); },
    illegalCell: function (name) { return {get v() { return E(501, name); }, set v(x) { E(501, name); }}; },
    noWith: function () { E(424); },
    me: function () { E(424); },
    create: create,
    globals: function (G, list) {
      list.forEach(function (entry) {
        if (!G.v[entry[0]]) G.v[entry[0]] = {v: entry[2]};
        exposeVariable(G, entry[0], entry[1]);
      });
    },
    expose: function (G, id, spelled) {
      if (Object.prototype.hasOwnProperty.call(window, spelled) && !exposed[spelled]) return;
      exposed[spelled] = true;
      try {
        Object.defineProperty(window, spelled, {configurable: true, writable: true, value: procedureForJs(id)});
      } catch (x) { /* the name is the page's own */ }
    },
    named: function (G, id, objectName, event) { bindNamed(id, objectName, event); },
  };
  var exposed = Object.create(null);

  function exposeVariable(G, id, spelled) {
    if (spelled in window) return;
    try {
      Object.defineProperty(window, spelled, {configurable: true,
        get: function () { return toJs(G.v[id].v); },
        set: function (x) { G.v[id].v = fromJs(x); }});
    } catch (x) { /* the name is the page's own */ }
  }

  // A procedure as the page's JavaScript calls it: values in, the result out, its error shown.
  function procedureForJs(id) {
    var f = function () {
      var given = Array.prototype.slice.call(arguments);
      // A procedure GetRef gave as an element's handler: IE called it with nothing (the event
      // is window.event); the engine gives the event.
      if (given.length > page.p[id].length && typeof Event === 'function' && given[given.length - 1] instanceof Event)
        given.pop();
      var args = given.map(function (x) { return {v: fromJs(x)}; });
      return entry(function () { return toJs(page.p[id].apply(null, args)); });
    };
    // VBScript's name of the object GetRef gives.
    Object.defineProperty(f, '$typeName', {value: 'Object'});
    return f;
  }

  var reported = false;
  function report(e) {
    var error = hostError(e);
    if (reported) return;
    reported = true;
    var description = error.description !== undefined ? error.description : errorText(error.number);
    var message = (texts.runtime || 'Microsoft VBScript runtime error') + ': ' + description +
        (error.name ? ": '" + error.name + "'" : '') +
        (R.l ? ' (' + String(texts.line || 'line %1').replace('%1', R.l) + ')' : '');
    try { window.alert(message); } catch (x) { /* no box */ }
  }
  // Runs compiled code from an entry (a block, a handler, a call from JavaScript): an error it
  // does not trap ends it, and the reader is told.
  function entry(f) {
    var line = R.l;
    try {
      return f();
    } catch (e) {
      report(e);
      return undefined;
    } finally {
      R.l = line;
    }
  }

  // ---- events ------------------------------------------------------------------------------
  var listened = new WeakMap();
  var fsCommands = Object.create(null);
  function eventOf(name) { return name.replace(/^on/, ''); }
  function targetsOf(name) {
    var lower = name.toLowerCase();
    if (lower === 'window') return [window];
    if (lower === 'document') return typeof document === 'undefined' ? [] : [document];
    return elementsNamed(name);
  }
  function whenParsed(f) {
    if (typeof document === 'undefined') return;
    f();
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', f);
  }
  function listen(target, event, handler) {
    var done = listened.get(target) || {};
    if (done[event + ' ' + handler.key]) return;
    done[event + ' ' + handler.key] = true;
    listened.set(target, done);
    target.addEventListener(eventOf(event), handler);
  }
  function bindNamed(id, objectName, event) {
    if (event === 'fscommand') {
      fsCommands[objectName.toLowerCase()] = function (command, args) {
        entry(function () { page.p[id]({v: fromJs(command)}, {v: fromJs(args)}); });
      };
      return;
    }
    var handler = function (e) {
      var result = entry(function () { return page.p[id](); });
      if (result === false && e && e.preventDefault) e.preventDefault();
    };
    handler.key = 'p' + id;
    whenParsed(function () { targetsOf(objectName).forEach(function (t) { listen(t, event, handler); }); });
  }

  var api = {
    page: function (f) { entry(function () { f(R, page); }); },
    block: function (f) { entry(function () { f(R, page); }); },
    // An event attribute's or a vbscript: address's handler i, for element.
    x: function (element, i) {
      entry(function () { page.h[i](element || window); });
    },
    forEvent: function (target, event, i) {
      if (event === 'fscommand') {
        fsCommands[target.toLowerCase()] = function (command, args) {
          entry(function () { page.h[i](window, fromJs(command), fromJs(args)); });
        };
        return;
      }
      var handler = function (e) {
        var args = (e && e.detail && e.detail.pubshellArgs) || [];
        entry(function () { page.h[i].apply(null, [this].concat(args.map(fromJs))); }.bind(e && e.currentTarget));
      };
      handler.key = 'h' + i;
      whenParsed(function () { targetsOf(target).forEach(function (t) { listen(t, event, handler); }); });
    },
    // The handler of a Flash movie's fscommand, when the page's VBScript has one (IE's
    // NAME_FSCommand, by the movie's id or name).
    fsCommand: function (element) {
      var names = [element.id, element.getAttribute && element.getAttribute('name')];
      for (var i = 0; i < names.length; i++) {
        var handler = names[i] && fsCommands[String(names[i]).toLowerCase()];
        if (handler) return handler;
      }
      return null;
    },
    // The page's VBScript is refused: the reader is told, and grading finds the mark.
    refuse: function (construct, line) {
      var what = construct || texts.syntax || 'syntax error';
      var notice = String(texts.refused || '%1, %2').replace('%1', what).replace('%2', line);
      if (typeof document === 'undefined') return;
      document.documentElement.setAttribute('data-pubshell-vbscript-refused', notice);
      var show = function () {
        if (document.getElementById('pubshell-vbscript-notice')) return;
        var box = document.createElement('div');
        box.id = 'pubshell-vbscript-notice';
        box.setAttribute('role', 'alert');
        box.style.cssText = 'display:block;margin:0 0 8px 0;padding:8px 12px;background:#ffffe1;color:#000;' +
            'border:1px solid #a0a0a0;font:14px sans-serif;';
        box.textContent = notice;
        // Above the page's content, in its flow: it hides nothing the reader is to use.
        var parent = document.body || document.documentElement;
        parent.insertBefore(box, parent.firstChild);
      };
      if (document.body) show();
      else document.addEventListener('DOMContentLoaded', show);
    },
  };
  Object.defineProperty(window, '__pubshellVbs', {value: api});
  return api;
})
