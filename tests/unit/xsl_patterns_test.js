// SPDX-License-Identifier: Apache-2.0
// The IE layer's converter of XSL Patterns (browser/scripts/xsl-patterns.js) in node, loaded as
// the shell's loader loads it: the file's text is the function.
//   node tests/unit/xsl_patterns_test.js browser/scripts/xsl-patterns.js
'use strict';
const assert = require('assert');
const fs = require('fs');
const vm = require('vm');

const convert = vm.runInNewContext(fs.readFileSync(process.argv[2], 'utf8'));
const cases = [
  // Indexes count from 0 in XSL Patterns, from 1 in XPath.
  ['question[0]', 'question[1]'],
  ['bank/question[ 12 ]/option', 'bank/question[13]/option'],
  ['question[@id = 2]', 'question[@id = 2]'],
  // Text in quotes is never converted.
  ["option[. = '[0] $eq$ end()']", "option[. = '[0] $eq$ end()']"],
  ['option[. = "it\'s [1]"]', 'option[. = "it\'s [1]"]'],
  // Operators in any case; an unknown one is left as written.
  ['item[@price $ge$ 10 $AND$ @qty $ne$ 0]', 'item[@price >= 10  and  @qty != 0]'],
  ['item[@a $lt$ 1 $or$ @b $ieq$ "x"]', 'item[@a < 1  or  @b = "x"]'],
  ['item[$foo$ 1]', 'item[$foo$ 1]'],
  // $not$ takes what follows, up to $and$, $or$ or its brackets' end, as not()'s argument.
  ['question[$not$ @hidden]', 'question[not( @hidden)]'],
  ['a[$not$ @x $and$ @y]', 'a[not( @x ) and  @y]'],
  ['a[@y $or$ $not$ (@x $and$ @z)]', 'a[@y  or  not( (@x  and  @z))]'],
  ['$not$ a', 'not( a)'],
  ['a[b[$not$ @c] $and$ $not$ d]', 'a[b[not( @c)]  and  not( d)]'],
  // MSXML's own functions.
  ['question[end()]', 'question[last()]'],
  ['question[index() $lt$ 2]', 'question[(position() - 1) < 2]'],
  ['*[nodeName() = "text"]', '*[name() = "text"]'],
  // An unclosed quote runs to the end, as written.
  ['a[@b = "x', 'a[@b = "x'],
  ['', ''],
];
let failed = 0;
for (const [pattern, xpath] of cases) {
  try {
    assert.strictEqual(convert(pattern), xpath);
  } catch (error) {
    failed += 1;
    console.error(`${JSON.stringify(pattern)}: ${error.message}`);
  }
}
if (failed) process.exit(1);
console.log("xsl patterns: converted as MSXML read them");
