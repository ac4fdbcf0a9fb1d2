// SPDX-License-Identifier: Apache-2.0
// What a page writes or sets as HTML, treated as the files the shell serves: JScript's
// conditional compilation worked out and the era's plug-in markup rewritten, by the shell
// (kPageMarkupPath), with the players' scripts it needs loaded.
// ie: the layer's shared state (ie-state.js).
(function (ie) {
  'use strict';
  // ---- JScript's conditional compilation and plug-in markup in what a page writes: the shell
  // treats them as in the files it serves (the code in /*@cc_on ... @*/ runs, as it did in IE;
  // a Flash movie or a film written by a script plays in the shell's players).
  var pluginMarkup = /<(object|embed|bgsound)\b|dynsrc/i;
  function pageMarkup(text) {
    if (String(text).indexOf('@cc_on') < 0 && !pluginMarkup.test(String(text))) return text;
    try {
      var ask = new XMLHttpRequest();
      ask.open('GET', ie.shellAddress(ie.config.pageMarkupPath) + '?' + encodeURIComponent(String(text)), false);
      ask.overrideMimeType('text/plain; charset=utf-8');
      ask.send();
      return ask.status === 200 ? ask.responseText : text;
    } catch (x) { return text; }
  }
  ['write', 'writeln'].forEach(function (name) {
    var original = Document.prototype[name];
    Document.prototype[name] = function () {
      var parts = Array.prototype.map.call(arguments, pageMarkup);
      return original.apply(this, parts);
    };
  });
  // Markup set as HTML (SWFObject's outerHTML and innerHTML): rewritten the same way; the
  // scripts of the players it needs do not run from there, so they are loaded here.
  var playerScripts = {'pubshell-flash': 'flashPlayerScript', 'pubshell-media': 'mediaPlayerScript'};
  function playersFor(html) {
    Object.keys(playerScripts).forEach(function (tag) {
      if (html.indexOf('<' + tag) < 0 || customElements.get(tag) || ie[tag]) return;
      ie[tag] = true;
      var script = document.createElement('script');
      script.src = ie.shellAddress(ie.config[playerScripts[tag]]);
      (document.head || document.documentElement).appendChild(script);
    });
  }
  function markupSetter(proto, name) {
    var d = Object.getOwnPropertyDescriptor(proto, name);
    if (!d || !d.set) return;
    Object.defineProperty(proto, name, {
      get: d.get,
      set: function (value) {
        if (pluginMarkup.test(String(value))) {
          value = pageMarkup(String(value));
          playersFor(value);
        }
        return d.set.call(this, value);
      },
      configurable: true, enumerable: d.enumerable
    });
  }
  // An <object> or <embed> made by a script and put into the page (SWFObject 2's way): the
  // element the shell's players fill goes in its place.
  function playerElement(node) {
    if (!(node instanceof HTMLObjectElement || node instanceof HTMLEmbedElement) || node.isConnected) return node;
    var html = node.outerHTML, rewritten = pageMarkup(html);
    if (rewritten === html) return node;
    var holder = document.createElement('template');
    innerHtml.set.call(holder, rewritten);
    var made = holder.content.querySelector('pubshell-flash, pubshell-media');
    if (!made) return node;
    playersFor(rewritten);
    return document.importNode(made, true);
  }
  var innerHtml = Object.getOwnPropertyDescriptor(Element.prototype, 'innerHTML');
  var nodeCalls = {appendChild: 0, insertBefore: 0, replaceChild: 0};
  Object.keys(nodeCalls).forEach(function (name) {
    var original = Node.prototype[name];
    Node.prototype[name] = function (node) {
      var args = Array.prototype.slice.call(arguments);
      if (node instanceof HTMLObjectElement || node instanceof HTMLEmbedElement) args[0] = playerElement(node);
      return original.apply(this, args);
    };
  });
  markupSetter(Element.prototype, 'innerHTML');
  markupSetter(Element.prototype, 'outerHTML');
  var insertAdjacent = Element.prototype.insertAdjacentHTML;
  Element.prototype.insertAdjacentHTML = function insertAdjacentHTML(where, html) {
    if (pluginMarkup.test(String(html))) {
      html = pageMarkup(String(html));
      playersFor(html);
    }
    return insertAdjacent.call(this, where, html);
  };
})
