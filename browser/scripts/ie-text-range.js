// SPDX-License-Identifier: Apache-2.0
// IE's text ranges and its selection object over the engine's Range and Selection:
// document.selection (createRange, type, empty, clear), body.createTextRange(), and the
// ranges of text fields (input.createTextRange(), a selection inside a textarea), with
// findText, moveStart/moveEnd, compareEndPoints... A range counts in the page's text as the
// reader sees it: white space collapsed, a line break between blocks.
// ie: the layer's shared state; units: ie-text-units.js's functions.
(function (ie, units) {
  'use strict';
  if (!ie || ie.textRanges) return;
  ie.textRanges = true;
  var define = function (proto, name, value) {
    if (proto && !(name in proto)) Object.defineProperty(proto, name, {value: value, configurable: true, writable: true});
  };
  var getter = function (proto, name, get) {
    if (proto && !(name in proto)) Object.defineProperty(proto, name, {get: get, configurable: true});
  };
  var invalid = function () {
    var error = new Error('Invalid argument.');
    error.number = -2147024809;
    error.description = error.message;
    return error;
  };

  // ---- The page's text: each character with the place before it in the DOM.
  var skipped = /^(script|style|head|title|noscript|template|textarea|select|object|embed|iframe|xml)$/i;
  var blocks = /^(p|div|br|li|ul|ol|dl|dt|dd|table|tr|td|th|caption|tbody|thead|tfoot|h[1-6]|blockquote|pre|form|hr|center|address|fieldset|legend|body|option)$/i;
  function textOf(root) {
    var chars = [], nodes = [], offsets = [], last = null, lastOffset = 0;
    var push = function (c, node, offset) { chars.push(c); nodes.push(node); offsets.push(offset); };
    // A line break between blocks, at the DOM point between them.
    var separate = function (parent, offset) {
      if (!chars.length) return;
      var end = chars.length - 1;
      if (chars[end] === '\n') return;
      if (chars[end] === ' ') { chars.pop(); nodes.pop(); offsets.pop(); }
      push('\n', parent, offset);
    };
    var walk = function (node) {
      for (var child = node.firstChild; child; child = child.nextSibling) {
        if (child.nodeType === 3) {
          var data = child.data, pre = /^(pre|textarea)$/i.test(child.parentNode.localName || '');
          for (var i = 0; i < data.length; ++i) {
            var c = data[i];
            if (!pre && (c === ' ' || c === '\n' || c === '\r' || c === '\t')) {
              if (!chars.length || chars[chars.length - 1] === ' ' || chars[chars.length - 1] === '\n') continue;
              c = ' ';
            }
            push(c, child, i);
          }
          if (data.length) { last = child; lastOffset = data.length; }
        } else if (child.nodeType === 1) {
          var name = child.localName;
          if (skipped.test(name)) continue;
          var block = blocks.test(name), at = block ? Array.prototype.indexOf.call(node.childNodes, child) : 0;
          if (block) separate(node, at);
          walk(child);
          if (block) separate(node, at + 1);
        }
      }
    };
    walk(root);
    return {text: chars.join(''), nodes: nodes, offsets: offsets, last: last, lastOffset: lastOffset, root: root};
  }
  var doc = function (node) { return node.ownerDocument || node; };
  // The DOM point before character i (for a start) or after character i - 1 (for an end).
  function pointAt(model, i, isEnd) {
    var n = model.text.length;
    if (isEnd && i > 0 && i <= n && model.nodes[i - 1].nodeType === 3) {
      var node = model.nodes[i - 1];
      return [node, Math.min(model.offsets[i - 1] + 1, node.data.length)];
    }
    if (i < n) return [model.nodes[i], model.offsets[i]];
    if (model.last) return [model.last, model.lastOffset];
    return [model.root, model.root.childNodes.length];
  }
  // The index of a DOM point in the text: the first character at or after it.
  function indexOf(model, node, offset) {
    var probe = doc(model.root).createRange(), lo = 0, hi = model.text.length;
    try { probe.setStart(node, offset); } catch (x) { return 0; }
    while (lo < hi) {
      var mid = (lo + hi) >> 1;
      // comparePoint: -1 when the character's place is before the point.
      if (probe.comparePoint(model.nodes[mid], model.offsets[mid]) < 0) lo = mid + 1;
      else hi = mid;
    }
    return lo;
  }
  var ieText = function (text) { return text.replace(/\n/g, '\r\n'); };
  var plain = function (text) { return String(text).replace(/\r\n?/g, '\n'); };

  // ---- A text range: over a part of a document (range, a live Range), or over the value
  // of a text field (field, with start and end indexes into its value).
  function TextRange(root, range, field) {
    this._root = root;
    this._range = range;
    this._field = field || null;
    this._start = 0;
    this._end = field ? field.value.length : 0;
  }
  var isField = function (element) {
    return !!element && (element.localName === 'textarea' ||
        (element.localName === 'input' && /^(text|password|search|url|tel|email|)$/i.test(element.type)));
  };
  function domRange(root, range) { return new TextRange(root, range, null); }
  function fieldRange(field, start, end) {
    var made = new TextRange(field, null, field);
    made._start = start;
    made._end = end;
    return made;
  }
  function wholeOf(element) {
    if (isField(element)) return fieldRange(element, 0, element.value.length);
    var range = doc(element).createRange();
    range.selectNodeContents(element);
    return domRange(doc(element).body || element, range);
  }
  var proto = TextRange.prototype;
  // The range as indexes into its text: {model, start, end} (a field's value is its text).
  proto._span = function () {
    if (this._field) {
      var length = this._field.value.length;
      this._start = Math.min(this._start, length);
      this._end = Math.min(Math.max(this._end, this._start), length);
      return {text: this._field.value, start: this._start, end: this._end};
    }
    var model = textOf(this._root);
    var start = indexOf(model, this._range.startContainer, this._range.startOffset);
    var end = this._range.collapsed ? start : indexOf(model, this._range.endContainer, this._range.endOffset);
    return {model: model, text: model.text, start: start, end: Math.max(start, end)};
  };
  proto._set = function (span, start, end) {
    if (end < start) end = start;
    if (this._field) {
      this._start = start;
      this._end = end;
      return;
    }
    var s = pointAt(span.model, start, false), e = start === end ? s : pointAt(span.model, end, true);
    this._range.setStart(s[0], s[1]);
    this._range.setEnd(e[0], e[1]);
  };
  Object.defineProperty(proto, 'text', {
    get: function () {
      if (this._field) {
        var span = this._span();
        return span.text.slice(span.start, span.end);
      }
      var whole = this._span();
      return ieText(whole.text.slice(whole.start, whole.end));
    },
    set: function (value) {
      value = value === null || value === undefined ? '' : String(value);
      if (this._field) {
        var span = this._span(), text = plain(value);
        this._field.value = span.text.slice(0, span.start) + text + span.text.slice(span.end);
        this._start = this._end = span.start + text.length;
        return;
      }
      var range = this._range, node = doc(this._root).createTextNode(plain(value));
      range.deleteContents();
      range.insertNode(node);
      range.setStartAfter(node);
      range.collapse(true);
    },
    configurable: true
  });
  Object.defineProperty(proto, 'htmlText', {
    get: function () {
      if (this._field) return this.text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
      var holder = doc(this._root).createElement('div');
      holder.appendChild(this._range.cloneContents());
      return holder.innerHTML;
    },
    configurable: true
  });
  proto.pasteHTML = function (html) {
    if (this._field) {
      var holder = document.createElement('div');
      holder.innerHTML = String(html);
      this.text = holder.textContent;
      return;
    }
    var range = this._range, fragment = range.createContextualFragment(String(html));
    var lastNode = fragment.lastChild;
    range.deleteContents();
    range.insertNode(fragment);
    if (lastNode && lastNode.parentNode) range.setStartAfter(lastNode);
    range.collapse(true);
  };
  proto.collapse = function (toStart) {
    var start = toStart === undefined || !!toStart;
    if (this._field) {
      if (start) this._end = this._start; else this._start = this._end;
    } else {
      this._range.collapse(start);
    }
  };
  proto.duplicate = function () {
    return this._field ? fieldRange(this._field, this._start, this._end) : domRange(this._root, this._range.cloneRange());
  };
  proto.expand = function (unit) {
    var span = this._span(), wider = units.expand(span.text, span.start, span.end, unit);
    if (wider.start === span.start && wider.end === span.end) return false;
    this._set(span, wider.start, wider.end);
    return true;
  };
  // move: the range collapsed to its start, then moved.
  proto.move = function (unit, count) {
    var span = this._span(), went = units.move(span.text, span.start, unit, count);
    this._set(span, went.at, went.at);
    return went.moved;
  };
  proto.moveStart = function (unit, count) {
    var span = this._span(), went = units.move(span.text, span.start, unit, count);
    this._set(span, went.at, Math.max(went.at, span.end));
    return went.moved;
  };
  proto.moveEnd = function (unit, count) {
    var span = this._span(), went = units.move(span.text, span.end, unit, count);
    this._set(span, Math.min(span.start, went.at), went.at);
    return went.moved;
  };
  // findText(text, count, flags): a positive count searches forward from the range's start,
  // a negative one backward from its end, 0 within the range; found, the range is the match.
  proto.findText = function (needle, count, flags) {
    var span = this._span(), text = span.text, length = String(needle).length;
    count = count === undefined ? 1073741823 : Number(count) || 0;
    flags = Number(flags) || 0;
    var backward = count < 0 || (flags & 1) !== 0, from, to;
    if (count === 0) { from = span.start; to = span.end; }
    else if (backward) { from = Math.max(0, span.end - Math.abs(count)); to = span.end; }
    else { from = span.start; to = Math.min(text.length, span.start + count + length); }
    var at = units.find(text, needle, from, to, backward, flags);
    if (at < 0) return false;
    this._set(span, at, at + length);
    return true;
  };
  proto.moveToElementText = function (element) {
    if (!element || element.nodeType !== 1) throw invalid();
    var whole = wholeOf(element);
    this._root = whole._root;
    this._range = whole._range;
    this._field = whole._field;
    this._start = whole._start;
    this._end = whole._end;
  };
  proto.parentElement = function () {
    if (this._field) return this._field;
    var range = this._range, node = range.commonAncestorContainer;
    // A range that covers exactly one element's content has that element as its parent.
    if (!range.collapsed && range.startContainer === range.endContainer && node.nodeType === 1 &&
        range.endOffset - range.startOffset === 1 && node.childNodes[range.startOffset].nodeType === 1)
      node = node.childNodes[range.startOffset];
    while (node && node.nodeType !== 1) node = node.parentNode;
    return node || doc(this._root).body;
  };
  // The range's end points as comparable values: a field's indexes, or the engine's ranges.
  function compare(a, aEnd, b, bEnd) {
    if (!!a._field !== !!b._field || (a._field && a._field !== b._field)) throw invalid();
    if (a._field) {
      var x = aEnd ? a._end : a._start, y = bEnd ? b._end : b._start;
      return x < y ? -1 : x > y ? 1 : 0;
    }
    var point = doc(a._root).createRange();
    point.setStart(aEnd ? a._range.endContainer : a._range.startContainer, aEnd ? a._range.endOffset : a._range.startOffset);
    // comparePoint says where b's point is relative to a's.
    return -point.comparePoint(bEnd ? b._range.endContainer : b._range.startContainer,
                               bEnd ? b._range.endOffset : b._range.startOffset);
  }
  var how = function (name) {
    var m = /^(start|end)to(start|end)$/i.exec(String(name));
    if (!m) throw invalid();
    return [m[1].toLowerCase() === 'end', m[2].toLowerCase() === 'end'];
  };
  // Measured in the page's text, so that points between the same characters are equal.
  proto.compareEndPoints = function (name, other) {
    if (!(other instanceof TextRange)) throw invalid();
    var h = how(name);
    if (!!this._field !== !!other._field || (this._field && this._field !== other._field)) throw invalid();
    var mine = this._span(), theirs = other._span();
    var x = h[0] ? mine.end : mine.start, y = h[1] ? theirs.end : theirs.start;
    return x < y ? -1 : x > y ? 1 : 0;
  };
  proto.setEndPoint = function (name, other) {
    if (!(other instanceof TextRange)) throw invalid();
    var h = how(name);
    if (this._field) {
      if (other._field !== this._field) throw invalid();
      var value = h[1] ? other._end : other._start;
      if (h[0]) { this._end = value; if (this._start > value) this._start = value; }
      else { this._start = value; if (this._end < value) this._end = value; }
      return;
    }
    if (other._field) throw invalid();
    var r = other._range, node = h[1] ? r.endContainer : r.startContainer, offset = h[1] ? r.endOffset : r.startOffset;
    if (h[0]) {
      if (compare(this, false, other, h[1]) > 0) this._range.setStart(node, offset);
      this._range.setEnd(node, offset);
    } else {
      if (compare(this, true, other, h[1]) < 0) this._range.setEnd(node, offset);
      this._range.setStart(node, offset);
    }
  };
  proto.inRange = function (other) {
    if (!(other instanceof TextRange)) return false;
    try { return compare(this, false, other, false) <= 0 && compare(this, true, other, true) >= 0; } catch (x) { return false; }
  };
  proto.isEqual = function (other) {
    if (!(other instanceof TextRange)) return false;
    try { return compare(this, false, other, false) === 0 && compare(this, true, other, true) === 0; } catch (x) { return false; }
  };
  proto.select = function () {
    if (this._field) {
      var field = this._field, span = this._span();
      if (doc(field).activeElement !== field) field.focus();
      field.setSelectionRange(span.start, span.end);
      return;
    }
    var selection = (doc(this._root).defaultView || window).getSelection();
    selection.removeAllRanges();
    selection.addRange(this._range.cloneRange());
  };
  proto.getBookmark = function () {
    var span = this._span();
    return '\u0001pubshell:' + span.start + ':' + span.end;
  };
  proto.moveToBookmark = function (mark) {
    var m = /^\u0001pubshell:(\d+):(\d+)$/.exec(String(mark));
    if (!m) return false;
    this._set(this._span(), Number(m[1]), Number(m[2]));
    return true;
  };
  proto.moveToPoint = function (x, y) {
    if (this._field) return;
    var at = doc(this._root).caretRangeFromPoint(Number(x), Number(y));
    if (!at) throw invalid();
    this._range = at;
  };
  proto.scrollIntoView = function (top) {
    var element = this.parentElement();
    if (element && element.scrollIntoView) element.scrollIntoView(top === undefined ? true : !!top);
  };
  proto.getBoundingClientRect = function () {
    return this._field ? this._field.getBoundingClientRect() : this._range.getBoundingClientRect();
  };
  proto.getClientRects = function () {
    return this._field ? this._field.getClientRects() : this._range.getClientRects();
  };
  [['boundingLeft', 'left'], ['boundingTop', 'top'], ['boundingWidth', 'width'], ['boundingHeight', 'height'],
   ['offsetLeft', 'left'], ['offsetTop', 'top']].forEach(function (pair) {
    Object.defineProperty(proto, pair[0], {
      get: function () { return Math.round(this.getBoundingClientRect()[pair[1]]); }, configurable: true
    });
  });
  // execCommand on the range: the document's command with the range selected; Copy puts the
  // text on the session's clipboard (clipboardData), never the system's.
  proto.execCommand = function (command, ui, value) {
    var name = String(command).toLowerCase();
    if ((name === 'copy' || name === 'cut') && ie.clipboard) {
      ie.clipboard.text = this.text;
      if (name === 'cut') this.text = '';
      return true;
    }
    var selection = window.getSelection(), kept = selection.rangeCount ? selection.getRangeAt(0) : null;
    this.select();
    var done = document.execCommand(command, !!ui, value);
    if (!this._field && selection.rangeCount) this._range = selection.getRangeAt(0).cloneRange();
    selection.removeAllRanges();
    if (kept) selection.addRange(kept);
    return done;
  };
  ['queryCommandEnabled', 'queryCommandState', 'queryCommandSupported', 'queryCommandValue', 'queryCommandIndeterm']
      .forEach(function (name) {
        proto[name] = function (command) { return document[name](command); };
      });

  // ---- createTextRange: the body's text, a field's value, a button's caption.
  var createTextRange = function () { return wholeOf(this); };
  [window.HTMLBodyElement, window.HTMLInputElement, window.HTMLTextAreaElement, window.HTMLButtonElement].forEach(function (c) {
    if (c) define(c.prototype, 'createTextRange', createTextRange);
  });

  // ---- document.selection.
  function currentField(d) {
    var active = d.activeElement;
    return isField(active) && typeof active.selectionStart === 'number' ? active : null;
  }
  function Selection(d) { this._document = d; }
  var sel = Selection.prototype;
  Object.defineProperty(sel, 'type', {
    get: function () {
      var field = currentField(this._document);
      if (field) return field.selectionEnd > field.selectionStart ? 'Text' : 'None';
      var s = this._document.defaultView.getSelection();
      return s && s.rangeCount && !s.isCollapsed ? 'Text' : 'None';
    },
    configurable: true
  });
  Object.defineProperty(sel, 'typeDetail', {get: function () { return 'undefined'; }, configurable: true});
  sel.createRange = function () {
    var d = this._document, field = currentField(d);
    if (field) return fieldRange(field, field.selectionStart, field.selectionEnd);
    var s = d.defaultView.getSelection(), body = d.body || d.documentElement;
    if (s && s.rangeCount) return domRange(body, s.getRangeAt(0).cloneRange());
    var range = d.createRange();
    range.setStart(body, 0);
    return domRange(body, range);
  };
  sel.createRangeCollection = function () {
    var list = [this.createRange()];
    list.item = function (i) { return list[i] || null; };
    return list;
  };
  sel.empty = function () {
    var field = currentField(this._document);
    if (field) field.setSelectionRange(field.selectionEnd, field.selectionEnd);
    var s = this._document.defaultView.getSelection();
    if (s) s.removeAllRanges();
  };
  sel.clear = function () {
    var field = currentField(this._document);
    if (field) {
      var start = field.selectionStart;
      field.value = field.value.slice(0, start) + field.value.slice(field.selectionEnd);
      field.setSelectionRange(start, start);
      return;
    }
    var s = this._document.defaultView.getSelection();
    if (s && s.rangeCount) s.getRangeAt(0).deleteContents();
  };
  var selections = new WeakMap();
  getter(Document.prototype, 'selection', function () {
    var known = selections.get(this);
    if (!known) selections.set(this, known = new Selection(this));
    return known;
  });
})
