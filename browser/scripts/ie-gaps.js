// SPDX-License-Identifier: Apache-2.0
// The pages' world, in pubtool check only, after the IE layer: the members of IE 6's object
// model that neither the layer nor the engine gives, each a trap that tells the check where the
// page touched it, so that a page that half runs is not passed in silence. The trap answers as
// the shell would (undefined; a value the page sets stays as its own, as IE kept expandos);
// only `name in object` differs from the shell, where the member is absent. The names are
// unscopable, so that an inline handler's own names (onclick="start()", the page's start, not
// an image's start) still reach the page's globals through the element and the document in
// its scope, as in the shell. The place is the
// caller's, when it is the page's (a file of the publication, not the layer's code nor the
// shell's own under /.pubshell/); each member at each place is told once: config.message and
// JSON {member, url, line}.
(function (config) {
  'use strict';
  if (window.__pubshellIeGaps) return;
  Object.defineProperty(window, '__pubshellIeGaps', {value: true});
  var tell = console.warn.bind(console), told = new Set();
  var targets = [
    ['document', typeof Document !== 'undefined' && Document.prototype,
     ['selection', 'recalc', 'createEventObject', 'createStyleSheet', 'namespaces', 'parentWindow', 'fileSize',
      'fileCreatedDate', 'fileModifiedDate', 'fileUpdatedDate', 'protocol', 'uniqueID', 'expando', 'mimeType',
      'nameProp', 'security', 'onpropertychange', 'onactivate', 'ondeactivate', 'onbeforeactivate', 'onhelp',
      'onstop', 'onbeforeeditfocus', 'oncontrolselect']],
    ['element', typeof HTMLElement !== 'undefined' && HTMLElement.prototype,
     ['filters', 'runtimeStyle', 'setCapture', 'releaseCapture', 'fireEvent', 'mergeAttributes', 'applyElement',
      'clearAttributes', 'componentFromPoint', 'doScroll', 'getAdjacentText', 'replaceAdjacentText',
      'setExpression', 'getExpression', 'removeExpression', 'addBehavior', 'removeBehavior', 'behaviorUrns',
      'canHaveChildren', 'canHaveHTML', 'scopeName', 'tagUrn', 'sourceIndex', 'uniqueID', 'uniqueNumber',
      'createTextRange', 'isTextEdit', 'parentTextEdit', 'hideFocus', 'onpropertychange',
      'onfilterchange', 'onbeforeupdate', 'onafterupdate', 'onerrorupdate', 'onactivate', 'ondeactivate',
      'onbeforeactivate', 'onbeforedeactivate', 'onhelp', 'onlosecapture', 'onmove', 'onmovestart', 'onmoveend',
      'onresizestart', 'onresizeend', 'oncontrolselect', 'onbeforeeditfocus', 'ondataavailable',
      'ondatasetchanged', 'onrowexit', 'onrowsdelete', 'onrowsinserted', 'oncellchange', 'onlayoutcomplete']],
    ['window', typeof Window !== 'undefined' && Window.prototype,
     ['createPopup', 'clipboardData', 'execScript', 'showHelp', 'dialogHeight', 'dialogWidth', 'dialogLeft',
      'dialogTop', 'offscreenBuffering', 'onhelp']],
    ['event', typeof Event !== 'undefined' && Event.prototype,
     ['srcFilter', 'srcUrn', 'propertyName', 'qualifier', 'reason', 'dataFld', 'boundElements', 'recordset',
      'altLeft', 'ctrlLeft', 'shiftLeft', 'nextPage', 'contentOverflow', 'behaviorCookie', 'behaviorPart',
      'bookmarks']],
    ['style', typeof CSSStyleDeclaration !== 'undefined' && CSSStyleDeclaration.prototype,
     ['pixelLeft', 'pixelTop', 'pixelWidth', 'pixelHeight', 'posLeft', 'posTop', 'posWidth', 'posHeight',
      'styleFloat', 'behavior']],
    ['styleSheet', typeof CSSStyleSheet !== 'undefined' && CSSStyleSheet.prototype,
     ['owningElement', 'imports', 'cssText', 'readOnly']],
    ['screen', typeof Screen !== 'undefined' && Screen.prototype,
     ['deviceXDPI', 'deviceYDPI', 'logicalXDPI', 'logicalYDPI', 'fontSmoothingEnabled', 'bufferDepth',
      'updateInterval']],
    ['table', typeof HTMLTableElement !== 'undefined' && HTMLTableElement.prototype, ['moveRow', 'cells']],
    ['img', typeof HTMLImageElement !== 'undefined' && HTMLImageElement.prototype,
     ['dynsrc', 'loop', 'start', 'fileSize', 'mimeType']],
    ['object', typeof HTMLObjectElement !== 'undefined' && HTMLObjectElement.prototype, ['object', 'altHtml', 'classid']],
    ['external', typeof External !== 'undefined' && External.prototype, ['AddFavorite', 'ShowBrowserUI', 'NavigateAndFind']],
    ['node', typeof Node !== 'undefined' && Node.prototype,
     ['nodeTypeString', 'dataType', 'definition', 'parsed', 'nodeTypedValue', 'transformNodeToObject', 'nodeFromID',
      'createNode', 'validate', 'abort', 'ondataavailable', 'ontransformnode']]
  ];
  var own = location.protocol + '//' + location.host + '/';
  // Where the member was touched: the caller of the trap (the first frame that is not this
  // script's, named config.source), when it is the publication's own code; null when it is
  // the shell's (the layer reading a page's handler, the players under /.pubshell/).
  function place() {
    var lines = String(new Error().stack || '').split('\n');
    for (var i = 1; i < lines.length; ++i) {
      if (lines[i].indexOf(config.source) >= 0) continue;
      var found = /((?:[a-z][\w+.-]*):\/\/[^\s()]*?):(\d+):\d+\)?\s*$/i.exec(lines[i]);
      if (!found || found[1].indexOf(own) !== 0) return null;
      return found[1].slice(own.length - 1).indexOf('/.pubshell/') === 0 ? null : {url: found[1], line: +found[2]};
    }
    return null;
  }
  function report(member) {
    var where = place();
    if (!where) return;
    var key = member + ' ' + where.url + ':' + where.line;
    if (told.has(key)) return;
    told.add(key);
    tell(config.message + JSON.stringify({member: member, url: where.url, line: where.line}));
  }
  function unscopable(proto, name) {
    var list = Object.prototype.hasOwnProperty.call(proto, Symbol.unscopables) ? proto[Symbol.unscopables] : null;
    if (!list) {
      list = Object.create(proto[Symbol.unscopables] || null);
      Object.defineProperty(proto, Symbol.unscopables, {value: list, configurable: true});
    }
    list[name] = true;
  }
  targets.forEach(function (target) {
    var prefix = target[0], proto = target[1];
    if (!proto) return;
    target[2].forEach(function (name) {
      if (name in proto) return;
      unscopable(proto, name);
      Object.defineProperty(proto, name, {
        get: function () {
          report(prefix + '.' + name);
          return undefined;
        },
        set: function (value) {
          report(prefix + '.' + name);
          Object.defineProperty(this, name, {value: value, writable: true, configurable: true, enumerable: true});
        },
        configurable: true
      });
    });
  });
})
