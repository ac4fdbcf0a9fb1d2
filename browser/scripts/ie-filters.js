// SPDX-License-Identifier: Apache-2.0
// IE's visual filters: filter:alpha(opacity=0), progid:DXImageTransform.Microsoft.Alpha(...),
// gray, flipH, AlphaImageLoader... in a sheet, a style attribute or style.filter, drawn with
// their standard equivalents (opacity, filter, transform, background); element.filters
// (filters.alpha.opacity, filters.item(...), filters[0]) read and change them; the
// transitions (blendTrans, revealTrans, progid:...Fade) fade in what Play() shows.
// ie: the layer's shared state (ie.css from ie-css.js).
(function (ie) {
  'use strict';
  if (!ie || !ie.css || ie.filtersInstalled) return;
  ie.filtersInstalled = true;
  var css = ie.css, source = css.source;
  // The filter text an element's rules and style give it, resolved by the engine's cascade: a
  // property of the layer's own that no child inherits.
  var mark = '--pubshell-ie-filter';
  var registered = false;
  function register() {
    if (registered) return;
    registered = true;
    try { CSS.registerProperty({name: mark, syntax: '*', inherits: false}); } catch (x) { /* already there */ }
  }
  var derived = ['opacity', 'filter', 'transform', 'background-image', 'background-repeat', 'background-size'];
  var declarationsOf = function (text) {
    var standard = source.standardOf(source.filters(text), function (src) { return css.resolve(src); });
    return Object.keys(standard).map(function (name) { return name + ': ' + standard[name]; }).join('; ');
  };
  // A declaration's IE filter: its standard equivalents and the mark.
  var written = new WeakMap();
  function applyTo(style, text) {
    register();
    var standard = source.standardOf(source.filters(text), function (src) { return css.resolve(src); });
    // The filter replaces what the element's rules gave: no opacity and no effect of theirs stay.
    var before = source.standardOf(source.filters(written.get(style) || ''));
    derived.forEach(function (name) {
      if (name in standard) style.setProperty(name, standard[name]);
      else if (name === 'opacity' || name === 'filter') style.setProperty(name, name === 'opacity' ? '1' : 'none');
      else if (name in before) style.removeProperty(name);
    });
    style.setProperty(mark, String(text).trim() || 'none');
    written.set(style, String(text));
  }
  css.handlers.filter = function (target, text) {
    register();
    if (target.element) applyTo(target.element.style, text);
    else css.addRule(target.selector, target.media, declarationsOf(text) + (declarationsOf(text) ? '; ' : '') + mark + ': ' + (text.trim() || 'none'));
  };
  // style.filter: IE's text kept and drawn; a standard filter stays the engine's.
  var Style = CSSStyleDeclaration.prototype;
  if (!Object.getOwnPropertyDescriptor(Style, 'filter'))
    Object.defineProperty(Style, 'filter', {
      get: function () {
        var text = written.get(this);
        return text !== undefined && this.getPropertyValue(mark) ? text : this.getPropertyValue('filter');
      },
      set: function (value) {
        var text = value === null || value === undefined ? '' : String(value);
        if (source.isIeFilter(text)) applyTo(this, text);
        else {
          if (written.has(this)) {
            written.delete(this);
            this.removeProperty(mark);
            derived.forEach(function (name) { if (name !== 'filter') this.removeProperty(name); }, this);
          }
          this.setProperty('filter', text);
        }
      },
      configurable: true, enumerable: true
    });

  // ---- element.filters: the element's filters as objects whose parameters a script changes.
  var transitions = new WeakMap();  // element -> {from: opacity before Apply(), playing}
  function textOf(element) {
    if (!registered) return '';
    var text = getComputedStyle(element).getPropertyValue(mark).trim();
    return text === 'none' ? '' : text;
  }
  function filterObject(element, list, index) {
    var f = list[index], state = f.name === 'blendtrans' || source.isTransition(f) ? {status: 0} : null;
    var target = {};
    var write = function () { element.style.filter = source.filterText(list); };
    if (state) {
      target.Apply = function () {
        transitions.set(element, {opacity: getComputedStyle(element).opacity, visibility: getComputedStyle(element).visibility});
        state.status = 1;
      };
      target.Play = function (duration) {
        var seconds = Number(duration !== undefined ? duration : f.params.duration !== undefined ? f.params.duration : 1) || 0;
        state.status = 2;
        // onfilterchange: IE's event at the transition's end (the engine has no such handler).
        var done = function () {
          state.status = 0;
          var event = new Event('filterchange');
          var handler = element.onfilterchange;
          if (typeof handler !== 'function' && element.hasAttribute('onfilterchange'))
            try { handler = new Function('event', element.getAttribute('onfilterchange')); } catch (x) { handler = null; }
          if (typeof handler === 'function') handler.call(element, event);
          element.dispatchEvent(event);
        };
        var shown = getComputedStyle(element).visibility !== 'hidden' && getComputedStyle(element).display !== 'none';
        if (shown && element.animate && seconds > 0) {
          var animation = element.animate([{opacity: 0}, {opacity: getComputedStyle(element).opacity}], Math.min(seconds, 5) * 1000);
          animation.onfinish = done;
        } else {
          setTimeout(done, 0);
        }
      };
      target.Stop = function () { state.status = 0; if (element.getAnimations) element.getAnimations().forEach(function (a) { a.finish(); }); };
    }
    return new Proxy(target, {
      get: function (t, key) {
        if (typeof key !== 'string') return undefined;
        if (key in t) return t[key];
        var name = key.toLowerCase();
        if (name === 'status') return state ? state.status : 0;
        if (name === 'enabled') return f.params.enabled === undefined || !/^(false|0)$/i.test(f.params.enabled);
        var value = f.params[name];
        if (value === undefined) return name === 'opacity' && f.name === 'alpha' ? 100 : name === 'duration' && state ? 1 : undefined;
        return /^-?\d+(\.\d+)?$/.test(value) ? Number(value) : value;
      },
      set: function (t, key, value) {
        var name = String(key).toLowerCase();
        f.params[name] = name === 'enabled' ? (value ? 'true' : 'false') : String(value);
        if (!state || name === 'enabled') write();
        return true;
      }
    });
  }
  function collection(element) {
    var list = source.filters(textOf(element));
    var items = list.map(function (f, i) { return filterObject(element, list, i); });
    var byName = function (key) {
      var name = String(key).toLowerCase().replace(/^progid\s*:\s*/, '');
      for (var i = 0; i < list.length; ++i)
        if (list[i].full.toLowerCase() === name || list[i].name === name) return items[i];
      return undefined;
    };
    var item = function (key) {
      var found = typeof key === 'number' || /^\d+$/.test(String(key)) ? items[Number(key)] : byName(key);
      return found === undefined ? null : found;
    };
    // Callable, as IE's collections were: filters(0), filters("alpha").
    return new Proxy(function () {}, {
      apply: function (t, self, args) { return item(args[0]); },
      get: function (t, key) {
        if (key === 'length') return items.length;
        if (key === 'item') return item;
        if (typeof key !== 'string') return key === Symbol.iterator ? items[Symbol.iterator].bind(items) : undefined;
        if (/^\d+$/.test(key)) return items[Number(key)];
        return byName(key);
      }
    });
  }
  if (!('filters' in Element.prototype))
    Object.defineProperty(Element.prototype, 'filters', {
      get: function () {
        // A script may ask before the document is parsed: its sources are read first.
        if (document.readyState === 'loading') {
          css.readSheets();
          css.fromStyleText(this, this.getAttribute('style'));
        }
        return collection(this);
      },
      configurable: true
    });
})
