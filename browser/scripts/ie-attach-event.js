// SPDX-License-Identifier: Apache-2.0
// IE's way to bind handlers: attachEvent and detachEvent (the handler runs with window.event
// set, and with this the window), and <script for="c2" event="onclick">. The event model itself
// is ie-events.js's, which sets ie.eventOf and ie.attaching.
// ie: the layer's shared state (ie-state.js).
(function (ie) {
  'use strict';
  // ---- attachEvent and detachEvent: the handler runs with window.event set, and with this the
  // window, as IE ran it. Called bare (attachEvent('onload', f)), they act on the window.
  var attached = new WeakMap();
  function attach(type, handler) {
    var target = this == null ? window : this;
    if (typeof handler !== 'function') return false;
    var name = String(type).replace(/^on/i, '').toLowerCase();
    if (ie.attaching) ie.attaching(target, name);
    var byType = attached.get(target) || {};
    attached.set(target, byType);
    var list = byType[name] || (byType[name] = []);
    for (var i = 0; i < list.length; ++i) if (list[i].handler === handler) return true;
    var wrapper = function (event) {
      // A control's event with arguments (Media Player's PlayStateChange(NewState)).
      var args = event && event.detail && event.detail.pubshellArgs;
      var result = args ? handler.apply(window, args) : handler.call(window, ie.eventOf ? ie.eventOf(event) : event);
      if (result === false) event.preventDefault();
      return result;
    };
    list.push({handler: handler, wrapper: wrapper});
    target.addEventListener(name, wrapper, false);
    return true;
  }
  function detach(type, handler) {
    var target = this == null ? window : this;
    var name = String(type).replace(/^on/i, '').toLowerCase();
    var byType = attached.get(target), list = byType && byType[name];
    if (!list) return;
    for (var i = 0; i < list.length; ++i) {
      if (list[i].handler !== handler) continue;
      target.removeEventListener(name, list[i].wrapper, false);
      list.splice(i, 1);
      return;
    }
  }
  [Element.prototype, Document.prototype, Window.prototype].forEach(function (proto) {
    ie.define(proto, 'attachEvent', attach);
    ie.define(proto, 'detachEvent', detach);
  });

  // ---- <script for="c2" event="onclick">: the script is the handler of that event of the
  // elements of that id or name. The engine runs only for="window" event="onload" ones (at
  // once, as the standard says); IE bound every one.
  function bindScriptHandler(script) {
    var target = script.getAttribute('for').trim();
    var signature = script.getAttribute('event').trim();
    var event = signature.replace(/\(.*$/, '').replace(/^on/i, '').toLowerCase();
    // event="PlayStateChange(NewState)": the control's arguments by those names.
    var names = (/\(([^)]*)\)/.exec(signature) || [null, ''])[1].split(',').map(function (n) { return n.trim(); })
        .filter(function (n) { return /^[A-Za-z_$][\w$]*$/.test(n); });
    if (!event || (/^window$/i.test(target) && event === 'load')) return;
    var targets = /^window$/i.test(target) ? [window] : /^document$/i.test(target) ? [document]
        : [ie.byId.call(document, target)].concat(Array.prototype.slice.call(document.getElementsByName(target)));
    var handler;
    try { handler = Function.apply(null, ['event'].concat(names, [script.text])); } catch (x) { setTimeout(function () { throw x; }); return; }
    targets.filter(function (t, at) { return t && targets.indexOf(t) === at; }).forEach(function (t) {
      t.addEventListener(event, function (e) {
        var args = (e.detail && e.detail.pubshellArgs) || [];
        if (handler.apply(t, [ie.eventOf ? ie.eventOf(e) : e].concat(args)) === false) e.preventDefault();
      });
    });
  }
  function bindScriptHandlers() {
    Array.prototype.forEach.call(document.querySelectorAll('script[for][event]'), bindScriptHandler);
  }
  document.addEventListener('DOMContentLoaded', bindScriptHandlers);
})
