// SPDX-License-Identifier: Apache-2.0
// ADO's Recordset as IE's data binding gave it to a page's scripts (island.recordset), over
// records that the caller reads and writes. DOM-free, so that node tests it
// (tests/unit/ie_recordset_test.js). JScript reached ADO through IDispatch, which found
// members in any letter case (rs.MoveNext(), rs.movenext(), rs.EOF, rs.eof), and called the
// default member (rs("answer") is rs.Fields("answer")): the objects here are case-blind and
// callable likewise.
// records: [{get(name), set(name, value), sub(name) (a nested recordset's records, or null)}];
// names: the fields' names, in order; changed(what): after the position ('position') or a
// field's value ('value') changed.
(function (records, names, changed) {
  'use strict';
  return makeRecordset(records, names, changed);

  function makeRecordset(records, names, changed) {
    var notify = typeof changed === 'function' ? changed : function () {};
    function automationError(message, number) {
      var error = new Error(message);
      error.number = number;
      error.description = message;
      return error;
    }
    var noRecord = function () {
      return automationError('Either BOF or EOF is True, or the current record has been deleted. ' +
                             'Requested operation requires a current record.', -2146825267);
    };
    var noItem = function () {
      return automationError('Item cannot be found in the collection corresponding to the requested name or ordinal.',
                             -2146825023);
    };
    // An object whose members are found in any case, callable as its default member is.
    function caseBlind(members, call) {
      var table = {};
      Object.keys(members).forEach(function (name) { table[name.toLowerCase()] = members[name]; });
      var find = function (key) {
        return typeof key === 'string' && Object.prototype.hasOwnProperty.call(table, key.toLowerCase())
            ? table[key.toLowerCase()] : null;
      };
      return new Proxy(function () {}, {
        apply: function (target, self, args) { return call.apply(null, args); },
        get: function (target, key) {
          var member = find(key);
          if (!member) return key === Symbol.toPrimitive || key === 'toString' ? undefined : target[key];
          return member.get ? member.get() : member.value;
        },
        set: function (target, key, value) {
          var member = find(key);
          if (member && member.set) member.set(value);
          else if (!member) target[key] = value;
          return true;
        },
        has: function (target, key) { return !!find(key) || key in target; }
      });
    }
    var value = function (v) { return {value: v}; };

    var at = 0;
    var count = function () { return records.length; };
    var bof = function () { return count() === 0 || at < 0; };
    var eof = function () { return count() === 0 || at >= count(); };
    var current = function () {
      if (bof() || eof()) throw noRecord();
      return records[at];
    };
    function moveTo(position) {
      at = Math.max(-1, Math.min(count(), position));
      notify('position');
    }
    function indexOfName(key) {
      if (typeof key === 'number' || /^\d+$/.test(String(key))) {
        var i = Number(key);
        return i < names.length ? i : -1;
      }
      var lower = String(key).toLowerCase();
      for (var n = 0; n < names.length; ++n) if (names[n].toLowerCase() === lower) return n;
      return -1;
    }

    // A field of the current record (the record is the current one when the field is read).
    var fieldObjects = [];
    function field(key) {
      var i = indexOfName(key);
      if (i < 0) throw noItem();
      if (fieldObjects[i]) return fieldObjects[i];
      var name = names[i];
      var read = function () {
        var record = current(), nested = record.sub ? record.sub(name) : null;
        return nested ? makeRecordset(nested.records, nested.names, changed) : record.get(name);
      };
      var write = function (v) {
        current().set(name, v === null || v === undefined ? '' : String(v));
        notify('value');
      };
      var members = {
        Name: value(name), Value: {get: read, set: write}, UnderlyingValue: {get: read},
        OriginalValue: {get: read}, Type: value(202), DefinedSize: value(-1), Attributes: value(0),
        ActualSize: {get: function () { var v = read(); return typeof v === 'string' ? v.length : -1; }}
      };
      fieldObjects[i] = caseBlind(members, function () { return read(); });
      return fieldObjects[i];
    }
    var fields = caseBlind({
      Count: {get: function () { return names.length; }},
      Item: value(function (key) { return field(key); }),
      Refresh: value(function () {})
    }, field);

    var self = null;
    var move = function (how) { return value(function () { how(); }); };
    self = caseBlind({
      Fields: {get: function () { return fields; }},
      Collect: value(function (key) { return field(key).Value; }),
      EOF: {get: eof}, BOF: {get: bof},
      RecordCount: {get: count},
      AbsolutePosition: {
        get: function () { return eof() ? -3 : bof() ? -2 : at + 1; },
        set: function (v) {
          var p = Number(v);
          if (!(p >= 1 && p <= count())) throw automationError('Arguments are of the wrong type, are out of ' +
                                                                 'acceptable range, or are in conflict with one another.',
                                                                 -2146825287);
          moveTo(p - 1);
        }
      },
      Bookmark: {get: function () { return at; }, set: function (v) { moveTo(Number(v)); }},
      State: value(1), CursorType: value(3), LockType: value(3), PageSize: value(10),
      MoveFirst: move(function () { moveTo(0); }),
      MoveLast: move(function () { moveTo(count() - 1); }),
      MoveNext: move(function () {
        if (eof()) throw noRecord();
        moveTo(at + 1);
      }),
      MovePrevious: move(function () {
        if (bof()) throw noRecord();
        moveTo(at - 1);
      }),
      Move: value(function (n) {
        if ((n > 0 && eof()) || (n < 0 && bof())) throw noRecord();
        moveTo(at + Number(n || 0));
      }),
      Clone: value(function () { return makeRecordset(records, names, changed); }),
      // For the binding: the current record, or null at BOF or EOF.
      __pubshellRecord: {get: function () { return bof() || eof() ? null : records[at]; }},
      Update: value(function () {}), CancelUpdate: value(function () {}), Requery: value(function () { moveTo(0); }),
      Close: value(function () {})
    }, field);
    return self;
  }
})
