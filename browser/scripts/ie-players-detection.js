// SPDX-License-Identifier: Apache-2.0
// What the era's detection scripts found of the players and controls: ActiveXObject (MSXML's
// DOM and XMLHTTP, Flash's and Media Player's controls) and navigator.plugins and mimeTypes,
// after the engine's own, from ie-detection-tables.js.
// ie: the layer's shared state (ie-state.js); tables: ie-detection-tables.js's.
(function (ie, tables) {
  'use strict';
  // The players the shell has built in, as the era's detection scripts asked for them: Flash
  // Player 8 and Windows Media Player 9 (their controls created here only answer questions; the
  // movies and films themselves play in the shell's elements).
  function FlashControl() {
    return {
      GetVariable: function (name) { return String(name) === '$version' ? tables.flashVersion : null; },
      SetVariable: function () {}, AllowScriptAccess: 'always',
      FlashVersion: function () { return tables.flashVersionNumber; }
    };
  }
  ie.define(window, 'ActiveXObject', function ActiveXObject(progId) {
    var control = tables.controlOf(progId), kind = control && control.kind;
    if (kind === 'dom') return ie.XmlDocument(control.xpath);
    if (kind === 'xmlhttp') return ie.XmlHttp();
    if (kind === 'flash') return FlashControl();
    if (kind === 'media') return {versionInfo: tables.mediaVersion, URL: '', controls: {}, settings: {}};
    throw ie.automationError("Automation server can't create object", -2146827859);
  });
  // navigator.plugins and navigator.mimeTypes list the same players, after the engine's own.
  var pluginList = tables.plugins;
  var engineNavigator = {
    plugins: Object.getOwnPropertyDescriptor(Navigator.prototype, 'plugins'),
    mimeTypes: Object.getOwnPropertyDescriptor(Navigator.prototype, 'mimeTypes')
  };
  function listOf(items, key) {
    var list = [];
    items.forEach(function (item) { list.push(item); if (item[key] && !(item[key] in list)) list[item[key]] = item; });
    list.item = function (i) { return list[i] || null; };
    list.namedItem = function (n) { return list[n] || null; };
    list.refresh = function () {};
    return list;
  }
  var plugins = null, mimeTypes = null;
  function buildPlugins(nav) {
    if (plugins) return;
    var own = [], types = [];
    try { own = Array.prototype.slice.call(engineNavigator.plugins.get.call(nav)); } catch (x) { /* none */ }
    try { types = Array.prototype.slice.call(engineNavigator.mimeTypes.get.call(nav)); } catch (x) { /* none */ }
    pluginList.forEach(function (p) {
      var plugin = {name: p.name, description: p.description, filename: p.filename, length: p.types.length};
      p.types.forEach(function (t, i) {
        var type = {type: t[0], suffixes: t[1], description: t[2], enabledPlugin: plugin};
        plugin[i] = type;
        plugin[t[0]] = type;
        types.push(type);
      });
      plugin.item = function (i) { return plugin[i] || null; };
      plugin.namedItem = function (n) { return plugin[n] || null; };
      own.push(plugin);
    });
    plugins = listOf(own, 'name');
    mimeTypes = listOf(types, 'type');
  }
  if (engineNavigator.plugins && engineNavigator.mimeTypes) {
    Object.defineProperty(Navigator.prototype, 'plugins', {
      get: function () { buildPlugins(this); return plugins; }, configurable: true, enumerable: true
    });
    Object.defineProperty(Navigator.prototype, 'mimeTypes', {
      get: function () { buildPlugins(this); return mimeTypes; }, configurable: true, enumerable: true
    });
  }
})
