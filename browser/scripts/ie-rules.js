// SPDX-License-Identifier: Apache-2.0
// The IE layer's rules that need no document, each kept here once: IE's address rule, the size
// features of its dialogs, MSXML's white space, its parse error's place, the namespaces of a
// SelectionNamespaces text, and an XML island's text in its page's source. The layer's modules
// take them (IeCompat.cpp); tests/unit/ie_rules_test.js runs them in node.
(function () {
  'use strict';
  // An address as IE read it: relative to base, with Windows' backslashes.
  function resolveAddress(url, base) {
    return new URL(String(url).replace(/\\/g, '/'), base).href;
  }

  // A window size of IE's features text ("dialogWidth:300px; dialogHeight:20em"), read here
  // alone for both kinds of dialog: the first number after the name, as pixels whatever unit
  // follows it (20em is 20); a size of 0 or of 10000 and more is none (null). Blanks are ASCII's
  // only: a no-break space between name and number makes no size.
  function featureSize(features, name) {
    var match = new RegExp(name + '[ \\t\\n\\v\\f\\r]*[:=][ \\t\\n\\v\\f\\r]*([0-9]+)', 'i')
      .exec(String(features || ''));
    var size = match ? parseInt(match[1], 10) : 0;
    return size > 0 && size < 10000 ? size : null;
  }
  // The sizes as window.open's features, for a modeless dialog.
  function dialogFeatures(features) {
    var out = [], width = featureSize(features, 'dialogWidth'), height = featureSize(features, 'dialogHeight');
    if (width) out.push('width=' + width);
    if (height) out.push('height=' + height);
    return out.join(',');
  }

  // MSXML dropped text of white space alone unless told to keep it (preserveWhiteSpace, or
  // xml:space="preserve" on an element, which its descendants inherit), and trimmed a node's
  // text at both ends; white space was these four characters only.
  function isWhiteSpace(text) { return /^[ \t\r\n]*$/.test(text); }
  function keepsWhiteSpace(space, inherited) { return space ? space === 'preserve' : inherited; }
  function trimmed(text) { return text.replace(/^[ \t\r\n]+|[ \t\r\n]+$/g, ''); }

  // The reason, line and column of the engine's parser error text, for MSXML's parseError.
  function parseErrorPlace(said) {
    var where = /line (\d+) at column (\d+): *([^\n]*)/.exec(said);
    return where ? {reason: where[3], line: +where[1], column: +where[2]} : {reason: said, line: 0, column: 0};
  }

  // setProperty('SelectionNamespaces', "xmlns:a='urn:a' xmlns:b='urn:b'"): prefix -> address.
  function selectionNamespaces(value) {
    var namespaces = {};
    String(value).replace(/xmlns:([\w.-]+)\s*=\s*(['"])(.*?)\2/g, function (whole, prefix, q, uri) {
      namespaces[prefix] = uri;
    });
    return namespaces;
  }

  // The text between the order-th <xml ...> of source and its </xml> ('' when there is none).
  function islandText(source, order) {
    var opening = /<xml[\s>\/]/gi, index = 0, match;
    while ((match = opening.exec(source))) {
      if (index++ !== order) continue;
      var start = source.indexOf('>', match.index) + 1, end = source.slice(start).search(/<\/xml\s*>/i);
      return start > 0 && end >= 0 ? source.slice(start, start + end) : '';
    }
    return '';
  }

  return {
    resolveAddress: resolveAddress, featureSize: featureSize, dialogFeatures: dialogFeatures,
    isWhiteSpace: isWhiteSpace, keepsWhiteSpace: keepsWhiteSpace, trimmed: trimmed,
    parseErrorPlace: parseErrorPlace, selectionNamespaces: selectionNamespaces, islandText: islandText
  };
})
