// SPDX-License-Identifier: Apache-2.0
// What IE's text ranges count in, over plain text and without the DOM: characters, words
// (a word with the spaces after it, as IE's caret moved), sentences, and findText's search.
// Returns the functions; ie-text-range.js applies them to the page's text.
(function () {
  'use strict';
  var wordChar = /[\p{L}\p{N}_]/u;
  var isWord = function (c) { return c !== undefined && wordChar.test(c); };
  var isSpace = function (c) { return c === ' ' || c === '\n' || c === '\t' || c === '\u00a0'; };
  // The start of the next word after i (a word and the spaces behind it are one step).
  function nextWord(text, i) {
    if (i >= text.length) return text.length;
    if (isWord(text[i])) while (i < text.length && isWord(text[i])) ++i;
    else if (!isSpace(text[i])) ++i;
    while (i < text.length && isSpace(text[i])) ++i;
    return i;
  }
  // The start of the word before i.
  function previousWord(text, i) {
    if (i <= 0) return 0;
    while (i > 0 && isSpace(text[i - 1])) --i;
    if (i > 0 && isWord(text[i - 1])) while (i > 0 && isWord(text[i - 1])) --i;
    else if (i > 0) --i;
    return i;
  }
  var sentenceEnd = /[.!?]/;
  function nextSentence(text, i) {
    while (i < text.length && !sentenceEnd.test(text[i])) ++i;
    while (i < text.length && sentenceEnd.test(text[i])) ++i;
    while (i < text.length && isSpace(text[i])) ++i;
    return i;
  }
  function previousSentence(text, i) {
    while (i > 0 && (isSpace(text[i - 1]) || sentenceEnd.test(text[i - 1]))) --i;
    while (i > 0 && !sentenceEnd.test(text[i - 1])) --i;
    while (i < text.length && isSpace(text[i])) ++i;
    return i;
  }
  // Moves position at by count units ('character', 'word', 'sentence', 'textedit') within
  // text; returns {at, moved} (moved: how many units it went, negative backwards).
  function move(text, at, unit, count) {
    unit = String(unit || 'character').toLowerCase();
    count = count === undefined ? 1 : Math.trunc(Number(count)) || 0;
    if (unit === 'textedit') {
      if (count > 0 && at < text.length) return {at: text.length, moved: 1};
      if (count < 0 && at > 0) return {at: 0, moved: -1};
      return {at: at, moved: 0};
    }
    var moved = 0;
    var step = unit === 'word' ? [nextWord, previousWord] : unit === 'sentence' ? [nextSentence, previousSentence] : null;
    while (count > 0 && at < text.length) {
      at = step ? step[0](text, at) : at + 1;
      --count; ++moved;
    }
    while (count < 0 && at > 0) {
      at = step ? step[1](text, at) : at - 1;
      ++count; --moved;
    }
    return {at: at, moved: moved};
  }
  // The unit around [start, end): expand() made partial units whole.
  function expand(text, start, end, unit) {
    unit = String(unit || '').toLowerCase();
    if (unit === 'textedit') return {start: 0, end: text.length};
    if (unit === 'character') return {start: start, end: end > start ? end : Math.min(start + 1, text.length)};
    var before = unit === 'sentence' ? previousSentence : previousWord;
    var after = unit === 'sentence' ? nextSentence : nextWord;
    var s = before(text, Math.min(start + 1, text.length));
    var e = after(text, end > s ? end - 1 : s);
    return {start: Math.min(s, start), end: Math.max(e, end)};
  }
  // findText: the first match of needle in text[from, to) (the last one when backward);
  // flags: 2 whole words only, 4 case as written (IE's flags); -1 when none.
  function find(text, needle, from, to, backward, flags) {
    needle = String(needle);
    if (!needle.length) return -1;
    var matchCase = (flags & 4) !== 0, whole = (flags & 2) !== 0;
    var hay = text.slice(from, to);
    if (!matchCase) {
      hay = hay.toLowerCase();
      needle = needle.toLowerCase();
    }
    var at = backward ? hay.lastIndexOf(needle) : hay.indexOf(needle);
    while (at >= 0) {
      var s = from + at, e = s + needle.length;
      if (!whole || (!isWord(text[s - 1]) && !isWord(text[e]))) return s;
      at = backward ? (at > 0 ? hay.lastIndexOf(needle, at - 1) : -1) : hay.indexOf(needle, at + 1);
    }
    return -1;
  }
  return {move: move, expand: expand, find: find, nextWord: nextWord, previousWord: previousWord};
})
