// SPDX-License-Identifier: Apache-2.0
// The pages' own world, on a page (or frame) that holds Flash markup, before that markup: the
// scheme serves this script ahead of the first <pubshell-flash> (pages/MediaMarkup.h), and each
// such element plays its movie in the Flash player built into the program (Ruffle). The element
// answers the scripting calls the era's pages made on the movie object, as far as the player
// allows, and the movie's fscommand reaches the page's NAME_DoFSCommand as it did in IE.
// config: playerBase (the player's files, or '' when the program has none), largestMovie (the
// most a movie may declare it inflates to; the shell serves a larger one's header alone), version
// (the Flash Player told, "8,0,22,0"), texts (Russian notices: playerMissing, movieMissing,
// movieDamaged, movieTooLarge; %1 the movie); resolveAddress: IE's address rule (ie-rules.js).
(function (config, resolveAddress) {
  'use strict';
  if (window.__pubshellFlash) return;
  Object.defineProperty(window, '__pubshellFlash', {value: true});

  // What a movie asks of the page runs in the order the movie asked, once the player has done
  // the movie's action (the page's script may then call the movie, which it cannot while the
  // player runs): its javascript: addresses run in the page, its fscommands reach the page's
  // handler, and its navigations, form posts and loads go after them. The engine ran a
  // javascript: address in a task of its own, after the navigation the movie asked for next had
  // started: a quiz's answer came after its grade, or was dropped with the page.
  var asked = [], microtask = window.queueMicrotask.bind(window);
  function runAsked() {
    while (asked.length) {
      var step = asked.shift();
      try {
        step();
      } catch (error) {
        if (typeof reportError === 'function') reportError(error);
      }
    }
  }
  function whenAsked(step) {
    asked.push(step);
    if (asked.length === 1) microtask(runAsked);
  }

  // A javascript: address's script, percent-decoded as the engine decodes it.
  function isScriptAddress(address) {
    return /^\s*javascript:/i.test(address);
  }
  function addressScript(address) {
    return address.slice(address.indexOf(':') + 1).replace(/(%[0-9A-Fa-f]{2})+/g, function (run) {
      try { return decodeURIComponent(run); } catch (x) { return run; }
    });
  }
  // The window a movie's target names: this one, its parent, the top, or a frame by its name;
  // null for a new window.
  function targetWindow(target) {
    var name = String(target || '');
    switch (name.toLowerCase()) {
      case '': case '_self': return window;
      case '_parent': return window.parent;
      case '_top': return window.top;
      case '_blank': return null;
    }
    function search(w) {
      for (var i = 0; i < w.frames.length; i++) {
        try {
          if (w.frames[i].name === name) return w.frames[i];
          var found = search(w.frames[i]);
          if (found) return found;
        } catch (x) { /* another origin's frame */ }
      }
      return null;
    }
    try { return search(window.top); } catch (x) { return null; }
  }
  // As the engine runs a javascript: address: in its window's global scope; a text that the
  // script gives is the window's new document.
  function runScriptAddress(address, into) {
    var result = into.eval(addressScript(address));
    if (typeof result === 'string') {
      into.document.open();
      into.document.write(result);
      into.document.close();
    }
  }

  // The player (WebAssembly built with wasm-bindgen) reaches the page through the functions it
  // imports, named __wbg_<call>_<hash>, and passes its texts as (address, length) in its memory:
  // its navigations (location.assign, window.open, a form's submit) and its ExternalInterface
  // calls are taken there.
  function watchPlayer(imports) {
    var calls = imports && imports['./ruffle_web_bg.js'];
    if (!calls || !Object.keys(calls).some(function (name) { return /^__wbg_assign_/.test(name); })) {
      return function (made) { return made; };
    }
    var memory = null, decoder = new TextDecoder('utf-8');
    function text(pointer, length) {
      return decoder.decode(new Uint8Array(memory.buffer, pointer >>> 0, length >>> 0));
    }
    Object.keys(calls).forEach(function (name) {
      var real = calls[name], call = /^__wbg_([A-Za-z]+)_[0-9a-f]+$/.exec(name);
      if (typeof real !== 'function' || !call) return;
      if (call[1] === 'assign') {
        calls[name] = function (location, pointer, length) {
          var address = text(pointer, length);
          whenAsked(isScriptAddress(address) ? function () { runScriptAddress(address, window); }
                                             : function () { window.location.assign(address); });
        };
      } else if (call[1] === 'open') {
        // window.open(address, target), whose window the player never uses: none (0) is given back.
        calls[name] = function (self, pointer, length, targetPointer, targetLength) {
          var address = text(pointer, length), target = text(targetPointer, targetLength);
          var into = isScriptAddress(address) ? targetWindow(target) : null;
          whenAsked(into ? function () { runScriptAddress(address, into); }
                         : function () { window.open(address, target); });
          return 0;
        };
      } else if (call[1] === 'submit') {
        // The form the player made is taken as it is submitted, and submitted in its turn.
        calls[name] = function () {
          var forms = HTMLFormElement.prototype, own = Object.getOwnPropertyDescriptor(forms, 'submit'), form = null;
          Object.defineProperty(forms, 'submit', {value: function submit() { form = this; }, configurable: true, writable: true});
          var result;
          try {
            result = real.apply(this, arguments);
          } finally {
            Object.defineProperty(forms, 'submit', own);
          }
          if (form) whenAsked(function () { own.value.call(form); });
          return result;
        };
      } else if (call[1] === 'callExternalInterface') {
        // A call that answers at once: what the movie asked before it goes first.
        calls[name] = function () {
          runAsked();
          return real.apply(this, arguments);
        };
      }
    });
    return function (made) {
      var instance = made instanceof WebAssembly.Instance ? made : made.instance;
      memory = instance.exports.memory;
      return made;
    };
  }
  // The player's WebAssembly (14 MB) is asked for and compiled as soon as the page holds a
  // movie, while the player's scripts load, not after them: in parts asked for at once, each
  // compiled as it comes, in order (the engine's fetch, which would stream it, cannot reach the
  // scheme). The player's own fetch of it is answered with a mark, and its instantiation takes
  // the module compiled.
  var ahead = null;  // {url, module: the compiled module, promised}
  var kCompiledAhead = 'X-Pubshell-Compiled', kPart = 2 << 20;
  function readPart(url, from, length) {
    return new Promise(function (resolve, reject) {
      var request = new XMLHttpRequest();
      request.open('GET', url + '?from=' + from + '&length=' + length);
      request.responseType = 'arraybuffer';
      request.onload = function () {
        if ((request.status && request.status !== 200) || request.response.byteLength !== length) {
          reject(new Error('no player'));
        } else {
          resolve(new Uint8Array(request.response));
        }
      };
      request.onerror = function () { reject(new Error('no player')); };
      request.send();
    });
  }
  function compileAhead() {
    var size = config.playerModuleSize;
    if (!config.playerModule || !(size > 0) || typeof WebAssembly.compileStreaming !== 'function') return;
    var url = new URL(config.playerModule, new URL(config.playerBase, document.baseURI)).href, parts = [];
    for (var from = 0; from < size; from += kPart) parts.push(readPart(url, from, Math.min(kPart, size - from)));
    var next = 0;
    var stream = new ReadableStream({
      pull: function (controller) {
        if (next === parts.length) return controller.close();
        return parts[next++].then(function (bytes) { controller.enqueue(bytes); });
      }
    });
    ahead = {url: url,
             module: WebAssembly.compileStreaming(new Response(stream, {headers: {'Content-Type': 'application/wasm'}}))};
    // A module not compiled here is fetched and compiled by the player itself, as before.
    ahead.module.catch(function () { ahead = null; });
    parts.forEach(function (part) { part.catch(function () {}); });
  }
  // The engine's first sound of a process asks the sound system how to play (50 ms here), on
  // the page's thread: asked now, while the player's WebAssembly comes and compiles, the
  // player's own sound is made at once.
  function warmSound() {
    try {
      new AudioContext().close().catch(function () {});
    } catch (x) { /* no sound: the player says so itself */ }
  }
  function compiledAhead(response) {
    return !!ahead && response instanceof Response && response.headers.get(kCompiledAhead) === ahead.url;
  }

  function watchPlayerCalls() {
    var wasm = WebAssembly, instantiate = wasm.instantiate, instantiateStreaming = wasm.instantiateStreaming;
    wasm.instantiate = function (source, imports) {
      return instantiate.apply(this, arguments).then(watchPlayer(imports));
    };
    wasm.instantiateStreaming = function (source, imports) {
      var self = this, args = arguments, made = watchPlayer(imports);
      return Promise.resolve(source).then(function (response) {
        if (!compiledAhead(response)) return instantiateStreaming.apply(self, args);
        return ahead.module.then(function (module) {
          return instantiate.call(wasm, module, imports).then(function (instance) {
            return {module: module, instance: instance};
          });
        });
      }).then(made);
    };
  }

  // The engine's fetch() refuses the publication's scheme; the player fetches its WebAssembly
  // and a movie's own loads with it, so those go through XMLHttpRequest, which reaches the scheme.
  var pageFetch = window.fetch;
  window.fetch = function fetch(input, init) {
    var url;
    try {
      url = new URL(typeof input === 'object' && input && input.url ? input.url : String(input), document.baseURI);
    } catch (x) {
      return pageFetch.apply(this, arguments);
    }
    var method = (init && init.method) || (typeof input === 'object' && input && input.method) || 'GET';
    if (url.protocol !== location.protocol || String(method).toUpperCase() !== 'GET') return pageFetch.apply(this, arguments);
    if (ahead && url.href === ahead.url) {
      var module = ahead.url;
      return ahead.module.then(function () {
        return new Response(new ArrayBuffer(0), {status: 200, headers: {'Content-Type': 'application/wasm', [kCompiledAhead]: module}});
      }, function () { return readResponse(url); });
    }
    return readResponse(url);
  };
  function readResponse(url) {
    return new Promise(function (resolve, reject) {
      var request = new XMLHttpRequest();
      request.open('GET', url.href);
      request.responseType = 'arraybuffer';
      request.onload = function () {
        var response = new Response(request.response, {
          status: request.status || 200,
          headers: {'Content-Type': request.getResponseHeader('Content-Type') || 'application/octet-stream'}
        });
        Object.defineProperty(response, 'url', {value: url.href});
        resolve(response);
      };
      request.onerror = function () { reject(new TypeError('Failed to fetch ' + url.href)); };
      if (asked.length) whenAsked(function () { request.send(); });
      else request.send();
    });
  }

  // The player, loaded once per document, on the first movie.
  var playerLoaded = null;
  function loadPlayer() {
    if (playerLoaded) return playerLoaded;
    playerLoaded = new Promise(function (resolve, reject) {
      if (!config.playerBase) return reject(new Error('no player'));
      watchPlayerCalls();
      compileAhead();
      warmSound();
      window.RufflePlayer = window.RufflePlayer || {};
      window.RufflePlayer.config = {
        publicPath: config.playerBase, polyfills: false, autoplay: 'on', unmuteOverlay: 'hidden',
        splashScreen: false, preloader: false, contextMenu: 'off', showSwfDownload: false,
        warnOnUnsupportedContent: false, letterbox: 'on', logLevel: 'error', openUrlMode: 'allow',
        allowScriptAccess: true, upgradeToHttps: false, favorFlash: false, maxExecutionDuration: 5
      };
      var script = document.createElement('script');
      script.src = config.playerBase + 'ruffle.js';
      script.onload = function () { resolve(window.RufflePlayer.newest()); };
      script.onerror = function () { reject(new Error('no player')); };
      (document.head || document.documentElement).appendChild(script);
    });
    return playerLoaded;
  }

  // A movie's file, read as the page named it: '\' as '/', relative to the page.
  function movieUrl(element) {
    var d = element.dataset;
    var name = d.source || '';  // the movie the shell's rewrite found, by its one rule
    return name ? resolveAddress(name, document.baseURI) : '';
  }
  function readMovie(url) {
    return new Promise(function (resolve) {
      var request = new XMLHttpRequest();
      request.open('GET', url);
      request.responseType = 'arraybuffer';
      request.onload = function () { resolve({found: true, data: request.response}); };
      request.onerror = function () { resolve({found: false, data: null}); };
      request.send();
    });
  }
  function isMovie(data) {
    if (!data || data.byteLength < 8) return false;
    var b = new Uint8Array(data, 0, 3), sign = String.fromCharCode(b[0], b[1], b[2]);
    return sign === 'FWS' || sign === 'CWS' || sign === 'ZWS';
  }
  // The length the movie's header declares it inflates to: bytes 4..7, little-endian.
  function declaredLength(data) {
    var b = new Uint8Array(data, 4, 4);
    return (b[0] | b[1] << 8 | b[2] << 16) + b[3] * 16777216;
  }
  function notice(element, text, movie) {
    var box = document.createElement('div');
    box.className = 'pubshell-media-notice';
    box.setAttribute('role', 'alert');
    box.textContent = text.replace('%1', decodeURIComponent(String(movie).replace(/^.*\//, '')));
    box.style.cssText = 'box-sizing:border-box;width:100%;height:100%;display:flex;align-items:center;' +
      'justify-content:center;text-align:center;padding:8px;font:14px sans-serif;background:#eee;color:#333;' +
      'border:1px solid #999;overflow:hidden';
    element.textContent = '';
    element.appendChild(box);
  }
  function size(value, fallback) {
    if (value === undefined || value === null || value === '') return fallback;
    return /^\d+$/.test(String(value).trim()) ? String(value).trim() + 'px' : String(value);
  }

  // The page's handler of the movie's fscommand: its VBScript's NAME_FSCommand, as IE's control
  // called it, else NAME_DoFSCommand, by id or name.
  function fsCommandHandler(element) {
    var vbscript = window.__pubshellVbs && window.__pubshellVbs.fsCommand(element);
    if (vbscript) return vbscript;
    var names = [element.id, element.getAttribute('name')];
    for (var i = 0; i < names.length; i++) {
      var handler = names[i] && window[names[i] + '_DoFSCommand'];
      if (typeof handler === 'function') return handler;
    }
    return null;
  }

  function start(element) {
    var url = movieUrl(element), d = element.dataset;
    if (!element.style.display) element.style.display = 'inline-block';
    element.style.width = element.style.width || size(element.getAttribute('width'), '550px');
    element.style.height = element.style.height || size(element.getAttribute('height'), '400px');
    element.style.position = element.style.position || 'relative';
    // Windowed, IE's default (no wmode, or window, direct, gpu): the control's own window lay
    // above all of the page's HTML and took the reader's clicks over it; transparent and
    // opaque movies were drawn in the page's order.
    if (!/^(transparent|opaque)$/i.test(String(d.pWmode || '').trim())) element.style.zIndex = '2147483647';
    var movie = readMovie(url);
    loadPlayer().then(function (ruffle) {
      return movie.then(function (read) {
        if (!read.found) return notice(element, config.texts.movieMissing, url);
        if (!isMovie(read.data)) return notice(element, config.texts.movieDamaged, url);
        if (declaredLength(read.data) > config.largestMovie) return notice(element, config.texts.movieTooLarge, url);
        var player = ruffle.createPlayer();
        player.style.width = '100%';
        player.style.height = '100%';
        player.onFSCommand = function (command, args) {
          whenAsked(function () {
            var handler = fsCommandHandler(element);
            if (handler) handler.call(window, command, args);
          });
          return true;
        };
        element.textContent = '';
        element.appendChild(player);
        element.__pubshellPlayer = player;
        var options = {data: read.data, swfFileName: url};
        var parameters = d.pFlashvars ? d.pFlashvars : undefined;
        if (parameters) options.parameters = parameters;
        if (d.pBgcolor) options.backgroundColor = d.pBgcolor;
        if (d.pBase) options.base = resolveAddress(d.pBase, document.baseURI);
        if (d.pLoop && /^(false|0)$/i.test(d.pLoop)) options.loop = false;
        if (d.pPlay && /^(false|0)$/i.test(d.pPlay)) options.autoplay = 'off';
        if (d.pWmode) options.wmode = String(d.pWmode).toLowerCase();
        if (d.pScale) options.scale = String(d.pScale).toLowerCase();
        if (d.pQuality) options.quality = String(d.pQuality).toLowerCase();
        if (d.pSalign) options.salign = d.pSalign;
        return player.ruffle().load(options).then(function () {
          element.__pubshellReady = true;
          element.dispatchEvent(new Event('pubshell-flash-ready'));
        }, function () { notice(element, config.texts.movieDamaged, url); });
      });
    }, function () { notice(element, config.texts.playerMissing, url); });
  }

  function playerOf(element) { return element.__pubshellPlayer || null; }
  function metadataOf(element) {
    var player = playerOf(element);
    try { return player && player.metadata; } catch (x) { return null; }
  }
  // The movie object's scripting, as the Flash ActiveX control offered it to IE's pages.
  var scripting = {
    Play: function () { var p = playerOf(this); if (p) p.play(); },
    StopPlay: function () { var p = playerOf(this); if (p) p.pause(); },
    IsPlaying: function () { var p = playerOf(this); return !!(p && p.isPlaying); },
    PercentLoaded: function () { var p = playerOf(this); return p ? p.PercentLoaded() : 0; },
    TotalFrames: function () { var m = metadataOf(this); return m ? m.numFrames : 0; },
    // Rewind: back to the first frame; the player can only start the movie again from there.
    Rewind: function () {
      var p = playerOf(this);
      if (p) p.reload().catch(function () {});
    },
    GetVariable: function (name) {
      if (String(name) === '$version') return 'WIN ' + config.version;
      return null;
    },
    // The player cannot reach the movie's frames or variables from outside.
    GotoFrame: function () {},
    CurrentFrame: function () { return -1; },
    SetVariable: function () {}
  };

  class FlashMovie extends HTMLElement {
    connectedCallback() {
      if (this.__pubshellStarted) return;
      this.__pubshellStarted = true;
      // The document named a movie object by its name and its id (document.intro.Play()).
      var self = this;
      [this.getAttribute('name'), this.id].forEach(function (name) {
        if (name && !(name in document)) Object.defineProperty(document, name, {value: self, configurable: true});
      });
      start(this);
    }
  }
  Object.keys(scripting).forEach(function (name) {
    Object.defineProperty(FlashMovie.prototype, name, {value: scripting[name], configurable: true, writable: true});
  });
  Object.defineProperty(FlashMovie.prototype, 'ReadyState', {
    get: function () { return playerOf(this) ? 4 : 0; }, configurable: true
  });
  customElements.define('pubshell-flash', FlashMovie);

})
