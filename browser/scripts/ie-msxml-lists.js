// SPDX-License-Identifier: Apache-2.0
// The pages' world, after the layer's core: MSXML's node lists called with an index, as JScript
// called them (qs(i), options(j)), wherever a script got them: selectNodes, and
// getElementsByTagName of an MSXML document or of its elements, which also step with
// nextNode() and reset() as IXMLDOMNodeList did. (childNodes(i) and attributes(i) of MSXML's
// nodes are called in ie-msxml.js.) HTML's own lists are as the engine gives them.
(function (ie) {
  'use strict';
  if (!ie || ie.msxmlLists || typeof ie.callable !== 'function') return;
  ie.msxmlLists = true;
  var select = Node.prototype.selectNodes;
  if (typeof select === 'function')
    Object.defineProperty(Node.prototype, 'selectNodes', {
      value: function selectNodes(expression) { return ie.callable(select.apply(this, arguments)); },
      configurable: true, writable: true
    });
  function stepping(list) {
    var at = 0;
    return {
      nextNode: function () { return at < list.length ? list[at++] : null; },
      reset: function () { at = 0; }
    };
  }
  [Document.prototype, Element.prototype].forEach(function (proto) {
    ['getElementsByTagName', 'getElementsByTagNameNS'].forEach(function (name) {
      var byTag = proto[name];
      if (typeof byTag !== 'function') return;
      Object.defineProperty(proto, name, {
        value: {
          [name]: function () {
            var list = byTag.apply(this, arguments);
            return ie.msxmlState(this) ? ie.callable(list, stepping(list)) : list;
          }
        }[name],
        configurable: true, writable: true
      });
    });
  });
})
