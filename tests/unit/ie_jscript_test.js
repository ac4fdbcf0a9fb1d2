// SPDX-License-Identifier: Apache-2.0
// The IE layer's JScript built-ins (browser/scripts/ie-jscript.js) in node, loaded as the
// shell's loader loads it, in a context of their own: getYear as JScript gave it in a document
// written for IE and as the standard does elsewhere, errors' description and number,
// ScriptEngine and Enumerator.
//   node tests/unit/ie_jscript_test.js browser/scripts/ie-jscript.js
'use strict';
const assert = require('assert');
const fs = require('fs');
const vm = require('vm');

const source = fs.readFileSync(process.argv[2], 'utf8');
function install(ieEra) {
  const context = vm.createContext({});
  const state = {writtenForIe: {now: () => ieEra}};
  vm.runInContext('(' + source + ')', context)(state, context);
  return context;
}

const ie = install(true);
// Values made in the other context, compared as plain data.
const run = (code) => {
  const value = vm.runInContext(code, ie);
  return typeof value === 'object' ? JSON.parse(JSON.stringify(value)) : value;
};
assert.deepStrictEqual(run('[2026, 2000, 1999, 1900, 1899, 126].map(function (y) {' +
                           ' var d = new Date(2000, 5, 1); d.setFullYear(y); return d.getYear(); })'),
                       [2026, 2000, 99, 0, 1899, 126]);
assert.ok(Number.isNaN(run('new Date(NaN).getYear()')));
// The page's "31.12." + getYear() of the era.
assert.strictEqual(run('var d = new Date(2026, 11, 31); d.getDate() + "." + (d.getMonth() + 1) + "." + d.getYear()'),
                   '31.12.2026');
const standard = install(false);
assert.strictEqual(vm.runInContext('new Date(2026, 0, 1).getYear()', standard), 126);

// An error's description is its message; its number is JScript's.
assert.deepStrictEqual(run('try { undefinedName; } catch (e) { [e.description, e.number & 0xFFFF] }'),
                       ['undefinedName is not defined', 5009]);
assert.strictEqual(run('try { ({}).nothing(); } catch (e) { e.number & 0xFFFF }'), 438);
assert.strictEqual(run('try { null.x; } catch (e) { e.number & 0xFFFF }'), 5007);
assert.strictEqual(run('new Error("Мой текст").description'), 'Мой текст');
assert.strictEqual(run('new Error("x").number'), 0);
assert.deepStrictEqual(run('var e = new Error("x"); e.number = 5; e.description = "y"; [e.number, e.description, e.message]'),
                       [5, 'y', 'x']);

assert.strictEqual(run('ScriptEngine() + " " + ScriptEngineMajorVersion() + "." + ScriptEngineMinorVersion() + "." + ' +
                       'ScriptEngineBuildVersion()'), 'JScript 5.6.8831');
// Enumerator over an array and over a collection with item().
assert.deepStrictEqual(run('var out = []; for (var e = new Enumerator(["a", "b"]); !e.atEnd(); e.moveNext())' +
                           ' out.push(e.item()); out'), ['a', 'b']);
assert.deepStrictEqual(run('var list = {length: 2, item: function (i) { return "n" + i; }}, out = [];' +
                           ' var e = Enumerator(list); e.moveNext(); out.push(e.item()); e.moveNext(); out.push(e.atEnd());' +
                           ' e.moveFirst(); out.push(e.item()); out'), ['n1', true, 'n0']);
console.log('ie-jscript: all cases pass');
