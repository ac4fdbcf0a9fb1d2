// SPDX-License-Identifier: Apache-2.0
// IE 6's event object, in the pages' world of every frame, after the layer's core: window.event
// with IE's values, keyCode that handlers change, fireEvent and createEventObject, and the
// events the engine does not know (propertychange, readystatechange of elements, losecapture)
// run through their handlers.
// Which readers get IE's values where they differ from the standard's (button, x, y): IE's own
// ways in, window.event and the event given to attachEvent and <script for> handlers, and in a
// page the engine shows in quirks mode (no doctype or an old one, as the era's pages were, and
// as IE 6 showed them) the event of the handlers written in the markup (onmousedown="..."). The
// page's addEventListener and property handlers keep the standard's event.
// ie: the layer's shared state (window.__pubshellIe); codes: ie-event-codes.js's values.
(function (ie, codes) {
  'use strict';
  if (!ie || ie.events) return;
  ie.events = true;
  ie.codes = codes;
  var getterOf = function (proto, name) {
    var d = Object.getOwnPropertyDescriptor(proto, name);
    return d && d.get;
  };
  // A member IE had and the engine lacks, on a prototype; a page may still set its own.
  ie.getter = function (proto, name, get, set) {
    if (!proto || name in proto) return;
    Object.defineProperty(proto, name, {
      get: get,
      set: function (value) {
        if (set) return set.call(this, value);
        Object.defineProperty(this, name, {value: value, writable: true, configurable: true, enumerable: true});
      },
      configurable: true
    });
  };
  ie.define = function (proto, name, value) {
    if (proto && !(name in proto)) Object.defineProperty(proto, name, {value: value, configurable: true, writable: true});
  };
  var quirks = function () { return document.compatMode === 'BackCompat'; };
  var report = function (error) {
    if (typeof reportError === 'function') reportError(error);
    else setTimeout(function () { throw error; });
  };

  // ---- button, x, y as IE gave them.
  var nativeButton = getterOf(MouseEvent.prototype, 'button'), nativeButtons = getterOf(MouseEvent.prototype, 'buttons');
  var clientX = getterOf(MouseEvent.prototype, 'clientX'), clientY = getterOf(MouseEvent.prototype, 'clientY');
  // Pointer events came after IE 6: Ruffle and the players read them as the standard says.
  var isPointer = function (e) { return /pointer/.test(e.type); };
  function ieButton(e) { return codes.ieButton(e.type, nativeButton.call(e), nativeButtons.call(e)); }
  // IE's x and y: from the nearest relatively positioned element around the event's source, else
  // the window's client area.
  function ieCoordinate(e, vertical) {
    var client = vertical ? clientY.call(e) : clientX.call(e);
    for (var element = e.srcElement; element && element.nodeType === 1; element = element.parentElement) {
      if (getComputedStyle(element).position !== 'relative') continue;
      var box = element.getBoundingClientRect();
      return Math.round(client - (vertical ? box.top + element.clientTop : box.left + element.clientLeft));
    }
    return client;
  }
  // IE's left-hand modifier keys: the side is not known here; the key is.
  ['alt', 'ctrl', 'shift'].forEach(function (key) {
    ie.getter(Event.prototype, key + 'Left', function () { return !!this[key + 'Key']; });
  });

  // ---- The event as IE code sees it: a view of the engine's mouse event with IE's button, x
  // and y (every other member, and what it sets, is the event's own); other events as they are.
  var views = new WeakMap();
  function eventOf(e) {
    if (!(e instanceof MouseEvent) || isPointer(e)) return e;
    var view = views.get(e);
    if (view) return view;
    var bound = {};
    view = new Proxy(e, {
      get: function (target, key) {
        if (!Object.prototype.hasOwnProperty.call(target, key)) {
          if (key === 'button') return ieButton(target);
          if (key === 'x' || key === 'y') return ieCoordinate(target, key === 'y');
        }
        var value = Reflect.get(target, key, target);
        if (typeof value !== 'function') return value;
        if (!bound[key] || bound[key].of !== value) bound[key] = {of: value, call: value.bind(target)};
        return bound[key].call;
      },
      set: function (target, key, value) { return Reflect.set(target, key, value, target); }
    });
    views.set(e, view);
    return view;
  }
  ie.eventOf = eventOf;
  // The handlers in a quirks-mode page's markup get the view: before the event reaches them,
  // each on its way has its handler wrapped once (the attribute's own, as the engine made it;
  // a handler a script set stays as it is).
  var inline = new WeakSet();
  function viewForMarkup(event) {
    if (!quirks() || isPointer(event)) return;
    var name = 'on' + event.type, path = event.composedPath();
    for (var i = 0; i < path.length; ++i) {
      var element = path[i], handler = element[name];
      if (typeof handler !== 'function' || inline.has(handler) || !element.getAttribute) continue;
      var text = element.getAttribute(name);
      if (text === null || String(handler) !== 'function ' + name + '(event) {\n' + text + '\n}') continue;
      var wrapper = (function (own) {
        return function (e) { return own.call(this, e === undefined ? window.event : eventOf(e)); };
      })(handler);
      inline.add(wrapper);
      element[name] = wrapper;
    }
  }
  ['mousedown', 'mouseup', 'mousemove', 'click', 'dblclick', 'mouseover', 'mouseout', 'contextmenu'].forEach(function (type) {
    window.addEventListener(type, viewForMarkup, true);
  });
  // The events the layer hands to handlers itself, outside the engine's dispatch.
  var current = [];
  var windowEvent = Object.getOwnPropertyDescriptor(window, 'event');
  if (windowEvent && windowEvent.get)
    Object.defineProperty(window, 'event', {
      get: function () {
        var e = current.length ? current[current.length - 1] : windowEvent.get.call(this);
        return e ? eventOf(e) : e;
      },
      set: windowEvent.set, configurable: true, enumerable: windowEvent.enumerable
    });

  // ---- keyCode, which IE's handlers could change: in onkeypress the key becomes that
  // character (0: none); in onkeydown 0 drops the key, 9 moves on as Tab does (the era's Enter
  // to the next field), another key's code types that key's character.
  var nativeKeyCode = getterOf(KeyboardEvent.prototype, 'keyCode');
  var givenKeys = new WeakMap();
  // The text the field gets for the key being typed (consumed by its beforeinput).
  var pending = null, inserting = false, listening = false;
  function listen() {
    if (listening) return;
    listening = true;
    window.addEventListener('beforeinput', function (event) {
      if (!pending || inserting || !/^insert(Text|LineBreak|Paragraph)$/.test(event.inputType)) return;
      var text = pending.text;
      pending = null;
      event.preventDefault();
      if (!text) return;
      inserting = true;
      try { document.execCommand('insertText', false, text); } finally { inserting = false; }
    }, true);
    window.addEventListener('keyup', function () { pending = null; }, true);
  }
  var focusable = 'a[href], area[href], button, input, select, textarea, iframe, [tabindex], [contenteditable]';
  function canTakeFocus(element) {
    if (element.disabled || element.type === 'hidden' || !element.getClientRects().length) return false;
    if (element.type !== 'radio' || element.checked || !element.name) return true;
    // Of a group of radio buttons, Tab reaches the checked one (the first when none is).
    var group = (element.form || element.ownerDocument).querySelectorAll('input[type=radio][name="' + CSS.escape(element.name) + '"]');
    var checked = Array.prototype.some.call(group, function (other) { return other.checked; });
    return !checked && group[0] === element;
  }
  function moveFocus(from, backward) {
    var items = Array.prototype.filter.call(document.querySelectorAll(focusable), canTakeFocus)
        .map(function (element, at) { return {element: element, tabIndex: element.tabIndex, at: at}; });
    var order = codes.inTabOrder(items);
    var at = order.findIndex(function (item) { return item.element === from; });
    var next = order[(at + (backward ? order.length - 1 : 1)) % order.length];
    if (next && order.length) next.element.focus();
  }
  var tabbing = new WeakSet();
  function setKeyCode(e, value) {
    var code = Number(value) | 0, own = nativeKeyCode.call(e);
    givenKeys.set(e, code);
    if (e.type !== 'keydown' && e.type !== 'keypress') return;
    if (pending && pending.event === e) pending = null;
    if (code === own) return;
    if (code === 9) {
      e.preventDefault();
      if (tabbing.has(e)) return;
      tabbing.add(e);
      // After the handler that asked, as IE moved on after the key's handlers.
      Promise.resolve().then(function () { if (givenKeys.get(e) === 9) moveFocus(e.target, e.shiftKey); });
      return;
    }
    if (e.type === 'keydown' && code === 0) {
      e.preventDefault();
      return;
    }
    var text = e.type === 'keypress' ? (code ? String.fromCharCode(code) : '')
        : codes.keyText(code, e.shiftKey, e.getModifierState('CapsLock'));
    pending = {event: e, text: text || ''};
    listen();
  }
  var keyCode = Object.getOwnPropertyDescriptor(KeyboardEvent.prototype, 'keyCode');
  if (keyCode && keyCode.get)
    Object.defineProperty(KeyboardEvent.prototype, 'keyCode', {
      get: function () { return givenKeys.has(this) ? givenKeys.get(this) : nativeKeyCode.call(this); },
      set: function (value) { setKeyCode(this, value); },
      configurable: true, enumerable: keyCode.enumerable
    });

  // ---- Handlers of the events the engine does not know: the element's property
  // (el.onpropertychange = f), its attribute (onpropertychange="..."), and attachEvent's.
  var ieOnly = /^(propertychange|readystatechange|losecapture)$/;
  var attachedTypes = new WeakMap();
  ie.attaching = function (target, type) {
    if (!ieOnly.test(type)) return;
    var types = attachedTypes.get(target) || {};
    types[type] = true;
    attachedTypes.set(target, types);
  };
  var compiled = new WeakMap();
  function ownHandler(target, type) {
    var property = target['on' + type];
    if (typeof property === 'function') return property;
    var text = target.getAttribute ? target.getAttribute('on' + type) : null;
    if (text === null) return null;
    var known = compiled.get(target) || {};
    compiled.set(target, known);
    if (!known[type] || known[type].text !== text) {
      var made = null;
      // As the engine makes an attribute's handler: the element, its form and its document in scope.
      try { made = new Function('event', 'with (document) with (this.form || {}) with (this) {\n' + text + '\n}'); }
      catch (x) { report(x); }
      known[type] = {text: text, handler: made};
    }
    return known[type].handler;
  }
  ie.listens = function (target, type) {
    var types = attachedTypes.get(target);
    return !!(types && types[type]) || ownHandler(target, type) !== null;
  };
  // Runs target's handlers of an event the engine does not know, with window.event set; false
  // when a handler cancelled it.
  ie.fireOwn = function (target, event) {
    var handler = ownHandler(target, event.type);
    if (handler) {
      current.push(event);
      try {
        if (handler.call(target, event) === false) event.preventDefault();
      } catch (x) {
        report(x);
      } finally {
        current.pop();
      }
    }
    target.dispatchEvent(event);
    return !event.defaultPrevented;
  };
  // An event of IE's kind (what fireEvent sends), with the members given to it.
  ie.makeEvent = function (type, members) {
    var event = new Event(type, {bubbles: codes.bubbles(type), cancelable: true});
    Object.keys(members || {}).forEach(function (name) {
      Object.defineProperty(event, name, {value: members[name], writable: true, configurable: true, enumerable: true});
    });
    return event;
  };

  // ---- createEventObject and fireEvent. The event goes to the element's handlers only, as in
  // IE: a fired click neither checks a box nor follows a link.
  var settable = Object.keys(codes.members).filter(function (name) {
    return !/^(type|srcElement|returnValue|cancelBubble)$/.test(name);
  });
  function membersOf(template) {
    var source = template && typeof template === 'object' ? eventOf(template) : {}, members = {};
    settable.forEach(function (name) {
      var value = source[name];
      members[name] = value === undefined ? codes.members[name] : value;
    });
    return members;
  }
  ie.define(Document.prototype, 'createEventObject', function createEventObject(template) {
    var made = membersOf(template);
    made.type = '';
    made.srcElement = null;
    made.returnValue = undefined;
    made.cancelBubble = false;
    return made;
  });
  function fireEvent(type, template) {
    var name = String(type).replace(/^on/i, '').toLowerCase();
    var event = ie.makeEvent(name, membersOf(template));
    if (ieOnly.test(name)) return ie.fireOwn(this, event);
    return this.dispatchEvent(event);
  }
  ie.define(Element.prototype, 'fireEvent', fireEvent);
  ie.define(Document.prototype, 'fireEvent', fireEvent);
})
