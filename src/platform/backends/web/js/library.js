// The page side of the browser backend, linked into the program's JavaScript: pictures
// decoded by the browser into WebGL textures, Web Audio, local storage and the canvas size.
// The C++ side calls these by name (see the extern "C" declarations in WebPage.h).
mergeInto(LibraryManager.library, {
  $yfPage: {
    pictures: {}, // path -> {state: 'loading'|'ready'|'failed', id: GL texture id}
    sounds: {}, // path -> Promise of an AudioBuffer, or null when it cannot be decoded
    audio: null, // {ctx, music: {gain, source, path}, effects: {gain, playing: Map}}
    musicVolume: 1,
    effectsVolume: 1,
    nextEffect: 1,
    wantedMusic: null,
    musicPaused: false,
    stopMusicSource: function () {
      var a = yfPage.audio;
      if (a && a.music.source) {
        try { a.music.source.stop(); } catch (e) {}
        a.music.source = null;
      }
    },
    readFile: function (path) {
      try {
        return FS.readFile(path);
      } catch (e) {
        return null;
      }
    },
    // The audio context exists from the first sound or touch on; browsers let it play only
    // once it is resumed inside a touch or click, which the page does on every such event.
    context: function () {
      var page = yfPage;
      if (!page.audio) {
        var Ctx = window.AudioContext || window.webkitAudioContext;
        if (!Ctx) return null;
        var ctx = new Ctx();
        var music = ctx.createGain();
        music.gain.value = page.musicVolume;
        music.connect(ctx.destination);
        var effects = ctx.createGain();
        effects.gain.value = page.effectsVolume;
        effects.connect(ctx.destination);
        page.audio = {ctx: ctx, music: {gain: music, source: null, path: null},
                      effects: {gain: effects, playing: new Map()}};
      }
      return page.audio;
    },
    sound: function (path) {
      var page = yfPage;
      if (!(path in page.sounds)) {
        var a = page.context();
        var bytes = page.readFile(path);
        if (!a || !bytes) {
          page.sounds[path] = Promise.resolve(null);
        } else {
          // decodeAudioData takes the buffer over, so it gets a copy of the file's bytes.
          page.sounds[path] = a.ctx.decodeAudioData(bytes.slice().buffer).catch(function () {
            err('sleigh: cannot decode sound ' + path + ': playing silently');
            return null;
          });
        }
      }
      return page.sounds[path];
    },
  },

  yf_picture_texture__deps: ['$yfPage', '$GL'],
  yf_picture_texture: function (pathPtr) {
    var page = yfPage;
    var path = UTF8ToString(pathPtr);
    var p = page.pictures[path];
    if (p) return p.state === 'ready' ? p.id : (p.state === 'failed' ? -1 : 0);
    var bytes = page.readFile(path);
    if (!bytes) {
      page.pictures[path] = {state: 'failed', id: 0};
      return -1;
    }
    p = page.pictures[path] = {state: 'loading', id: 0};
    createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                      {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
      .then(function (bitmap) {
        var gl = GLctx;
        var tex = gl.createTexture();
        gl.bindTexture(gl.TEXTURE_2D, tex);
        gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
        bitmap.close();
        var id = GL.getNewId(GL.textures);
        tex.name = id;
        GL.textures[id] = tex;
        p.id = id;
        p.state = 'ready';
        _yf_redraw();
      })
      .catch(function () {
        p.state = 'failed';
        err('sleigh: cannot decode picture ' + path);
      });
    return 0;
  },

  yf_audio_unlock__deps: ['$yfPage'],
  yf_audio_unlock: function () {
    var a = yfPage.context();
    if (a && a.ctx.state !== 'running') a.ctx.resume().catch(function () {});
  },

  yf_music_play__deps: ['$yfPage'],
  yf_music_play: function (pathPtr, loop) {
    var page = yfPage;
    var path = UTF8ToString(pathPtr);
    page.stopMusicSource();
    page.wantedMusic = path;
    page.musicPaused = false;
    var a = page.context();
    if (!a) return;
    page.sound(path).then(function (buffer) {
      if (!buffer || page.wantedMusic !== path || a.music.source) return;
      var s = a.ctx.createBufferSource();
      s.buffer = buffer;
      s.loop = !!loop;
      s.connect(a.music.gain);
      s.start();
      a.music.source = s;
    });
  },

  yf_music_pause__deps: ['$yfPage'],
  yf_music_pause: function () {
    var page = yfPage;
    page.musicPaused = true;
    if (page.audio) page.audio.music.gain.gain.value = 0;
  },

  yf_music_resume__deps: ['$yfPage'],
  yf_music_resume: function () {
    var page = yfPage;
    page.musicPaused = false;
    if (page.audio) page.audio.music.gain.gain.value = page.musicVolume;
  },

  yf_music_stop__deps: ['$yfPage'],
  yf_music_stop: function () {
    yfPage.wantedMusic = null;
    yfPage.stopMusicSource();
  },

  yf_music_volume__deps: ['$yfPage'],
  yf_music_volume: function (v) {
    var page = yfPage;
    page.musicVolume = v;
    if (page.audio && !page.musicPaused) page.audio.music.gain.gain.value = v;
  },

  yf_effect_play__deps: ['$yfPage'],
  yf_effect_play: function (pathPtr, loop, pitch, pan, gain) {
    var page = yfPage;
    var path = UTF8ToString(pathPtr);
    var a = page.context();
    if (!a) return 0;
    var id = page.nextEffect++;
    page.sound(path).then(function (buffer) {
      if (!buffer) return;
      var s = a.ctx.createBufferSource();
      s.buffer = buffer;
      s.loop = !!loop;
      s.playbackRate.value = pitch > 0 ? pitch : 1;
      var g = a.ctx.createGain();
      g.gain.value = gain;
      var out = g;
      if (a.ctx.createStereoPanner) {
        var p = a.ctx.createStereoPanner();
        p.pan.value = Math.max(-1, Math.min(1, pan));
        g.connect(p);
        out = p;
      }
      out.connect(a.effects.gain);
      s.connect(g);
      s.onended = function () { a.effects.playing.delete(id); };
      a.effects.playing.set(id, s);
      s.start();
    });
    return id;
  },

  yf_effects_stop__deps: ['$yfPage'],
  yf_effects_stop: function () {
    var a = yfPage.audio;
    if (!a) return;
    a.effects.playing.forEach(function (s) { try { s.stop(); } catch (e) {} });
    a.effects.playing.clear();
  },

  yf_effects_volume__deps: ['$yfPage'],
  yf_effects_volume: function (v) {
    yfPage.effectsVolume = v;
    if (yfPage.audio) yfPage.audio.effects.gain.gain.value = v;
  },

  // Local storage, every value under the prefix "yulefind:" as "b:0", "b:1" or "i:N".
  // Returns 1 when storage can be used at all.
  yf_store_usable: function () {
    try {
      var k = 'yulefind:~probe';
      localStorage.setItem(k, '1');
      localStorage.removeItem(k);
      return 1;
    } catch (e) {
      return 0;
    }
  },

  yf_store_get: function (keyPtr) {
    var v = null;
    try {
      v = localStorage.getItem('yulefind:' + UTF8ToString(keyPtr));
    } catch (e) {}
    if (v === null) return 0;
    var size = lengthBytesUTF8(v) + 1;
    var out = _malloc(size);
    stringToUTF8(v, out, size);
    return out;
  },

  yf_store_set: function (keyPtr, valuePtr) {
    try {
      localStorage.setItem('yulefind:' + UTF8ToString(keyPtr), UTF8ToString(valuePtr));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // Every stored key, one a line (the game's keys hold no line breaks), in a string the
  // caller frees.
  yf_store_keys: function () {
    var keys = [];
    try {
      for (var i = 0; i < localStorage.length; i++) {
        var k = localStorage.key(i);
        if (k && k.indexOf('yulefind:') === 0) keys.push(k.substring(9));
      }
    } catch (e) {}
    var text = keys.join('\n');
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  },

  // The canvas's drawing buffer follows its size on the page at the device pixel ratio.
  yf_canvas_fit: function (sizePtr) {
    var c = Module['canvas'];
    var dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(c.clientWidth * dpr));
    var h = Math.max(1, Math.round(c.clientHeight * dpr));
    if (c.width !== w) c.width = w;
    if (c.height !== h) c.height = h;
    HEAP32[sizePtr >> 2] = w;
    HEAP32[(sizePtr >> 2) + 1] = h;
  },

  // The page's counts of the files it fetches while the game runs (page.js).
  yf_file_counts: function (countsPtr) {
    var f = Module['fileCounts'] ? Module['fileCounts']() : null;
    HEAP32[countsPtr >> 2] = f ? f.total : 0;
    HEAP32[(countsPtr >> 2) + 1] = f ? f.arrived : 0;
    HEAP32[(countsPtr >> 2) + 2] = f ? f.failed : 0;
  },

  yf_run_finished: function (status) {
    if (Module['onRunFinished']) Module['onRunFinished'](status);
  },
});
