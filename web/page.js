// The page around the game: fetches the boot files, starts the program, fetches every other
// file while the loading screen runs, and hands the page's input and visibility to the game.
// Game log lines go to console.log exactly as the native game prints them; everything the
// page itself says goes to other console levels.
'use strict';
(function () {
  var ASSETS = '/assets/';
  var canvas = document.getElementById('canvas');
  var statusText = document.getElementById('status');
  var params = new URLSearchParams(location.search);
  var replay = params.get('replay');
  var started = false; // main has run: the game takes input
  var runtimeUp = false; // the program can be called
  // What the page's tests and the curious can read.
  var state = window.yulefind = {
    done: null, // the exit status of a run with an end (a replay)
    allFetched: false,
    allFetchedMs: null,
    // The game files fetched while the game runs: in all, arrived, finally failed.
    files: {total: 0, arrived: 0, failed: 0},
    firstFrameMs: null,
    bytesBeforeFirstFrame: null,
  };

  function fail(message) {
    statusText.textContent = message;
    console.error('yulefind: ' + message);
  }

  function mkdirs(path) {
    var parts = path.split('/').slice(0, -1);
    var at = '';
    parts.forEach(function (p) {
      if (!p) return;
      at += '/' + p;
      try { FS.mkdir(at); } catch (e) { /* already there */ }
    });
  }

  // A fetch that has received nothing for this long is given up and tried again; a slow
  // network that still brings bytes is waited for however long the file takes.
  var STALL_MS = 30000;
  var TRIES = 3;
  var RETRY_MS = 1000;

  // The bytes at `url`. Rejects with an Error whose `final` is true when trying again cannot
  // help (the server said the file is not there).
  function fetchBytes(url) {
    var controller = typeof AbortController === 'function' ? new AbortController() : null;
    var timer = null;
    function arm() {
      clearTimeout(timer);
      if (controller) timer = setTimeout(function () { controller.abort(); }, STALL_MS);
    }
    arm();
    return fetch(url, controller ? {signal: controller.signal} : {}).then(function (r) {
      if (!r.ok) {
        var e = new Error('HTTP ' + r.status);
        e.final = r.status >= 400 && r.status < 500 && r.status !== 408 && r.status !== 429;
        throw e;
      }
      if (!r.body || !r.body.getReader) return r.arrayBuffer().then(function (b) { return new Uint8Array(b); });
      var reader = r.body.getReader();
      var chunks = [];
      var size = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return;
          arm();
          chunks.push(step.value);
          size += step.value.length;
          return pump();
        });
      }
      return pump().then(function () {
        var bytes = new Uint8Array(size);
        var at = 0;
        chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
        return bytes;
      });
    }).then(function (bytes) {
      clearTimeout(timer);
      return bytes;
    }, function (e) {
      clearTimeout(timer);
      if (controller && controller.signal.aborted) e = new Error('nothing arrived for ' + STALL_MS / 1000 + ' s');
      throw e;
    });
  }

  function fetchWithRetries(url, triesLeft) {
    return fetchBytes(url).catch(function (e) {
      if (e.final || triesLeft <= 1) {
        if (!e.final) e.message += ', tried ' + TRIES + ' times';
        throw e;
      }
      return new Promise(function (ok) { setTimeout(ok, RETRY_MS * (TRIES - triesLeft + 1)); })
        .then(function () { return fetchWithRetries(url, triesLeft - 1); });
    });
  }

  function fetchInto(url, path) {
    return fetchWithRetries(url, TRIES).then(function (bytes) {
      mkdirs(path);
      FS.writeFile(path, bytes);
    });
  }

  // The game says once, in its own words, which file is missing and why; the game then
  // treats it as any missing file.
  var unsaid = []; // failures before the program could be told
  function tellFailed(path, reason) {
    if (runtimeUp) {
      Module.ccall('yf_file_failed', null, ['string', 'string'], [path, reason]);
    } else {
      unsaid.push([path, reason]);
    }
  }

  // Fetches the game files `names`, `parallel` at a time, counting into `counts`; a file
  // that finally fails is counted and named, and the others go on.
  function fetchAll(names, parallel, counts) {
    var next = 0;
    function worker() {
      if (next >= names.length) return Promise.resolve();
      var name = names[next++];
      return fetchInto('assets/' + name, ASSETS + name).then(function () {
        if (counts) counts.arrived++;
      }, function (e) {
        if (counts) counts.failed++;
        tellFailed(ASSETS + name, e.message);
      }).then(worker);
    }
    var workers = [];
    for (var i = 0; i < parallel; i++) workers.push(worker());
    return Promise.all(workers);
  }

  // Only a replay on this site, by a plain relative name, is fetched.
  function replayUrl(name) {
    if (!/^[A-Za-z0-9_.\-/]+$/.test(name) || name.split('/').indexOf('..') >= 0 ||
        name.charAt(0) === '/') return null;
    return new URL(name, location.href).href;
  }

  function transferred() {
    return performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
      .reduce(function (sum, e) { return sum + (e.transferSize || 0); }, 0);
  }

  function boot() {
    return fetch('files.json').then(function (r) { return r.json(); }).then(function (files) {
      var first = replay ? files.boot.concat(files.rest) : files.boot;
      if (!replay) state.files.total = files.rest.length;
      var jobs = [fetchAll(first, 8, null)];
      if (replay) {
        var url = replayUrl(replay);
        if (!url) throw new Error('the replay name "' + replay + '" is not a file of this site');
        jobs.push(fetchInto(url, '/replay.replay'));
      }
      return Promise.all(jobs).then(function () { return files; });
    });
  }

  function pointerAt(e) {
    var r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
  }

  function onPointer(phase) {
    return function (e) {
      if (!started) return;
      if (e.pointerType === 'mouse' && phase !== 1 && e.button !== 0) return;
      if (phase === 0 && canvas.setPointerCapture) {
        try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
      }
      var p = pointerAt(e);
      Module._yf_pointer(phase, e.pointerType === 'mouse' ? 0 : 1, e.pointerId, p[0], p[1]);
      e.preventDefault();
    };
  }

  function unlockAudio() {
    if (started) Module._yf_unlock_audio();
  }

  canvas.addEventListener('pointerdown', onPointer(0));
  canvas.addEventListener('pointermove', onPointer(1));
  canvas.addEventListener('pointerup', onPointer(2));
  canvas.addEventListener('pointercancel', onPointer(3));
  // Browsers let sound start only inside a touch or click; both ends of a touch count.
  ['touchstart', 'touchend', 'mousedown', 'pointerup', 'keydown'].forEach(function (name) {
    document.addEventListener(name, unlockAudio, {passive: true});
  });
  document.addEventListener('visibilitychange', function () {
    if (started) Module._yf_visibility(document.visibilityState === 'hidden' ? 1 : 0);
  });
  window.addEventListener('resize', function () { if (started) Module._yf_redraw(); });

  // Every file counts in the bytes measured (the default keeps 250 entries).
  if (performance.setResourceTimingBufferSize) performance.setResourceTimingBufferSize(2000);

  var files = null;
  window.Module = {
    canvas: canvas,
    arguments: [],
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    // The loading screen waits until no file is on its way (read every tick).
    fileCounts: function () { return state.files; },
    preRun: [function () {
      Module.addRunDependency('boot-files');
      boot().then(function (f) {
        files = f;
        Module.removeRunDependency('boot-files');
      }).catch(function (e) { fail('cannot start: ' + e.message); });
    }],
    onRuntimeInitialized: function () {
      runtimeUp = true;
      unsaid.forEach(function (f) { tellFailed(f[0], f[1]); });
      unsaid = [];
    },
    postRun: [function () {
      started = true;
      statusText.style.display = 'none';
      requestAnimationFrame(function () {
        state.firstFrameMs = performance.now();
        state.bytesBeforeFirstFrame = transferred();
      });
      function fetched() {
        state.allFetched = true;
        state.allFetchedMs = performance.now();
        state.bytesAllFetched = transferred();
      }
      if (replay) {
        fetched();
      } else {
        fetchAll(files.rest, 6, state.files).then(fetched);
      }
    }],
    onRunFinished: function (status) {
      state.done = status;
      console.info('yulefind: the run ended with status ' + status);
    },
    onAbort: function (what) { fail('the game stopped: ' + what); },
  };
  // The program reads its arguments when it loads, before the boot files arrive.
  if (replay) window.Module.arguments = ['--replay', '/replay.replay'];

  if ('serviceWorker' in navigator && !replay) {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('yulefind: no offline play (' + e.message + ')');
    });
  }
})();
