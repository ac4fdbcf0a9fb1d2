// SPDX-License-Identifier: Apache-2.0
// The DOM-free parts of the IE layer's style and text modules in node, loaded as the shell's
// loader loads them (each file is one function returning its functions):
//   node tests/unit/ie_style_test.js browser/scripts/ie-text-units.js browser/scripts/ie-css-source.js browser/scripts/ie-htc.js
'use strict';
const assert = require('assert');
const fs = require('fs');
const vm = require('vm');

const load = (file) => vm.runInNewContext(fs.readFileSync(file, 'utf8'))();
const units = load(process.argv[2]);
const css = load(process.argv[3]);
const readHtc = load(process.argv[4]);
let failed = 0;
const check = (name, actual, expected) => {
  try {
    // Through JSON: the files' objects belong to their own context.
    assert.deepStrictEqual(JSON.parse(JSON.stringify(actual)), expected);
  } catch (e) {
    failed++;
    console.error(`${name}: got ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
  }
};

const text = 'Столица Франции - Париж. Река Волга!';
// A word is the word and the spaces after it; moves stop at the text's ends.
check('word forward', units.move(text, 0, 'word', 2), {at: 16, moved: 2});
check('word back', units.move(text, 8, 'word', -1), {at: 0, moved: -1});
check('characters past the end', units.move('abc', 1, 'character', 5), {at: 3, moved: 2});
check('textedit', units.move(text, 5, 'textedit', -1), {at: 0, moved: -1});
check('expand to the word', units.expand(text, 3, 3, 'word'), {start: 0, end: 8});
check('expand to the sentence', units.expand(text, 19, 20, 'sentence'), {start: 0, end: 25});
// findText: case-blind unless flag 4, whole words with flag 2, backwards.
check('find, any case', units.find(text, 'париж', 0, text.length, false, 0), 18);
check('find, case as written', units.find(text, 'ПАРИЖ', 0, text.length, false, 4), -1);
check('find, a part of a word refused', units.find(text, 'Пар', 0, text.length, false, 2), -1);
check('find, whole word', units.find(text, 'волга', 0, text.length, false, 2), 30);
check('find backwards', units.find('ab ab ab', 'ab', 0, 8, true, 0), 6);
check('find within the bounds', units.find(text, 'Волга', 0, 20, false, 0), -1);

// IE's declarations from a sheet's source: comments, @media, @import, strings with ; and ).
const sheet = css.rules('/* x; */ @import url("base.css"); .veil { filter: alpha(opacity=0); color: red }' +
                        ' @media screen { #p { left: expression(f(";)") + 1); behavior: url(a.htc) url(#default#VML) } }');
check('imports', sheet.imports, ['base.css']);
check('rules', sheet.rules.map((r) => [r.selector, r.media, r.declarations.map((d) => d.name)]),
      [['.veil', '', ['filter', 'color']], ['#p', 'screen', ['left', 'behavior']]]);
check('expression', css.expressionOf(sheet.rules[1].declarations[0].value), 'f(";)") + 1');
check('behaviors', css.behaviorUrls(sheet.rules[1].declarations[1].value), ['a.htc', '#default#VML']);
check('IE only', [['filter', 'alpha(opacity=0)'], ['filter', 'blur(2px)'], ['-ms-filter', '"alpha(opacity=50)"'],
                  ['color', 'red'], ['width', 'expression(1)'], ['filter', 'blur(strength=3)'], ['filter', 'invert(1)'],
                  ['filter', 'gray fliph'], ['filter', 'drop-shadow(1px 1px red)'], ['behavior', 'url(a.htc)']]
          .map(([name, value]) => css.isIeOnly({name, value})),
      [true, false, true, false, true, true, false, true, false, true]);
// Filters and what they draw.
const list = css.filters('progid:DXImageTransform.Microsoft.Alpha(Opacity=50) gray blendTrans(duration=0.5)');
check('filters', list.map((f) => [f.name, f.params]),
      [['alpha', {opacity: '50'}], ['gray', {}], ['blendtrans', {duration: '0.5'}]]);
check('standard of alpha, gray, a transition', css.standardOf(list), {opacity: '0.5', filter: 'grayscale(1)'});
check('flips and rotation', css.standardOf(css.filters('fliph progid:DXImageTransform.Microsoft.BasicImage(rotation=1)')),
      {transform: 'scaleX(-1) rotate(90deg)'});
check('gradient', css.standardOf(css.filters(
          "progid:DXImageTransform.Microsoft.gradient(startColorstr='#80FF0000', endColorstr='#FF0000FF', GradientType=1)")),
      {'background-image': 'linear-gradient(to right, rgba(255, 0, 0, 0.502), rgba(0, 0, 255, 1))'});
check('AlphaImageLoader', css.standardOf(css.filters(
          "progid:DXImageTransform.Microsoft.AlphaImageLoader(src='logo.png', sizingMethod='scale')"), (s) => '/p/' + s),
      {'background-image': 'url("/p/logo.png")', 'background-repeat': 'no-repeat', 'background-size': '100% 100%'});
check('disabled', css.standardOf(css.filters('alpha(opacity=0, enabled=false)')), {});
check('written again', css.filterText(css.filters('alpha(opacity=0) progid:DXImageTransform.Microsoft.Fade(duration=1)')),
      'alpha(opacity=0) progid:DXImageTransform.Microsoft.Fade(duration=1)');

// An HTC: any prefix and letter case, attributes quoted or not, JScript only.
const htc = readHtc('<PUBLIC:COMPONENT><public:property NAME=score VALUE="5" GET="getScore"/>' +
                    '<PUBLIC:METHOD NAME="mark"><ATTACH EVENT="onclick" ONEVENT="clicked()" FOR=document />' +
                    '<!-- <PUBLIC:ATTACH EVENT="onload" ONEVENT="x()"/> --></PUBLIC:COMPONENT>' +
                    '<SCRIPT LANGUAGE="JScript">function clicked() {}</SCRIPT><SCRIPT LANGUAGE="VBScript">Sub x\nEnd Sub</SCRIPT>');
check('htc properties', htc.properties, [{name: 'score', value: '5', get: 'getScore'}]);
check('htc methods', htc.methods, [{name: 'mark'}]);
check('htc attaches', htc.attaches, [{event: 'onclick', onevent: 'clicked()', for: 'document'}]);
check('htc scripts', htc.scripts, ['function clicked() {}']);

if (failed) {
  console.error(`${failed} failed`);
  process.exit(1);
}
console.log('ie style parts: all cases pass');
