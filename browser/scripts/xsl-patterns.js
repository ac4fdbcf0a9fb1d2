// SPDX-License-Identifier: Apache-2.0
// XSL Patterns, MSXML 3's default selection language, in XPath, for the IE layer's selectNodes
// and selectSingleNode: the same paths, but indexes that count from 0, $op$ operators and a few
// functions of its own. The function is the converter itself: a text in, a text out.
(function (pattern) {
  'use strict';
  var operators = {
    eq: '=', ieq: '=', ne: '!=', ine: '!=', lt: '<', ilt: '<', le: '<=', ile: '<=', gt: '>', igt: '>',
    ge: '>=', ige: '>=', and: ' and ', or: ' or ', all: '', any: ''
  };
  var functions = [[/^end\(\)/, 'last()'], [/^index\(\)/, '(position() - 1)'], [/^nodeName\(\)/, 'name()']];
  var out = '', text = String(pattern), depth = 0;
  // $not$ negates what follows up to the next $and$ or $or$ or the end of its brackets; XPath's
  // not() takes it in parentheses, closed there. The depths of the ones still open:
  var negations = [];
  var closeNegations = function () {
    while (negations.length && negations[negations.length - 1] === depth) {
      out += ')';
      negations.pop();
    }
  };
  for (var i = 0; i < text.length;) {
    var c = text[i];
    if (c === '"' || c === "'") {
      var end = text.indexOf(c, i + 1);
      end = end < 0 ? text.length : end + 1;
      out += text.slice(i, end);
      i = end;
      continue;
    }
    var rest = text.slice(i), m, word;
    if ((m = /^\$(\w+)\$/.exec(rest)) && ((word = m[1].toLowerCase()) in operators || word === 'not')) {
      if (word === 'not') {
        out += 'not(';
        negations.push(depth);
      } else {
        if (word === 'and' || word === 'or') closeNegations();
        out += operators[word];
      }
    } else if ((m = /^\[\s*(\d+)\s*\]/.exec(rest))) {
      out += '[' + (Number(m[1]) + 1) + ']';
    } else if ((m = functions.find(function (f) { return f[0].test(rest); }))) {
      out += m[1];
      m = m[0].exec(rest);
    } else {
      m = [c];
      if (c === '[' || c === '(') ++depth;
      if (c === ']' || c === ')') {
        closeNegations();
        --depth;
      }
      out += c;
    }
    i += m[0].length;
  }
  return out + ')'.repeat(negations.length);
})
