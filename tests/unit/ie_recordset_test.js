// SPDX-License-Identifier: Apache-2.0
// The IE layer's recordset (browser/scripts/ie-recordset.js) in node, loaded as the shell's
// loader loads it: ADO's members in any case, the cursor's ends, fields by name and index,
// values written back to the records, nested records.
//   node tests/unit/ie_recordset_test.js browser/scripts/ie-recordset.js
'use strict';
const assert = require('assert');
const fs = require('fs');
const vm = require('vm');

const makeRecordset = vm.runInNewContext(fs.readFileSync(process.argv[2], 'utf8'));
function records(rows) {
  return rows.map((row) => ({
    get: (name) => (name in row ? row[name] : ''),
    set: (name, value) => { row[name] = value; },
    sub: (name) => (Array.isArray(row[name]) ? {records: records(row[name]), names: ['$Text']} : null)
  }));
}
const rows = [{n: '1', text: 'Столица Франции?', answer: ''}, {n: '2', text: 'Река?', answer: '', options: [{$Text: 'Дон'}, {$Text: 'Волга'}]}];
const seen = [];
const rs = makeRecordset(records(rows), ['n', 'text', 'answer', 'options'], (what) => seen.push(what));

// A JScript loop over the records, in ADO's spellings and in others.
assert.strictEqual(rs.RecordCount, 2);
assert.strictEqual(rs.recordcount, 2);
assert.strictEqual(rs.BOF, false);
const texts = [];
for (rs.MoveFirst(); !rs.EOF; rs.movenext()) texts.push(rs.Fields('text').Value);
assert.deepStrictEqual(texts, ['Столица Франции?', 'Река?']);
assert.strictEqual(rs.eof, true);
assert.strictEqual(rs.AbsolutePosition, -3);  // adPosEOF
// Past the end, as ADO: no current record, and no further move.
assert.throws(() => rs.MoveNext(), (e) => e.number === -2146825267 && /BOF or EOF/.test(e.description));
assert.throws(() => rs.Fields('text').Value, (e) => e.number === -2146825267);
rs.MoveLast();
assert.strictEqual(rs.AbsolutePosition, 2);
rs.MovePrevious();
rs.MovePrevious();
assert.strictEqual(rs.BOF, true);
assert.throws(() => rs.MovePrevious(), (e) => e.number === -2146825267);
rs.AbsolutePosition = 1;
assert.strictEqual(rs('n').value, '1');  // the default member: Fields

// Fields by index and name, their count and names; an unknown one is ADO's error.
assert.strictEqual(rs.Fields.Count, 4);
assert.strictEqual(rs.fields(1).Name, 'text');
assert.strictEqual(rs.Fields.Item('TEXT').Value, 'Столица Франции?');
assert.throws(() => rs.Fields('nothing'), (e) => e.number === -2146825023);

// A value written goes into the record, and the binding is told.
seen.length = 0;
rs.Fields('answer').Value = 'B';
assert.strictEqual(rows[0].answer, 'B');
assert.deepStrictEqual(seen, ['value']);
rs.MoveNext();
assert.deepStrictEqual(seen, ['value', 'position']);
assert.strictEqual(rs.__pubshellRecord.get('n'), '2');

// A nested field is a recordset of its own records; a clone moves on its own.
const options = rs('options').Value;
assert.strictEqual(options.RecordCount, 2);
options.MoveLast();
assert.strictEqual(options('$Text').Value, 'Волга');
const clone = rs.Clone();
clone.MoveFirst();
assert.strictEqual(clone('n').Value, '1');
assert.strictEqual(rs('n').Value, '2');

// No records: at both ends at once.
const empty = makeRecordset([], ['a'], null);
assert.strictEqual(empty.EOF && empty.BOF, true);
assert.strictEqual(empty.RecordCount, 0);
console.log('ie-recordset: all cases pass');
