// SPDX-License-Identifier: Apache-2.0
// The pages' own world, on a page (or frame) that holds Windows Media markup, before that
// markup: the scheme serves this script ahead of the first <pubshell-media> (the shell's rewrite
// of Media Player objects, media embeds, <bgsound> and <img dynsrc>; pages/MediaMarkup.h). Each
// such element plays its film or sound in a <video> or <audio> of its own: as the file is, when
// the engine plays it, else as the shell's transcode (WebM), fed to a media source while it is
// being made, with its true duration. The element answers the scripting of Media Player 7 and
// later (player.controls.play(), player.URL, settings.volume, playState...) and of 6.4 (Play(),
// FileName, PlayState...) and of RealPlayer (DoPlay(), GetPlayState()...), and tells
// PlayStateChange as each did. A Windows Media playlist (.asx) plays its entries in order,
// passing over one it cannot play.
// From before it asks how to play its file until it plays another (or the file plays as it is),
// a player holds the file's transcode with a request the shell never answers: the shell stops a
// transcode no page holds, and the engine cancels the request with its page.
// config: infoPath, streamPath (the shell's addresses), version (the Media Player told), controls
// (the players' classids, pages/ActiveXControls.h), texts
// (Russian notices: missing, damaged, stopped, tool, largeFilm, largeSound; %1 the file or the
// program); resolveAddress: IE's address rule (ie-rules.js).
(function (config, resolveAddress) {
  'use strict';
  if (window.__pubshellMedia) return;
  Object.defineProperty(window, '__pubshellMedia', {value: true});

  var shell = function (path) { return location.protocol + '//' + location.host + path; };
  function resolve(name) {
    return name ? resolveAddress(name, document.baseURI) : '';
  }
  function flag(value, otherwise) {
    if (value === undefined || value === null || value === '') return otherwise;
    if (/^(true|-1|1|yes|on)$/i.test(String(value).trim())) return true;
    if (/^(false|0|no|off)$/i.test(String(value).trim())) return false;
    return otherwise;
  }
  function size(value) {
    if (value === undefined || value === null || value === '') return '';
    return /^\d+$/.test(String(value).trim()) ? String(value).trim() + 'px' : String(value);
  }
  function ask(path, query, type) {
    return new Promise(function (resolved, failed) {
      var request = new XMLHttpRequest();
      request.open('GET', shell(path) + '?' + query);
      request.responseType = type;
      request.onload = function () { resolved(request.response); };
      request.onerror = function () { failed(new Error('failed')); };
      request.send();
    });
  }

  // Holds the transcode of query (see above); let go with abort().
  function holdOn(query) {
    var request = new XMLHttpRequest();
    request.open('GET', shell(config.streamPath) + '?' + query + '&hold=1');
    request.send();
    return request;
  }

  // Media Player 7's states (a wait for data once playing is 6, buffering; before it has begun
  // 7, waiting); 6.4's (stopped 0, paused 1, playing 2, waiting 3: it had no ended or buffering
  // of its own); RealPlayer's (stopped 0, contacting 1, buffering 2, playing 3, paused 4).
  var state = {undefined: 0, stopped: 1, paused: 2, playing: 3, buffering: 6, waiting: 7, ended: 8, transitioning: 9,
               ready: 10};
  var oldStates = {1: 0, 2: 1, 3: 2, 6: 3, 7: 3, 8: 0, 10: 0};
  var realStates = {1: 0, 2: 4, 3: 3, 6: 2, 7: 1, 8: 0, 9: 1, 10: 0};
  function versionState(player, now) {
    return player.real ? realStates[now] || 0 : player.legacy ? oldStates[now] || 0 : now;
  }

  function Player(element) {
    var d = element.dataset;
    this.element = element;
    var classId = String(d.pClassid || '').toLowerCase();
    this.legacy = classId.indexOf(config.controls.mediaPlayer64) >= 0;
    this.real = classId.indexOf(config.controls.realPlayer) >= 0 || /x-pn-realaudio|vnd\.rn-real/i.test(d.pType || '');
    this.kind = d.kind === 'audio' ? 'audio' : 'video';
    this.autoStart = flag(d.pAutostart !== undefined ? d.pAutostart : d.pAutoplay, true);
    var loop = d.pLoop !== undefined ? d.pLoop : d.pPlaycount;
    this.plays = /^(true|-1|infinite)$/i.test(String(loop)) ? Infinity
        : /^\d+$/.test(String(loop)) && Number(loop) > 0 ? Number(loop) : 1;
    if (d.pPlaycount !== undefined && /^\d+$/.test(d.pPlaycount)) this.plays = Number(d.pPlaycount) || Infinity;
    this.uiMode = String(d.pUimode || (flag(d.pShowcontrols, true) && flag(d.pController, true) ? 'full' : 'none'));
    // RealPlayer's CONTROLS: its picture alone (ImageWindow) or with its buttons.
    if (this.real && d.pControls) this.uiMode = /all|controlpanel|playbutton/i.test(d.pControls) ? 'full' : 'none';
    this.hidden = flag(d.pHidden, false) || /^invisible$/i.test(this.uiMode);
    this.played = 0;
    this.playState = state.undefined;
    this.source = null;
    this.url = d.source || '';  // the file the shell's rewrite found, by its one rule
    this.console = this.real ? String(d.pConsole || '') : '';
    this.media = document.createElement(this.kind);
    this.media.style.cssText = 'width:100%;height:100%;display:block;background:' + (this.kind === 'video' ? '#000' : 'transparent');
    this.media.controls = !/^(none|invisible)$/i.test(this.uiMode);
    if (d.pPoster) this.media.poster = resolve(d.pPoster);
    if (d.pVolume !== undefined && /^-?\d+$/.test(d.pVolume))
      this.media.volume = this.legacy ? Math.pow(10, Math.min(0, Number(d.pVolume)) / 2000) : Math.min(100, Math.max(0, Number(d.pVolume))) / 100;
    if (flag(d.pMute, false)) this.media.muted = true;
    var self = this;
    ['playing', 'pause', 'ended', 'waiting', 'emptied', 'canplay'].forEach(function (type) {
      self.media.addEventListener(type, function () { self.changed(type); });
    });
    element.textContent = '';
    element.appendChild(this.media);
    if (this.hidden) element.style.display = 'none';
    else if (!element.style.display) element.style.display = 'inline-block';
    element.style.width = element.style.width || size(element.getAttribute('width')) || (this.kind === 'video' ? '320px' : '300px');
    element.style.height = element.style.height || size(element.getAttribute('height')) || (this.kind === 'video' ? '240px' : '40px');
    element.style.position = element.style.position || 'relative';
    // RealPlayer's control panel of another object's film (the same CONSOLE) has no film of its own.
    if (this.real && !this.url) this.media.style.visibility = 'hidden';
    if (this.url) this.open(this.url);
  }

  Player.prototype.changed = function (type) {
    var now = this.playState;
    if (type === 'playing') {
      now = state.playing;
      this.failures = 0;
    }
    else if (type === 'pause' && !this.media.ended) now = this.stopped ? state.stopped : state.paused;
    else if (type === 'waiting') now = this.media.played.length && this.media.played.end(0) > 0 ? state.buffering : state.waiting;
    else if (type === 'canplay' && this.playState === state.transitioning) now = state.ready;
    else if (type === 'ended') {
      // A playlist's next entry, as the playlist plays on.
      if (this.entries && (this.entry + 1 < this.entries.length || ++this.played < this.plays)) {
        this.tell(state.ended);
        this.entry = this.entry + 1 < this.entries.length ? this.entry + 1 : 0;
        return this.load(this.entries[this.entry], true);
      }
      if (!this.entries && ++this.played < this.plays) {
        this.media.currentTime = 0;
        this.media.play().catch(function () {});
        return;
      }
      this.tell(state.ended);
      now = state.stopped;
    }
    this.tell(now);
  };
  Player.prototype.tell = function (now) {
    if (now === this.playState) return;
    var before = versionState(this, this.playState), after = versionState(this, now);
    this.playState = now;
    // Each version tells a change of its own states only (6.4's ended and stopped are one).
    if ((this.legacy || this.real) && before === after) return;
    var args = this.legacy ? [before, after] : [after];
    this.element.dispatchEvent(new CustomEvent('playstatechange', {detail: {pubshellArgs: args}}));
  };

  Player.prototype.notice = function (text, name) {
    var box = this.element.querySelector('.pubshell-media-notice') || document.createElement('div');
    box.className = 'pubshell-media-notice';
    box.setAttribute('role', 'alert');
    box.textContent = text.replace('%1', name);
    box.style.cssText = 'position:absolute;left:0;right:0;bottom:0;min-height:100%;box-sizing:border-box;display:flex;' +
      'align-items:center;justify-content:center;text-align:center;padding:8px;font:14px sans-serif;' +
      'background:#eee;color:#333;border:1px solid #999;overflow:hidden';
    if (this.hidden) this.element.style.display = 'inline-block';
    this.element.appendChild(box);
  };
  Player.prototype.letGo = function () {
    if (this.holding) this.holding.abort();
    this.holding = null;
  };
  Player.prototype.failed = function (info, url) {
    var name = decodeURIComponent(String(url).replace(/[?#].*$/, '').replace(/^.*\//, ''));
    this.letGo();
    // What it buffered of a film refused for want of room is let go too.
    if (info && info.reason === 'large' && /^blob:/.test(this.media.src)) {
      this.media.removeAttribute('src');
      this.media.load();
    }
    // A playlist passes over an entry it cannot play, as Media Player did; the notice (of the
    // last one) comes when none of its entries played since one last did.
    if (this.entries && ++this.failures < this.entries.length) return this.passOver();
    if (info && info.reason === 'tool') return this.notice(config.texts.tool, info.tool);
    if (info && info.reason === 'large') return this.notice(this.kind === 'audio' ? config.texts.largeSound : config.texts.largeFilm, name);
    if (info && info.reason === 'stopped') return this.notice(config.texts.stopped, name);
    if (info && info.play === 'missing') return this.notice(config.texts.missing, name);
    this.notice(config.texts.damaged, name);
  };

  // The playlist's entry after one that failed, or the list's end.
  Player.prototype.passOver = function () {
    var on = this.continuing || this.media.played.length > 0;
    if (this.entry + 1 < this.entries.length || ++this.played < this.plays) {
      this.entry = this.entry + 1 < this.entries.length ? this.entry + 1 : 0;
      return this.load(this.entries[this.entry], on);
    }
    this.tell(state.ended);
    this.tell(state.stopped);
  };

  // A file cut off plays as far as it goes; its notice comes when playback gets there.
  Player.prototype.failAtTheCut = function (url, current) {
    var self = this, media = this.media, types = ['timeupdate', 'waiting', 'ended', 'pause'];
    var check = function (event) {
      var b = media.buffered;
      var there = (event && event.type === 'ended') || media.ended || !b.length ||
          media.currentTime >= b.end(b.length - 1) - 0.3;
      if (current() && !there) return;
      types.forEach(function (type) { media.removeEventListener(type, check); });
      if (current()) self.failed({reason: 'damaged'}, url);
    };
    types.forEach(function (type) { media.addEventListener(type, check); });
    check();
  };

  // Plays name, the page's name of a file or of a playlist.
  Player.prototype.open = function (name) {
    this.url = name;
    this.played = 0;
    this.stopped = false;
    this.entries = null;
    this.load(resolve(name), false);
  };
  // A playlist's entries (relative to it) play in order from the first.
  Player.prototype.playEntries = function (entries, list) {
    this.entries = entries.map(function (entry) { return resolveAddress(entry, list); });
    this.entry = 0;
    this.failures = 0;
    this.load(this.entries[0], false);
  };
  // Plays url: as the file is when the engine can, else as the shell's transcode; next, a
  // playlist's next entry, which plays on whatever the page's autoStart.
  Player.prototype.load = function (url, next) {
    var self = this, generation = (this.generation = (this.generation || 0) + 1);
    var old = this.element.querySelector('.pubshell-media-notice');
    if (old) old.remove();
    this.letGo();
    this.continuing = next;
    this.tell(state.transitioning);
    var current = function () { return generation === self.generation; };
    var query = 'src=' + encodeURIComponent(url);
    // Held from before the question, which may start a transcode; let go if the file plays as it is.
    this.holding = holdOn(query);
    ask(config.infoPath, query, 'json').then(function (info) {
      if (!current()) return;
      if (!info || info.play === 'missing') return self.failed(info, url);
      if (info.play === 'playlist' && !self.entries && info.entries && info.entries.length) {
        self.letGo();
        return self.playEntries(info.entries, url);
      }
      if (info.play === 'direct') return self.direct(url, query, current);
      if (info.play === 'stream') return self.stream(info, url, query, current);
      self.failed(info, url);
    }, function () { if (current()) self.failed(null, url); });
  };
  Player.prototype.begin = function () {
    if (this.autoStart || this.continuing) this.media.play().catch(function () {});
  };
  Player.prototype.direct = function (url, query, current) {
    var self = this;
    this.letGo();
    this.media.addEventListener('error', function fallBack() {
      self.media.removeEventListener('error', fallBack);
      if (!current()) return;
      self.holding = holdOn(query);
      // A codec the engine lacks inside a container it knows: the transcode plays it.
      ask(config.infoPath, query + '&transcode=1', 'json').then(function (info) {
        if (!current()) return;
        if (info && info.play === 'stream') self.stream(info, url, query, current);
        else self.failed(info, url);
      }, function () { if (current()) self.failed(null, url); });
    });
    this.media.src = url;
    this.begin();
  };
  // A transcode is fed to the media source a little ahead of the reader and let go of behind
  // it: the engine's buffer holds some 150 MB of film (12 MB of sound), and fails the stream
  // past that. A seek past what is buffered, further than the feed would soon reach, starts a
  // transcode of the file from the sought time (its output's clock offset there).
  var kAhead = 60, kBehind = 30, kKeptBehind = 10, kWaitFor = 20;
  Player.prototype.stream = function (info, url, query, current) {
    var self = this, source = new MediaSource(), media = this.media;
    if (!this.holding) this.holding = holdOn(query);
    media.src = URL.createObjectURL(source);
    source.addEventListener('sourceopen', function () {
      URL.revokeObjectURL(media.src);
      var buffer;
      try {
        buffer = source.addSourceBuffer(info.type);
      } catch (x) { return self.failed(null, url); }
      if (info.duration) source.duration = info.duration;
      // The sound a tune's synthesizer rings on with past the tune's own length is cut there.
      var windowEnd = function () { if (info.duration && info.endsAtDuration) buffer.appendWindowEnd = info.duration; };
      windowEnd();
      // What is being fed: the transcode from feed.at seconds, read up to feed.offset.
      var feed = {at: 0, offset: 0, asking: false, done: false, ready: true, generation: 0};
      var feedQuery = function () { return query + (feed.at > 0 ? '&at=' + Math.round(feed.at * 1000) : ''); };
      var fail = function () {
        if (!current()) return;
        ask(config.infoPath, feedQuery() + '&transcode=1', 'json').then(function (i) { self.failed(i, url); },
                                                                       function () { self.failed(null, url); });
      };
      // The buffered range that holds time, or null.
      var rangeAt = function (time) {
        var ranges = buffer.buffered;
        for (var i = 0; i < ranges.length; ++i)
          if (ranges.start(i) <= time + 0.1 && time < ranges.end(i)) return {start: ranges.start(i), end: ranges.end(i)};
        return null;
      };
      var bufferedEnd = function () {
        var ranges = buffer.buffered;
        return ranges.length ? ranges.end(ranges.length - 1) : feed.at;
      };
      var ahead = function () { return bufferedEnd() - media.currentTime; };
      // What was played long enough ago goes; true when a removal runs (its updateend goes on).
      // The engine removes on to the next key frame: the transcode makes one every few seconds.
      var letGoBehind = function (keep) {
        var ranges = buffer.buffered, until = media.currentTime - keep;
        if (buffer.updating || !ranges.length || until - ranges.start(0) < 1) return false;
        buffer.remove(0, until);
        return true;
      };
      var append = function (bytes) {
        try {
          buffer.appendBuffer(bytes);
        } catch (x) {
          if (x.name !== 'QuotaExceededError' || !letGoBehind(2)) return fail();
          // Full even so: what is behind the reader goes, then the piece again.
          buffer.addEventListener('updateend', function again() {
            buffer.removeEventListener('updateend', again);
            append(bytes);
          });
        }
      };
      var next = function () {
        if (!current() || !feed.ready || feed.asking || feed.done || buffer.updating) return;
        if (media.currentTime - (buffer.buffered.length ? buffer.buffered.start(0) : media.currentTime) > kBehind &&
            letGoBehind(kKeptBehind)) return;
        if (ahead() > kAhead) return;  // the reader's playing asks for more (timeupdate)
        var generation = feed.generation;
        feed.asking = true;
        ask(config.streamPath, feedQuery() + '&from=' + feed.offset, 'arraybuffer').then(function (bytes) {
          if (!current() || generation !== feed.generation) return;
          if (!bytes || bytes.byteLength === 0) {
            // The whole of the transcode is there: the film's end, or as much as the shell had room
            // for (then a transcode from there goes on). A file cut off played as far as it went,
            // and says so.
            ask(config.infoPath, feedQuery() + '&transcode=1', 'json').then(function (i) {
              if (!current() || generation !== feed.generation) return;
              if (i && i.cut) return restart(bufferedEnd(), true);
              feed.asking = false;
              feed.done = true;
              if (source.readyState === 'open' && !buffer.updating) source.endOfStream();
              if (i && i.truncated) self.failAtTheCut(url, current);
            }, function () {});
            return;
          }
          feed.asking = false;
          feed.offset += bytes.byteLength;
          append(bytes);
        }, function () { if (generation === feed.generation) fail(); });
      };
      // Fed from time on by a transcode of its own: what was buffered goes (unless it goes on
      // where that ends: keep), the stream's clock starts there, and the reader's hold moves to
      // the new transcode (the old one stops).
      var restart = function (time, keep) {
        feed = {at: time, offset: 0, asking: false, done: false, ready: false, generation: feed.generation + 1};
        var generation = feed.generation;
        self.letGo();
        self.holding = holdOn(feedQuery());
        var begin = function () {
          if (!current() || generation !== feed.generation) return;
          // The parser starts anew: the new stream begins with its own header.
          if (source.readyState === 'open') buffer.abort();
          windowEnd();  // abort() reset it
          buffer.timestampOffset = time;
          ask(config.infoPath, feedQuery() + '&transcode=1', 'json').then(function (i) {
            if (!current() || generation !== feed.generation) return;
            if (!i || i.play !== 'stream') return self.failed(i, url);
            feed.ready = true;
            next();
          }, function () { if (current()) self.failed(null, url); });
        };
        var clear = function () {
          if (!current() || generation !== feed.generation) return;
          if (keep || !buffer.buffered.length) return begin();
          buffer.remove(0, Math.max(source.duration || 0, bufferedEnd()) + 1);
          whenIdle(begin);
        };
        // An append under way is cut short; a removal under way is let finish.
        try {
          if (buffer.updating && source.readyState === 'open') buffer.abort();
        } catch (x) {}
        whenIdle(clear);
      };
      // Calls back once the buffer does nothing (an aborted append's updateend may come late).
      var whenIdle = function (callback) {
        if (!buffer.updating) return callback();
        buffer.addEventListener('updateend', function idle() {
          if (buffer.updating) return;
          buffer.removeEventListener('updateend', idle);
          callback();
        });
      };
      media.addEventListener('seeking', function () {
        if (!current()) return;
        var time = media.currentTime;
        if (rangeAt(time)) return next();
        // Just past the feed's end, or soon reached by it: the feed goes on.
        if (time >= feed.at && time - bufferedEnd() < kWaitFor && !feed.done && feed.ready) return next();
        restart(Math.max(0, time));
      });
      media.addEventListener('timeupdate', next);
      buffer.addEventListener('updateend', function () { if (!buffer.updating) next(); });
      buffer.addEventListener('error', fail);
      next();
    }, {once: true});
    this.media.addEventListener('error', function () { if (current()) self.failed(null, url); }, {once: true});
    this.begin();
  };

  // Asked to play before its film is there, it plays once it is.
  Player.prototype.play = function () {
    this.stopped = false;
    this.continuing = true;
    return this.media.play().catch(function () {});
  };
  Player.prototype.pause = function () { this.media.pause(); };
  // Stopped stays stopped when the element's pause comes after (it is told asynchronously).
  Player.prototype.stop = function () {
    this.stopped = true;
    this.media.pause();
    this.media.currentTime = 0;
    this.tell(state.stopped);
  };

  // The players of a page, by element.
  var players = new WeakMap();
  function playerOf(element) {
    var player = players.get(element);
    if (!player) {
      player = new Player(element);
      players.set(element, player);
    }
    return player;
  }
  // The player a RealPlayer object's scripting acts on: its own film, or, for a control panel
  // without one, the film of its CONSOLE.
  function realOf(element) {
    var p = playerOf(element);
    if (p.url || !p.console) return p;
    var all = document.querySelectorAll('pubshell-media');
    for (var i = 0; i < all.length; ++i) {
      var other = playerOf(all[i]);
      if (other !== p && other.url && (/^_master$/i.test(p.console) || other.console.toLowerCase() === p.console.toLowerCase()))
        return other;
    }
    return p;
  }
  function durationOf(media) {
    return isFinite(media.duration) ? media.duration : 0;
  }
  function clock(seconds) {
    seconds = Math.floor(seconds || 0);
    var m = Math.floor(seconds / 60), s = seconds % 60;
    return (m < 10 ? '0' : '') + m + ':' + (s < 10 ? '0' : '') + s;
  }

  class MediaElement extends HTMLElement {
    connectedCallback() {
      var self = this;
      [this.getAttribute('name'), this.id].forEach(function (name) {
        if (name && !(name in document)) Object.defineProperty(document, name, {value: self, configurable: true});
      });
      playerOf(this);
    }
  }
  var members = {
    // Media Player 7 and later.
    controls: {get: function () {
      var p = playerOf(this);
      return p.controls || (p.controls = {
        play: function () { p.play(); }, pause: function () { p.pause(); }, stop: function () { p.stop(); },
        isAvailable: function () { return true; },
        get currentPosition() { return p.media.currentTime; },
        set currentPosition(value) { p.media.currentTime = Number(value) || 0; },
        get currentPositionString() { return clock(p.media.currentTime); },
        fastForward: function () { p.media.playbackRate = 5; }, fastReverse: function () { p.media.currentTime -= 5; }
      });
    }},
    settings: {get: function () {
      var p = playerOf(this);
      return p.settings || (p.settings = {
        get volume() { return Math.round(p.media.volume * 100); },
        set volume(value) { p.media.volume = Math.min(100, Math.max(0, Number(value) || 0)) / 100; },
        get mute() { return p.media.muted; }, set mute(value) { p.media.muted = !!value; },
        get autoStart() { return p.autoStart; }, set autoStart(value) { p.autoStart = !!value; },
        get playCount() { return p.plays === Infinity ? 0 : p.plays; },
        set playCount(value) { p.plays = Number(value) > 0 ? Number(value) : 1; },
        get rate() { return p.media.playbackRate; }, set rate(value) { p.media.playbackRate = Number(value) || 1; },
        getMode: function (mode) { return mode === 'loop' ? p.plays === Infinity : false; },
        setMode: function (mode, on) { if (mode === 'loop') p.plays = on ? Infinity : 1; },
        isAvailable: function () { return true; }
      });
    }},
    URL: {get: function () { return playerOf(this).url; }, set: function (value) { playerOf(this).open(String(value)); }},
    currentMedia: {get: function () {
      var p = playerOf(this);
      return {
        get duration() { return durationOf(p.media); },
        get durationString() { return clock(durationOf(p.media)); },
        // A playlist's entry playing now, or the file.
        get name() { return String(p.entries ? p.entries[p.entry] : p.url).replace(/^.*[\\/]/, '').replace(/\.[^.]*$/, ''); },
        get sourceURL() { return p.entries ? p.entries[p.entry] : p.url; },
        getItemInfo: function () { return ''; }
      };
    }},
    playState: {get: function () { return playerOf(this).playState; }},
    uiMode: {get: function () { return playerOf(this).uiMode; },
             set: function (value) { var p = playerOf(this); p.uiMode = String(value); p.media.controls = !/^(none|invisible)$/i.test(p.uiMode); }},
    versionInfo: {get: function () { return config.version; }},
    fullScreen: {get: function () { return !!document.fullscreenElement; }, set: function () {}},
    close: {value: function () { var p = playerOf(this); p.stop(); p.letGo(); p.media.removeAttribute('src'); p.media.load(); }},
    // Media Player 6.4.
    Play: {value: function () { playerOf(this).play(); }},
    Pause: {value: function () { playerOf(this).pause(); }},
    Stop: {value: function () { playerOf(this).stop(); }},
    FileName: {get: function () { return playerOf(this).url; }, set: function (value) { playerOf(this).open(String(value)); }},
    CurrentPosition: {get: function () { return playerOf(this).media.currentTime; },
                      set: function (value) { playerOf(this).media.currentTime = Number(value) || 0; }},
    Duration: {get: function () { return durationOf(playerOf(this).media); }},
    PlayState: {get: function () { return oldStates[playerOf(this).playState] || 0; }},
    Volume: {get: function () { var v = playerOf(this).media.volume; return v > 0 ? Math.round(2000 * Math.log10(v)) : -10000; },
             set: function (value) { playerOf(this).media.volume = Math.pow(10, Math.min(0, Number(value) || 0) / 2000); }},
    Mute: {get: function () { return playerOf(this).media.muted; }, set: function (value) { playerOf(this).media.muted = !!value; }},
    AutoStart: {get: function () { return playerOf(this).autoStart; }, set: function (value) { playerOf(this).autoStart = !!value; }},
    PlayCount: {get: function () { var p = playerOf(this); return p.plays === Infinity ? 0 : p.plays; },
                set: function (value) { playerOf(this).plays = Number(value) > 0 ? Number(value) : Infinity; }},
    ShowControls: {get: function () { return playerOf(this).media.controls; }, set: function (value) { playerOf(this).media.controls = !!value; }},
    // RealPlayer: times in milliseconds, volume 0-100.
    DoPlay: {value: function () { realOf(this).play(); }},
    DoPause: {value: function () { realOf(this).pause(); }},
    DoStop: {value: function () { realOf(this).stop(); }},
    CanPlay: {value: function () { return realOf(this).media.paused; }},
    CanPause: {value: function () { return !realOf(this).media.paused; }},
    CanStop: {value: function () { var p = realOf(this); return !p.media.paused || p.media.currentTime > 0; }},
    GetPlayState: {value: function () { return realStates[realOf(this).playState] || 0; }},
    GetPosition: {value: function () { return Math.round(realOf(this).media.currentTime * 1000); }},
    SetPosition: {value: function (ms) { realOf(this).media.currentTime = (Number(ms) || 0) / 1000; }},
    GetLength: {value: function () { return Math.round(durationOf(realOf(this).media) * 1000); }},
    GetSource: {value: function () { return realOf(this).url; }},
    SetSource: {value: function (value) { realOf(this).open(String(value)); }},
    GetAutoStart: {value: function () { return realOf(this).autoStart; }},
    SetAutoStart: {value: function (value) { realOf(this).autoStart = !!value; }},
    GetVolume: {value: function () { return Math.round(realOf(this).media.volume * 100); }},
    SetVolume: {value: function (value) { realOf(this).media.volume = Math.min(100, Math.max(0, Number(value) || 0)) / 100; }},
    GetMute: {value: function () { return realOf(this).media.muted; }},
    SetMute: {value: function (value) { realOf(this).media.muted = !!value; }},
    GetVersionInfo: {value: function () { return '6.0.9.584'; }}
  };
  Object.keys(members).forEach(function (name) {
    var d = members[name];
    d.configurable = true;
    if ('value' in d) d.writable = true;
    Object.defineProperty(MediaElement.prototype, name, d);
  });
  customElements.define('pubshell-media', MediaElement);
})
