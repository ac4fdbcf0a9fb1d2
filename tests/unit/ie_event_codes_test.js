// SPDX-License-Identifier: Apache-2.0
// The IE layer's event values that need no document (browser/scripts/ie-event-codes.js) in
// node, loaded as the shell's loader loads it: the file's text is the function.
//   node tests/unit/ie_event_codes_test.js browser/scripts/ie-event-codes.js
'use strict';
const assert = require('assert');
const fs = require('fs');
const vm = require('vm');

const codes = vm.runInNewContext(fs.readFileSync(process.argv[2], 'utf8'))();
const order = (items) => codes.inTabOrder(items).map((item) => item.name).join(' ');
const cases = [
  // IE's buttons: 1 left, 2 right, 4 middle, only for mousedown, mouseup and mousemove.
  ['left down', () => codes.ieButton('mousedown', 0, 1), 1],
  ['right down', () => codes.ieButton('mousedown', 2, 2), 2],
  ['middle down', () => codes.ieButton('mousedown', 1, 4), 4],
  ['right down with left held', () => codes.ieButton('mousedown', 2, 3), 3],
  ['a synthetic left down, no mask', () => codes.ieButton('mousedown', 0, 0), 1],
  ['left up', () => codes.ieButton('mouseup', 0, 0), 1],
  ['middle up, right still held', () => codes.ieButton('mouseup', 1, 2), 4],
  ['move with left held', () => codes.ieButton('mousemove', 0, 1), 1],
  ['move with none held', () => codes.ieButton('mousemove', 0, 0), 0],
  ['click', () => codes.ieButton('click', 0, 0), 0],
  ['mouseover', () => codes.ieButton('mouseover', 0, 1), 0],
  // The character a virtual key types.
  ['A', () => codes.keyText(65, false, false), 'a'],
  ['A with Shift', () => codes.keyText(65, true, false), 'A'],
  ['A with Caps Lock', () => codes.keyText(65, false, true), 'A'],
  ['A with both', () => codes.keyText(65, true, true), 'a'],
  ['7', () => codes.keyText(55, false, false), '7'],
  ['7 with Shift types no digit', () => codes.keyText(55, true, false), null],
  ['numpad 3', () => codes.keyText(99, false, false), '3'],
  ['space', () => codes.keyText(32, false, false), ' '],
  ['F5 types nothing', () => codes.keyText(116, false, false), null],
  // fireEvent's bubbling.
  ['click bubbles', () => codes.bubbles('click'), true],
  ['keypress bubbles', () => codes.bubbles('keypress'), true],
  ['focus stays', () => codes.bubbles('focus'), false],
  ['propertychange stays', () => codes.bubbles('propertychange'), false],
  ['mouseenter stays', () => codes.bubbles('mouseenter'), false],
  // Tab order: positive indexes first and ascending, then document order; -1 never.
  ['tab order', () => order([{name: 'a', tabIndex: 0, at: 0}, {name: 'b', tabIndex: 2, at: 1},
                             {name: 'c', tabIndex: -1, at: 2}, {name: 'd', tabIndex: 1, at: 3},
                             {name: 'e', tabIndex: 0, at: 4}, {name: 'f', tabIndex: 1, at: 5}]),
   'd f b a e'],
  // Lengths as pixelLeft read them.
  ['px', () => codes.lengthInPixels('12px'), 12],
  ['px, a fraction cut', () => codes.lengthInPixels('12.9px'), 12],
  ['negative', () => codes.lengthInPixels('-3px'), -3],
  ['no unit', () => codes.lengthInPixels('40'), 40],
  ['points', () => codes.lengthInPixels('9pt'), 12],
  ['inches', () => codes.lengthInPixels('1in'), 96],
  ['centimetres', () => codes.lengthInPixels('2.54cm'), 96],
  ['auto', () => codes.lengthInPixels('auto'), 0],
  ['empty', () => codes.lengthInPixels(''), 0],
  ['em must be measured', () => codes.lengthInPixels('2em'), null],
  // posLeft: the number in its unit, and written back in it.
  ['pos of em', () => codes.lengthParts('1.5em').number, 1.5],
  ['pos unit kept', () => codes.lengthInUnit(2.5, '1.5em'), '2.5em'],
  ['pos without a unit before', () => codes.lengthInUnit(7, ''), '7px'],
  ['pos of nothing numeric', () => codes.lengthInUnit('x', '1px'), null],
];
let failed = 0;
for (const [name, run, expected] of cases) {
  try {
    assert.deepStrictEqual(run(), expected);
  } catch (error) {
    failed += 1;
    console.error(`${name}: ${error.message}`);
  }
}
if (failed) process.exit(1);
console.log('ie event codes: as IE 6 gave them');
