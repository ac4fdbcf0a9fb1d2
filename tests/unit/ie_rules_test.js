// SPDX-License-Identifier: Apache-2.0
// The IE layer's rules and tables that need no document (browser/scripts/ie-rules.js,
// browser/scripts/ie-detection-tables.js) in node, loaded as the shell's loader loads them: each
// file's text is the function; the tables get the controls and versions of pages/ActiveXControls.h
// as browser/ActiveXConfig.h gives them.
//   node tests/unit/ie_rules_test.js browser/scripts/ie-rules.js browser/scripts/ie-detection-tables.js \
//     pages/ActiveXControls.h
'use strict';
const assert = require('assert');
const fs = require('fs');
const vm = require('vm');

const load = (file, ...args) => vm.runInNewContext(fs.readFileSync(file, 'utf8'), {URL: URL})(...args);
// The header's string constants (R"(...)" or "..."), by name.
const facts = (file) => {
  const text = fs.readFileSync(file, 'utf8'), found = {};
  for (const m of text.matchAll(/std::string_view (k\w+) =\s*(?:R"\((.*?)\)"|"([^"]*)")/gs)) found[m[1]] = m[2] ?? m[3];
  return found;
};
const controls = facts(process.argv[4]);
const activeX = {
  xmlDom: controls.kXmlDomProgIds, xmlHttp: controls.kXmlHttpProgIds, flash: controls.kFlashProgIds,
  mediaPlayer: controls.kMediaPlayerProgIds, flashVersion: controls.kFlashVersion,
  mediaPlayerVersion: controls.kMediaPlayerVersion
};
const rules = load(process.argv[2]);
const tables = load(process.argv[3], activeX);
const page = 'pub://publication/content/part1/page.htm';
const cases = [
  // IE's address rule: Windows' backslashes are slashes, relative to the page.
  ['a backslashed path', () => rules.resolveAddress('..\\media\\film.wmv', page),
   'pub://publication/content/media/film.wmv'],
  ['a plain relative path', () => rules.resolveAddress('next.htm', page), 'pub://publication/content/part1/next.htm'],
  ['from the root', () => rules.resolveAddress('\\index.htm', page), 'pub://publication/index.htm'],
  ['an absolute address stays', () => rules.resolveAddress('http://exit/', page), 'http://exit/'],
  // The dialogs' size features: the one reading of them, for the modal dialog's request too.
  ['both sizes', () => rules.dialogFeatures('dialogWidth:300px; dialogHeight:200px'), 'width=300,height=200'],
  ['any case, = and blanks', () => rules.dialogFeatures('DIALOGWIDTH = 640, dialogheight=480'), 'width=640,height=480'],
  ['em read as its number', () => rules.dialogFeatures('dialogHeight:20em'), 'height=20'],
  ['none', () => rules.dialogFeatures(''), ''],
  ['undefined', () => rules.dialogFeatures(undefined), ''],
  ['zero is none', () => rules.dialogFeatures('dialogWidth:0; dialogHeight:10'), 'height=10'],
  ['too large is none', () => rules.dialogFeatures('dialogWidth:10000; dialogHeight:9999'), 'height=9999'],
  ['a negative size is none', () => rules.dialogFeatures('dialogWidth:-5'), ''],
  ['only the sizes', () => rules.dialogFeatures('center:yes; status:no; resizable:1'), ''],
  ['one size alone', () => rules.featureSize('dialogWidth:300px', 'dialogHeight'), null],
  ['pt read as its number', () => rules.dialogFeatures('dialogWidth:300pt'), 'width=300'],
  ['a word is no size', () => rules.dialogFeatures('dialogWidth:abc'), ''],
  ['the first name with a number', () => rules.dialogFeatures('dialogWidth:abc; dialogWidth:0300px'), 'width=300'],
  ['the least size', () => rules.dialogFeatures('dialogWidth:1'), 'width=1'],
  ['a number past any size is none', () => rules.dialogFeatures('dialogWidth:99999999999'), ''],
  ['tabs, line ends and form feeds are blanks', () => rules.dialogFeatures('dialogWidth\t:\r\n\v\f300'), 'width=300'],
  ['a no-break space is no blank', () => rules.dialogFeatures('dialogWidth:\u00a0300; dialogHeight\u3000:200'), ''],
  ['a digit of another script is none', () => rules.dialogFeatures('dialogWidth:\u0663'), ''],
  // MSXML's white space: four characters, nothing else.
  ['blanks and line ends', () => rules.isWhiteSpace(' \t\r\n'), true],
  ['empty text', () => rules.isWhiteSpace(''), true],
  ['a no-break space is text', () => rules.isWhiteSpace('\u00a0'), false],
  ['a letter', () => rules.isWhiteSpace('  a '), false],
  ['trimmed at both ends', () => rules.trimmed('\r\n  an answer \t'), 'an answer'],
  ['a no-break space is kept', () => rules.trimmed('\u00a0a\u00a0'), '\u00a0a\u00a0'],
  ['xml:space preserve keeps', () => rules.keepsWhiteSpace('preserve', false), true],
  ['xml:space default drops', () => rules.keepsWhiteSpace('default', true), false],
  ['no xml:space inherits', () => rules.keepsWhiteSpace('', true), true],
  // The parser's error text, for parseError.
  ['an error with its place', () => rules.parseErrorPlace('error on line 3 at column 7: Opening and ending tag mismatch\nBelow'),
   {reason: 'Opening and ending tag mismatch', line: 3, column: 7}],
  ['an error without one', () => rules.parseErrorPlace('Document is empty'), {reason: 'Document is empty', line: 0, column: 0}],
  ['selection namespaces', () => rules.selectionNamespaces("xmlns:a='urn:a'  xmlns:b.c=\"urn:b\" xmlns='urn:none'"),
   {a: 'urn:a', 'b.c': 'urn:b'}],
  // An island's text, the order-th <xml> of the page's source.
  ['the second island', () => rules.islandText('<xml id=a><q/></xml><p><XML id="b">\n<bank/>\n</XML >', 1), '\n<bank/>\n'],
  ['an island alone', () => rules.islandText('<xml>x</xml>', 0), 'x'],
  ['no such island', () => rules.islandText('<xml>x</xml>', 1), ''],
  ['an island not closed', () => rules.islandText('<xml>x', 0), ''],
  ['<xmlns> is no island', () => rules.islandText('<xmlns>y</xmlns><xml/>z</xml>', 0), 'z'],
  // What ActiveXObject makes of a progid.
  ['MSXML 3 by its old name', () => tables.controlOf(' Microsoft.XMLDOM '), {kind: 'dom', xpath: false}],
  ['MSXML 3 free-threaded', () => tables.controlOf('Msxml2.FreeThreadedDOMDocument.3.0'), {kind: 'dom', xpath: false}],
  ['MSXML 6 takes XPath', () => tables.controlOf('MSXML2.DOMDocument.6.0'), {kind: 'dom', xpath: true}],
  ['MSXML 4 takes XPath', () => tables.controlOf('Msxml2.DOMDocument.4.0'), {kind: 'dom', xpath: true}],
  ['XMLHTTP', () => tables.controlOf('Microsoft.XMLHTTP'), {kind: 'xmlhttp'}],
  ['server XMLHTTP 6', () => tables.controlOf('Msxml2.ServerXMLHTTP.6.0'), {kind: 'xmlhttp'}],
  ['Flash without a version', () => tables.controlOf('ShockwaveFlash.ShockwaveFlash'), {kind: 'flash'}],
  ['Flash 7', () => tables.controlOf('ShockwaveFlash.ShockwaveFlash.7'), {kind: 'flash'}],
  ['Flash 9 is not there', () => tables.controlOf('ShockwaveFlash.ShockwaveFlash.9'), null],
  ['Media Player 9', () => tables.controlOf('WMPlayer.OCX.7'), {kind: 'media'}],
  ['Media Player 6.4', () => tables.controlOf('MediaPlayer.MediaPlayer.1'), {kind: 'media'}],
  ['an unknown control', () => tables.controlOf('Scripting.FileSystemObject'), null],
  ['MSXML 7 is not there', () => tables.controlOf('Msxml2.DOMDocument.7.0'), null],
  // The versions and plug-ins the detection scripts read.
  ['Flash 8 says so', () => [tables.flashVersion, tables.flashVersionNumber], ['WIN 8,0,22,0', 0x080000]],
  ['Media Player 9 says so', () => tables.mediaVersion, '9.0.0.4503'],
  ['IE 6 on XP', () => [tables.navigator.appName, tables.navigator.userAgent],
   ['Microsoft Internet Explorer', 'Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)']],
  ['the plug-ins by their types', () => tables.plugins.map((p) => p.types.map((t) => t[0]).join(' ')),
   ['application/x-shockwave-flash application/futuresplash',
    'application/x-mplayer2 video/x-ms-wmv audio/x-ms-wma video/x-ms-asf']],
];
let failed = 0;
for (const [name, run, expected] of cases) {
  try {
    assert.deepStrictEqual(JSON.parse(JSON.stringify(run())), expected);
  } catch (error) {
    failed += 1;
    console.log(`FAIL ${name}: ${error.message.split('\n')[0]}`);
  }
}
if (failed) {
  console.log(`${failed} of ${cases.length} failed`);
  process.exit(1);
}
console.log(`PASS: ${cases.length} cases of the IE layer's rules`);
