// SPDX-License-Identifier: Apache-2.0
// An HTML component (.htc) read without the DOM: its PUBLIC:PROPERTY, PUBLIC:METHOD,
// PUBLIC:EVENT and PUBLIC:ATTACH declarations (with or without the prefix, any letter case)
// and the text of its scripts. Returns the reader; ie-behaviors.js runs what it finds.
(function () {
  'use strict';
  function attributes(text) {
    var found = {}, re = /([\w:-]+)\s*(?:=\s*("[^"]*"|'[^']*'|[^\s"'>\/]+))?/g, m;
    while ((m = re.exec(text))) {
      var value = m[2] === undefined ? '' : m[2].replace(/^(["'])([\s\S]*)\1$/, '$2');
      found[m[1].toLowerCase()] = value;
    }
    return found;
  }
  return function readHtc(text) {
    text = String(text).replace(/<!--[\s\S]*?-->/g, function (comment) {
      return /<script/i.test(comment) ? comment : '';
    });
    var component = {properties: [], methods: [], events: [], attaches: [], scripts: [], defaults: {}};
    var scripts = /<script\b([^>]*)>([\s\S]*?)<\/script\s*>/gi, m;
    var outside = text.replace(scripts, function (whole, attrs, body) {
      var a = attributes(attrs);
      if (!a.language || /^(j|java|ecma)script/i.test(a.language) || !a.type || /javascript|jscript|ecmascript/i.test(a.type))
        if (!/vbs/i.test(a.language || '') && !/vbs/i.test(a.type || '')) component.scripts.push(body.replace(/^\s*<!--/, '').replace(/-->\s*$/, ''));
      return '';
    });
    var tags = /<\s*(?:[\w-]+:)?(property|method|event|attach|component|defaults)\b([^>]*)>/gi;
    while ((m = tags.exec(outside))) {
      var kind = m[1].toLowerCase(), a = attributes(m[2]);
      if (kind === 'property' && a.name) component.properties.push(a);
      else if (kind === 'method' && a.name) component.methods.push(a);
      else if (kind === 'event' && a.name) component.events.push(a);
      else if (kind === 'attach' && a.event) component.attaches.push(a);
      else if (kind === 'defaults') component.defaults = a;
    }
    return component;
  };
})
