// SPDX-License-Identifier: Apache-2.0
// The IE layer's shared state, made once per window and passed to each of the layer's modules
// (composed in IeCompat.cpp): what the windows of one publication ask of each other
// (showModelessDialog's arguments), what the modules give each other (called collections,
// MSXML's documents, the event model), and the helpers they all use. The window holds it as a
// hidden marker too, where a frame's or a dialog's layer finds its top's or opener's.
// config: the shell's addresses and its list of the controls and players' versions (activeX),
// from IeCompat.cpp; rules: ie-rules.js's functions.
(function (config, rules) {
  'use strict';
  var ie = {modelessArguments: new WeakMap(), config: config, rules: rules};
  Object.defineProperty(window, '__pubshellIe', {value: ie});
  ie.define = function (target, name, value) {
    if (target && !(name in target))
      Object.defineProperty(target, name, {value: value, configurable: true, writable: true});
  };
  ie.getterOf = function (proto, name) {
    var d = proto && Object.getOwnPropertyDescriptor(proto, name);
    return d && d.get ? d : null;
  };
  // A property that an IE page reads on some nodes and a modern page may set as its own.
  ie.accessor = function (proto, name, get, set) {
    if (!proto || name in proto) return;
    Object.defineProperty(proto, name, {
      get: get,
      set: function (value) {
        if (set && set.call(this, value) !== false) return;
        Object.defineProperty(this, name, {value: value, writable: true, configurable: true, enumerable: true});
      },
      configurable: true
    });
  };
  // An address as IE read it: relative to the page, with Windows' backslashes.
  ie.resolve = function (url) { return rules.resolveAddress(url, document.baseURI); };
  ie.shellAddress = function (path) { return location.protocol + '//' + location.host + path; };
  return ie;
})
