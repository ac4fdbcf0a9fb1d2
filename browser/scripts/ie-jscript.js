// SPDX-License-Identifier: Apache-2.0
// The pages' world, after ie-era.js: JScript 5.6's own built-ins, which IE's pages called.
// - Date's getYear(): JScript gave the full year outside 1900-1999 (2026, where the standard
//   gives 126 and a page showed "31.12.126"); in a document written for IE (ie-era.js), the
//   standard one elsewhere.
// - An error's description and number (catch (e) { alert(e.description) }).
// - ScriptEngine() and its versions, which pages asked to tell JScript from other engines; and
//   Enumerator, which walked a collection (new Enumerator(nodes); !e.atEnd(); e.moveNext()).
// Needs no DOM: tests/unit/ie_jscript_test.js runs it in node.
(function (ie, global) {
  'use strict';
  if (!ie || ie.jscript) return;
  ie.jscript = true;
  var era = function () { return !!(ie.writtenForIe && ie.writtenForIe.now()); };
  var define = function (target, name, value) {
    if (!(name in target)) Object.defineProperty(target, name, {value: value, configurable: true, writable: true});
  };

  var standardYear = Date.prototype.getYear;
  if (typeof standardYear === 'function')
    Object.defineProperty(Date.prototype, 'getYear', {
      value: function getYear() {
        if (!era()) return standardYear.call(this);
        var year = this.getFullYear();
        return year >= 1900 && year <= 1999 ? year - 1900 : year;
      },
      configurable: true, writable: true
    });

  // JScript's numbers for the engine's errors: 0x800A0000 and the error's code, as JScript
  // read them (negative).
  var codes = {ReferenceError: 5009, SyntaxError: 1002, RangeError: 5029, URIError: 5035, EvalError: 5005};
  function numberOf(error) {
    var name = error && error.name;
    if (name === 'TypeError') return -2146828288 + (/\.[\w$]+ is not a function/.test(String(error.message)) ? 438 : 5007);
    return Object.prototype.hasOwnProperty.call(codes, name) ? -2146828288 + codes[name] : 0;
  }
  var own = function (target, name, value) {
    Object.defineProperty(target, name, {value: value, configurable: true, writable: true, enumerable: false});
  };
  if (!('description' in Error.prototype))
    Object.defineProperty(Error.prototype, 'description', {
      get: function () { return this.message; },
      set: function (value) { own(this, 'description', value); },
      configurable: true
    });
  if (!('number' in Error.prototype))
    Object.defineProperty(Error.prototype, 'number', {
      get: function () { return numberOf(this); },
      set: function (value) { own(this, 'number', value); },
      configurable: true
    });

  define(global, 'ScriptEngine', function ScriptEngine() { return 'JScript'; });
  define(global, 'ScriptEngineMajorVersion', function ScriptEngineMajorVersion() { return 5; });
  define(global, 'ScriptEngineMinorVersion', function ScriptEngineMinorVersion() { return 6; });
  define(global, 'ScriptEngineBuildVersion', function ScriptEngineBuildVersion() { return 8831; });
  // Enumerator over anything with a length and items (a collection, an array, a node list).
  function Enumerator(collection) {
    if (!(this instanceof Enumerator)) return new Enumerator(collection);
    var at = 0, list = collection === undefined || collection === null ? [] : collection;
    var item = function (i) {
      if (typeof list.item === 'function') return list.item(i);
      return list[i];
    };
    var count = function () { return typeof list.length === 'number' ? list.length : 0; };
    this.atEnd = function () { return at >= count(); };
    this.item = function () { return at < count() ? item(at) : undefined; };
    this.moveFirst = function () { at = 0; };
    this.moveNext = function () { if (at < count()) ++at; };
  }
  define(global, 'Enumerator', Enumerator);
})
