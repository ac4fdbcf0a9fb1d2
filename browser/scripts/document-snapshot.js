// SPDX-License-Identifier: Apache-2.0
// The shell's world: reads, of a window's document and of its first frame's, the text values of
// each form's "val", "weight" and "tipe", and the number of frames.
//
// A name counts as the page's own form.val (form.weight, form.tipe) counts it: the form's
// named lookup finds the listed controls (button, fieldset, input but image buttons, object,
// output, select, textarea) that the form owns, by name or id. Exactly one such control whose
// value is text is read; several (a radio group) or none count as missing, and other
// elements (a label, an option) never count, even where they report a form. The controls are
// found with one query over the whole document and assigned to their forms through their
// form owner: reaching into each form's own lookup costs this engine about a millisecond per
// form the first time, seconds on a page of many forms. A page whose VBScript the shell's engine
// refused carries the notice the reader saw (browser/scripts/vbscript-runtime.js); it is read too,
// so that grading says so instead of a score.
(function (root) {
  'use strict';
  var names = ['val', 'weight', 'tipe'];
  var listed = {button: 1, fieldset: 1, input: 1, object: 1, output: 1, select: 1, textarea: 1};
  function message(x) { return String(x && x.message ? x.message : x); }
  function forms(readDocument) {
    try {
      var doc = readDocument(), list = doc.forms, n = list.length;
      var index = new Map(), found = [];
      for (var i = 0; i < n; ++i) {
        index.set(list[i], i);
        found.push([[0, null], [0, null], [0, null]]);
      }
      var controls = doc.querySelectorAll(names.map(function (name) {
        return '[name="' + name + '"], [id="' + name + '"]';
      }).join(', '));
      for (var c = 0; c < controls.length; ++c) {
        var e = controls[c];
        if (!listed[e.localName] || (e.localName === 'input' && String(e.type).toLowerCase() === 'image')) continue;
        var owner = e.form, at = owner ? index.get(owner) : undefined;
        if (at === undefined) continue;
        for (var k = 0; k < names.length; ++k) {
          if (e.getAttribute('name') !== names[k] && e.id !== names[k]) continue;
          found[at][k][0] += 1;
          found[at][k][1] = e;
        }
      }
      return {forms: found.map(function (form) {
        return form.map(function (entry) {
          return entry[0] === 1 && typeof entry[1].value === 'string' ? entry[1].value : null;
        });
      }), refused: doc.documentElement ? doc.documentElement.getAttribute('data-pubshell-vbscript-refused') : null};
    } catch (x) { return {error: message(x)}; }
  }
  try {
    var result = {framesLength: root.frames.length, top: forms(function () { return root.document; })};
    if (result.framesLength > 0) result.first = forms(function () { return root.frames[0].document; });
    return result;
  } catch (x) { return {error: message(x)}; }
})
