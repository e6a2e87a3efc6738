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
  var started = false;
  // What the page's tests and the curious can read.
  var state = window.yulefind = {
    done: null, // the exit status of a run with an end (a replay)
    allFetched: false,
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

  function fetchInto(url, path) {
    return fetch(url).then(function (r) {
      if (!r.ok) throw new Error(url + ': ' + r.status);
      return r.arrayBuffer();
    }).then(function (buffer) {
      mkdirs(path);
      FS.writeFile(path, new Uint8Array(buffer));
    });
  }

  function fetchAll(names, parallel) {
    var next = 0;
    function worker() {
      if (next >= names.length) return Promise.resolve();
      var name = names[next++];
      return fetchInto('assets/' + name, ASSETS + name).catch(function (e) {
        console.warn('yulefind: cannot fetch ' + name + ' (' + e.message + ')');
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
      var jobs = [fetchAll(first, 8)];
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

  var files = null;
  window.Module = {
    canvas: canvas,
    arguments: [],
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    preRun: [function () {
      Module.addRunDependency('boot-files');
      boot().then(function (f) {
        files = f;
        Module.removeRunDependency('boot-files');
      }).catch(function (e) { fail('cannot start: ' + e.message); });
    }],
    postRun: [function () {
      started = true;
      statusText.style.display = 'none';
      requestAnimationFrame(function () {
        state.firstFrameMs = performance.now();
        state.bytesBeforeFirstFrame = transferred();
      });
      if (replay) {
        state.allFetched = true;
      } else {
        fetchAll(files.rest, 6).then(function () { state.allFetched = true; });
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
