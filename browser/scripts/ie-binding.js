// SPDX-License-Identifier: Apache-2.0
// The pages' world, after the layer's core: IE's data binding over XML data islands. A table with
// DATASRC="#island" repeats the rows of its body for each record (DATAPAGESIZE records at a
// time, nextPage() and the others), its elements with DATAFLD showing that record's fields, a
// table inside with DATAFLD repeating a nested field's records; any other element with DATASRC
// and DATAFLD shows that field of the current record, and a control bound so (INPUT, SELECT,
// TEXTAREA) writes the reader's change into the record, as into the island's XML.
// island.recordset is ADO's Recordset over the records (ie-recordset.js, makeRecordset).
// As MSXML's data source saw an island: its root's child elements are the records; a record's
// fields are its attributes and its child elements, a child that repeats or holds elements
// being a nested field of records of its own, and an element of text alone having "$Text".
// Bound once the document is parsed, and only when it has an element with DATASRC.
(function (ie, makeRecordset) {
  'use strict';
  if (!ie || ie.binding) return;
  ie.binding = true;

  var childElements = function (node) {
    var list = [];
    for (var c = node.firstElementChild; c; c = c.nextElementSibling) list.push(c);
    return list;
  };
  var textOf = function (node) { return node.textContent.replace(/^[ \t\r\n]+|[ \t\r\n]+$/g, ''); };

  // ---- Records of elements, and their fields' names and kinds (attr, leaf, nested, text).
  function schemaOf(rows) {
    var schema = {names: [], kinds: {}};
    var add = function (name, kind) {
      if (!Object.prototype.hasOwnProperty.call(schema.kinds, name)) {
        schema.names.push(name);
        schema.kinds[name] = kind;
      } else if (kind === 'nested') {
        schema.kinds[name] = kind;
      }
    };
    rows.forEach(function (row) {
      Array.prototype.forEach.call(row.attributes, function (a) { add(a.name, 'attr'); });
      var seen = {};
      childElements(row).forEach(function (c) {
        add(c.nodeName, seen[c.nodeName] || c.firstElementChild ? 'nested' : 'leaf');
        seen[c.nodeName] = true;
      });
      if (!row.firstElementChild) add('$Text', 'text');
    });
    return schema;
  }
  function nameIn(schema, name) {
    if (Object.prototype.hasOwnProperty.call(schema.kinds, name)) return name;
    var lower = String(name).toLowerCase();
    for (var i = 0; i < schema.names.length; ++i) if (schema.names[i].toLowerCase() === lower) return schema.names[i];
    return null;
  }
  function childNamed(row, name) {
    for (var c = row.firstElementChild; c; c = c.nextElementSibling) if (c.nodeName === name) return c;
    return null;
  }
  function recordOf(row, schema) {
    return {
      get: function (key) {
        var name = nameIn(schema, key);
        if (key === '$Text' || name === '$Text') return textOf(row);
        if (!name) return '';
        if (schema.kinds[name] === 'attr') return row.getAttribute(name) || '';
        var child = childNamed(row, name);
        return child ? textOf(child) : '';
      },
      set: function (key, value) {
        var name = nameIn(schema, key) || String(key);
        if (name === '$Text') {
          row.textContent = value;
        } else if (schema.kinds[name] === 'attr') {
          row.setAttribute(name, value);
        } else {
          var child = childNamed(row, name);
          if (!child) child = row.appendChild(row.ownerDocument.createElement(name));
          child.textContent = value;
        }
      },
      sub: function (key) {
        var name = nameIn(schema, key);
        if (!name || schema.kinds[name] !== 'nested') return null;
        var rows = childElements(row).filter(function (c) { return c.nodeName === name; });
        return {records: recordsOf(rows), names: schemaOf(rows).names, rows: rows};
      }
    };
  }
  function recordsOf(rows) {
    var schema = schemaOf(rows);
    var records = rows.map(function (row) { return recordOf(row, schema); });
    records.names = schema.names;
    return records;
  }

  // ---- The islands' data: one recordset each, made again when the island's XML is replaced.
  var sources = new WeakMap();
  function sourceFor(island) {
    var doc = island.XMLDocument, root = doc && doc.documentElement;
    var known = sources.get(island);
    if (known && known.root === root) return known;
    var records = recordsOf(root ? childElements(root) : []);
    var source = {root: root, island: island, records: records, shows: []};
    source.recordset = makeRecordset(records, records.names, function (what) { changed(source, what); });
    sources.set(island, source);
    return source;
  }
  function changed(source, what) {
    source.shows.slice().forEach(function (show) { show(what); });
    if (what === 'position') fire(source.island, 'rowenter');
  }
  // An island's event, to its listeners (attachEvent, <script for event>) and its handler
  // (the property, or the attribute, which the engine does not compile on an unknown element).
  function fire(island, name) {
    island.dispatchEvent(new Event(name));
    var handler = island['on' + name];
    if (typeof handler !== 'function' && island.hasAttribute('on' + name)) {
      try { handler = new Function('event', island.getAttribute('on' + name)); } catch (x) { handler = null; }
    }
    if (typeof handler === 'function') handler.call(island, window.event);
  }
  function sourceNamed(doc, reference) {
    var id = String(reference || '').trim().replace(/^#/, '');
    var island = id ? doc.getElementById(id) : null;
    return island && island.localName === 'xml' ? sourceFor(island) : null;
  }

  // ---- What an element shows of a field, and what a control writes back.
  var buttonTypes = /^(button|submit|reset|image)$/;
  function show(element, value) {
    var v = value === null || value === undefined ? '' : String(value), tag = element.localName;
    if (tag === 'input') {
      var type = String(element.type).toLowerCase();
      if (type === 'checkbox') element.checked = /^(true|1|-1|yes|on)$/i.test(v.trim());
      else if (type === 'radio') element.checked = element.value === v;
      else if (!buttonTypes.test(type) && element.value !== v) element.value = v;
    } else if (tag === 'select' || tag === 'textarea') {
      if (element.value !== v) element.value = v;
    } else if (tag === 'img' || tag === 'iframe' || tag === 'frame') {
      element.src = v.replace(/\\/g, '/');
    } else if (tag === 'a') {
      element.href = v.replace(/\\/g, '/');
    } else if (/^html$/i.test(element.getAttribute('dataformatas') || '')) {
      element.innerHTML = v;
    } else {
      element.textContent = v;
    }
  }
  function written(element) {
    var tag = element.localName;
    if (tag === 'select' || tag === 'textarea') return element.value;
    if (tag !== 'input') return null;
    var type = String(element.type).toLowerCase();
    if (type === 'checkbox') return element.checked ? 'true' : 'false';
    if (type === 'radio') return element.checked ? element.value : null;
    return buttonTypes.test(type) ? null : element.value;
  }
  // element shows the field of the record record() gives; a control writes into it.
  function bindField(element, source, field, record) {
    var refresh = function () {
      var r = record();
      show(element, r ? r.get(field) : '');
    };
    refresh.element = element;
    source.shows.push(refresh);
    refresh();
    if (/^(input|select|textarea)$/.test(element.localName)) {
      element.addEventListener('change', function () {
        var r = record(), value = written(element);
        if (!r || value === null) return;
        r.set(field, value);
        changed(source, 'value');
      });
    }
    return refresh;
  }

  // ---- Tables that repeat their body for each record.
  var templates = new WeakMap();  // table -> its body's rows as written
  var recordNumbers = new WeakMap();  // a repeated row -> its record's number, from 1
  var pages = new WeakMap();  // table -> {page, count, render}
  var insideRepeated = function (element) {
    for (var t = element.parentElement && element.parentElement.closest('table[datasrc], table[datafld]'); t;
         t = t.parentElement && t.parentElement.closest('table[datasrc], table[datafld]')) {
      for (var n = element; n && n !== t; n = n.parentElement) if (n.localName === 'tbody') return true;
    }
    return false;
  };
  // table repeats records() (a list, read again at each render) with source's changes.
  function repeat(table, source, records) {
    var body = table.tBodies[0];
    if (!body) return;
    if (!templates.has(table)) {
      var template = document.createDocumentFragment();
      while (body.firstChild) template.appendChild(body.firstChild);
      templates.set(table, template);
    }
    var state = pages.get(table) || {page: 0, count: 0};
    pages.set(table, state);
    state.render = function () {
      var list = records() || [], size = parseInt(table.getAttribute('datapagesize'), 10) || 0;
      state.count = size > 0 ? Math.max(1, Math.ceil(list.length / size)) : 1;
      state.page = Math.min(state.page, state.count - 1);
      var from = size > 0 ? state.page * size : 0, to = size > 0 ? Math.min(list.length, from + size) : list.length;
      source.shows = source.shows.filter(function (s) { return !s.of || s.of !== table; });
      while (body.firstChild) body.removeChild(body.firstChild);
      for (var i = from; i < to; ++i) {
        var copy = templates.get(table).cloneNode(true);
        childElements(copy).forEach(function (row) { recordNumbers.set(row, i + 1); });
        bindInside(copy, source, list[i], table);
        body.appendChild(copy);
      }
    };
    state.render();
  }
  // The elements of a repeated row show its record's fields (a table inside, with DATASRC as
  // IE asked or without, repeats the record's nested field).
  function bindInside(root, source, record, table) {
    var bound = root.querySelectorAll('[datafld]');
    Array.prototype.forEach.call(bound, function (element) {
      if (isInNestedBody(element, root)) return;
      var field = element.getAttribute('datafld');
      if (element.localName === 'table') {
        repeat(element, source, function () {
          var nested = record.sub(field);
          return nested ? nested.records : [];
        });
        return;
      }
      var refresh = bindField(element, source, field, function () { return record; });
      refresh.of = table;
    });
  }
  // Whether element lies in the body of a bound table inside root, which binds it itself.
  function isInNestedBody(element, root) {
    for (var n = element.parentElement; n && n !== root; n = n.parentElement)
      if (n.localName === 'tbody' && n.parentElement && n.parentElement.hasAttribute('datafld')) return true;
    return false;
  }

  var boundElements = new WeakMap();
  function bindElement(element) {
    var source = sourceNamed(element.ownerDocument, element.getAttribute('datasrc'));
    if (!source || boundElements.has(element)) return;
    var field = element.getAttribute('datafld');
    boundElements.set(element, source);
    var current = function () { return source.recordset.__pubshellRecord; };
    if (element.localName === 'table') {
      // The whole recordset, or the current record's nested field.
      repeat(element, source, field ? function () {
        var r = current(), nested = r && r.sub(field);
        return nested ? nested.records : [];
      } : function () { return source.records; });
      if (field) {
        var again = function (what) { if (what === 'position') pages.get(element).render(); };
        source.shows.push(again);
      }
    } else if (field) {
      bindField(element, source, field, current);
    }
  }
  function bindDocument() {
    var first = document.querySelector('[datasrc]');
    if (!first) return;
    var islandsUsed = [];
    Array.prototype.forEach.call(document.querySelectorAll('[datasrc]'), function (element) {
      if (insideRepeated(element)) return;
      bindElement(element);
      var source = boundElements.get(element);
      if (source && islandsUsed.indexOf(source.island) < 0) islandsUsed.push(source.island);
    });
    islandsUsed.forEach(function (island) { fire(island, 'datasetcomplete'); });
  }
  document.addEventListener('DOMContentLoaded', bindDocument);

  // ---- The members of IE's object model for binding.
  Object.defineProperty(HTMLUnknownElement.prototype, 'recordset', {
    get: function () { return this.localName === 'xml' ? sourceFor(this).recordset : undefined; },
    configurable: true
  });
  var reflected = {dataSrc: 'datasrc', dataFld: 'datafld', dataFormatAs: 'dataformatas', dataPageSize: 'datapagesize'};
  Object.keys(reflected).forEach(function (name) {
    if (name in HTMLElement.prototype) return;
    var attribute = reflected[name];
    Object.defineProperty(HTMLElement.prototype, name, {
      get: function () {
        var v = this.getAttribute(attribute);
        return name === 'dataPageSize' ? parseInt(v, 10) || 0 : v || '';
      },
      set: function (value) {
        this.setAttribute(attribute, String(value));
        // Bound again from now on, as IE did when a script named another source or field.
        var source = boundElements.get(this);
        if (source && this.localName !== 'table') {
          source.shows = source.shows.filter(function (s) { return !s.element || s.element !== this; }, this);
          boundElements.delete(this);
        }
        if (this.isConnected && this.hasAttribute('datasrc')) bindElement(this);
      },
      configurable: true
    });
  });
  Object.defineProperty(HTMLElement.prototype, 'recordNumber', {
    get: function () {
      for (var n = this; n; n = n.parentElement) if (recordNumbers.has(n)) return recordNumbers.get(n);
      return null;
    },
    configurable: true
  });
  var paging = {
    firstPage: function (state) { state.page = 0; },
    lastPage: function (state) { state.page = state.count - 1; },
    nextPage: function (state) { state.page = Math.min(state.count - 1, state.page + 1); },
    previousPage: function (state) { state.page = Math.max(0, state.page - 1); }
  };
  Object.keys(paging).forEach(function (name) {
    if (name in HTMLTableElement.prototype) return;
    Object.defineProperty(HTMLTableElement.prototype, name, {
      value: function () {
        var state = pages.get(this);
        if (!state) return;
        paging[name](state);
        state.render();
      },
      configurable: true, writable: true
    });
  });
})
