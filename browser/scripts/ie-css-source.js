// SPDX-License-Identifier: Apache-2.0
// IE's own declarations in style text, read without the DOM: the engine drops filter:alpha(),
// progid:DXImageTransform..., behavior:url() and expression() as it parses, so the layer reads
// them from the source. Returns the functions; ie-css.js, ie-filters.js and ie-behaviors.js use
// them.
(function () {
  'use strict';
  // The text without comments, strings kept.
  function uncomment(text) {
    var out = '', i = 0, quote = null;
    text = String(text);
    while (i < text.length) {
      var c = text[i];
      if (quote) {
        out += c;
        if (c === '\\' && i + 1 < text.length) out += text[++i];
        else if (c === quote) quote = null;
        ++i;
      } else if (c === '/' && text[i + 1] === '*') {
        var end = text.indexOf('*/', i + 2);
        i = end < 0 ? text.length : end + 2;
        out += ' ';
      } else {
        if (c === '"' || c === "'") quote = c;
        out += c;
        ++i;
      }
    }
    return out;
  }
  // The index of the first stop character at depth 0 (outside strings and brackets) from i.
  function scan(text, i, stops) {
    var depth = 0, quote = null;
    for (; i < text.length; ++i) {
      var c = text[i];
      if (quote) {
        if (c === '\\') ++i;
        else if (c === quote) quote = null;
      } else if (c === '"' || c === "'") {
        quote = c;
      } else if (depth === 0 && stops.indexOf(c) >= 0) {
        return i;
      } else if (c === '(' || c === '[' || c === '{') {
        ++depth;
      } else if (c === ')' || c === ']' || c === '}') {
        if (depth === 0) return i;
        --depth;
      }
    }
    return text.length;
  }
  // "a: b; c: d" -> [{name, value, important}], names in lower case.
  function declarations(text) {
    var list = [], i = 0;
    text = uncomment(text);
    while (i < text.length) {
      var end = scan(text, i, ';');
      var part = text.slice(i, end), colon = part.indexOf(':');
      if (colon > 0) {
        var name = part.slice(0, colon).trim().toLowerCase(), value = part.slice(colon + 1).trim();
        var important = /!\s*important\s*$/i.test(value);
        if (important) value = value.replace(/!\s*important\s*$/i, '').trim();
        if (name) list.push({name: name, value: value, important: important});
      }
      i = end + 1;
    }
    return list;
  }
  // A style sheet's rules in order: {selector, declarations, media} (media: the enclosing
  // @media's condition or ''), and imports: the addresses of its @import rules.
  function rules(text, media, out) {
    out = out || {rules: [], imports: []};
    text = uncomment(text);
    var i = 0;
    while (i < text.length) {
      while (i < text.length && /[\s;]/.test(text[i])) ++i;
      if (i >= text.length) break;
      if (text.slice(i, i + 4) === '<!--' || text.slice(i, i + 3) === '-->') { i += text[i] === '<' ? 4 : 3; continue; }
      var open = scan(text, i, '{;');
      var head = text.slice(i, open).trim();
      if (text[open] !== '{') {
        var imported = /^@import\s+(?:url\(\s*)?(["']?)([^"')\s]+)\1/i.exec(head);
        if (imported) out.imports.push(imported[2]);
        i = open + 1;
        continue;
      }
      var close = scan(text, open + 1, '}');
      var body = text.slice(open + 1, close);
      if (/^@media\b/i.test(head)) rules(body, head.replace(/^@media\s*/i, ''), out);
      else if (head[0] !== '@') out.rules.push({selector: head, declarations: declarations(body), media: media || ''});
      i = close + 1;
    }
    return out;
  }
  // IE's filter text, told from the standard filter property's: a progid, IE's functions with
  // name=value parameters (blur(strength=3), not blur(3px)), its bare names (gray, flipH).
  function isIeFilter(text) {
    text = String(text);
    return /progid\s*:/i.test(text) ||
        /\b(alpha|blur|dropshadow|shadow|glow|chroma|mask|wave|light|motionblur|blendtrans|revealtrans)\s*\(\s*(\)|[^)]*=)/i.test(text) ||
        text.trim().split(/\s+/).some(function (word) { return /^(gray|invert|xray|fliph|flipv)$/i.test(word); });
  }
  // IE's own declarations: those the engine drops or reads otherwise.
  function isIeOnly(declaration) {
    if (declaration.name === 'behavior') return true;
    if (/^(-ms-)?filter$/.test(declaration.name)) return isIeFilter(declaration.value.replace(/^\s*(["'])(.*)\1\s*$/, '$2'));
    return /\bexpression\s*\(/i.test(declaration.value);
  }
  // expression(code) -> code, or null.
  function expressionOf(value) {
    var m = /^\s*expression\s*\(/i.exec(String(value));
    if (!m) return null;
    var start = m[0].length, end = scan(String(value), start, '');
    return String(value).slice(start, end).trim();
  }
  // behavior: url(a.htc) url(#default#VML) -> ['a.htc', '#default#VML'].
  function behaviorUrls(value) {
    var list = [], re = /url\(\s*(["']?)([^"')]*)\1\s*\)/gi, m;
    while ((m = re.exec(String(value)))) if (m[2].trim()) list.push(m[2].trim());
    return list;
  }
  // filter: "alpha(opacity=50) progid:DXImageTransform.Microsoft.Blur(pixelradius=2)" ->
  // [{name: 'alpha', full: 'alpha', params: {opacity: '50'}}, {name: 'blur', full:
  // 'DXImageTransform.Microsoft.Blur', params: {pixelradius: '2'}}]; names and keys in lower case.
  function filters(value) {
    var list = [], text = String(value).trim(), re = /\s*(progid\s*:\s*)?([\w.]+)\s*(\()?/y, m;
    if (/^["'].*["']$/.test(text)) text = text.slice(1, -1);  // -ms-filter's quoted form
    while (re.lastIndex < text.length && (m = re.exec(text))) {
      var full = m[2], params = {}, index = re.lastIndex;
      if (m[3]) {
        var end = scan(text, index, '');
        text.slice(index, end).split(/,(?=(?:[^'"]|'[^']*'|"[^"]*")*$)/).forEach(function (pair) {
          var eq = pair.indexOf('=');
          if (eq > 0) params[pair.slice(0, eq).trim().toLowerCase()] = pair.slice(eq + 1).trim().replace(/^(["'])(.*)\1$/, '$2');
        });
        index = end + 1;
      }
      re.lastIndex = index;
      list.push({name: full.split('.').pop().toLowerCase(), full: full, params: params});
      while (re.lastIndex < text.length && /[\s,]/.test(text[re.lastIndex])) ++re.lastIndex;
    }
    return list;
  }
  var transitions = /^(blendtrans|revealtrans|fade|barn|blinds|checkerboard|gradientwipe|inset|iris|pixelate|radialwipe|randombars|randomdissolve|slide|spiral|stretch|strips|wheel|zigzag)$/;
  var isTransition = function (filter) { return transitions.test(filter.name); };
  // #AARRGGBB (IE's gradients) or a CSS colour.
  function colour(value) {
    var m = /^#([0-9a-f]{2})([0-9a-f]{6})$/i.exec(String(value || '').trim());
    if (!m) return String(value || '').trim();
    return 'rgba(' + [0, 2, 4].map(function (i) { return parseInt(m[2].substr(i, 2), 16); }).join(', ') + ', ' +
        (parseInt(m[1], 16) / 255).toFixed(3).replace(/\.?0+$/, '') + ')';
  }
  var number = function (value, fallback) {
    var n = parseFloat(value);
    return isNaN(n) ? fallback : n;
  };
  // The standard declarations that draw what a list of IE's filters drew (those with no
  // equivalent are left out): {opacity, filter, transform, 'background-image'...}.
  function standardOf(list, resolve) {
    var opacity = 1, effects = [], transforms = [], out = {};
    list.forEach(function (f) {
      var p = f.params;
      if (p.enabled !== undefined && /^(false|0)$/i.test(p.enabled)) return;
      switch (f.name) {
        case 'alpha': opacity *= number(p.opacity, 100) / 100; break;
        case 'gray': effects.push('grayscale(1)'); break;
        case 'invert': effects.push('invert(1)'); break;
        case 'xray': effects.push('grayscale(1)', 'invert(1)'); break;
        case 'blur': effects.push('blur(' + number(p.pixelradius !== undefined ? p.pixelradius : p.strength, 2) + 'px)'); break;
        case 'dropshadow':
          effects.push('drop-shadow(' + number(p.offx, 5) + 'px ' + number(p.offy, 5) + 'px 0 ' + colour(p.color || '#000') + ')');
          break;
        case 'shadow':
          effects.push('drop-shadow(' + number(p.strength, 5) / 2 + 'px ' + number(p.strength, 5) / 2 + 'px ' +
                       number(p.strength, 5) / 2 + 'px ' + colour(p.color || '#000') + ')');
          break;
        case 'glow': effects.push('drop-shadow(0 0 ' + number(p.strength, 5) + 'px ' + colour(p.color || 'red') + ')'); break;
        case 'fliph': transforms.push('scaleX(-1)'); break;
        case 'flipv': transforms.push('scaleY(-1)'); break;
        case 'basicimage':
          if (p.opacity !== undefined) opacity *= number(p.opacity, 1);
          if (number(p.grayscale, 0)) effects.push('grayscale(1)');
          if (number(p.invert, 0)) effects.push('invert(1)');
          if (number(p.rotation, 0)) transforms.push('rotate(' + 90 * number(p.rotation, 0) + 'deg)');
          if (number(p.mirror, 0)) transforms.push('scaleX(-1)');
          break;
        case 'gradient':
          out['background-image'] = 'linear-gradient(' + (number(p.gradienttype, 0) === 1 ? 'to right' : 'to bottom') + ', ' +
              colour(p.startcolorstr || p.startcolor || '#FF000000') + ', ' + colour(p.endcolorstr || p.endcolor || '#FFFFFFFF') + ')';
          break;
        case 'alphaimageloader':
          if (p.src) {
            out['background-image'] = 'url("' + (resolve ? resolve(p.src) : p.src) + '")';
            out['background-repeat'] = 'no-repeat';
            out['background-size'] = /^scale$/i.test(p.sizingmethod || '') ? '100% 100%' : 'auto';
          }
          break;
        default: break;
      }
    });
    if (opacity !== 1) out.opacity = String(Math.max(0, Math.min(1, Math.round(opacity * 1000) / 1000)));
    if (effects.length) out.filter = effects.join(' ');
    if (transforms.length) out.transform = transforms.join(' ');
    return out;
  }
  // The filter's text again, as IE gave it back (after a script changed a parameter).
  function filterText(list) {
    return list.map(function (f) {
      var keys = Object.keys(f.params);
      var args = keys.map(function (k) { return k + '=' + f.params[k]; }).join(', ');
      return (f.full.indexOf('.') >= 0 ? 'progid:' : '') + f.full + (keys.length || f.full.indexOf('.') >= 0 ? '(' + args + ')' : '');
    }).join(' ');
  }
  return {
    declarations: declarations, rules: rules, isIeOnly: isIeOnly, isIeFilter: isIeFilter, expressionOf: expressionOf,
    behaviorUrls: behaviorUrls, filters: filters, isTransition: isTransition, standardOf: standardOf,
    filterText: filterText
  };
})
