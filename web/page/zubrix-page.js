// Runs Zubrix in the page: loads the program and its files, keeps the program folder in the
// browser's storage, fits the 640 x 480 picture to the window, and gives sound, full screen and
// the touch controls their switches. One tab at a time plays; another tab asks before it takes
// over, so two copies of the game never write the same records.
'use strict';

(() => {
  const SAVE = '/zubrix';        // the program folder: settings and records, kept in IndexedDB
  const DIST = '/zubrix-dist';   // the files shipped with the game, unpacked at every start
  const WIDTH = 640, HEIGHT = 480;
  const LOCK = 'zubrix-game';
  // The build's version (web/tools/make-site.py fills it in). The program's files are fetched
  // under it, so a browser never mixes files of two builds from its cache.
  const VERSION = '@VERSION@';
  const versioned = (file) => `${file}?v=${VERSION}`;
  // With ?trace in the address the program writes the transcript the desktop's end-to-end test
  // reads, and the test asks for state dumps through the page (requestState, trace).
  const TRACE = new URLSearchParams(location.search).has('trace') ? '/tmp/zubrix-trace.txt' : '';
  const TOUCH_CHOICE = 'zubrix.touch';  // localStorage: 'on' or 'off' once the player chose

  const el = (id) => document.getElementById(id);
  const canvas = el('canvas');
  const tools = el('tools');

  // What the program and the tests see of the page.
  const page = {
    state: 'loading',  // loading, ready, running, ended, elsewhere, failed
    loadStart: performance.now(),
    firstFrameMs: null,  // from navigation start to the first picture of the game
    startedAtMs: null,   // when the player tapped start
    frames: 0,
    frameMsTotal: 0,
    frameMsMax: 0,
    touchControls: false,
    hasKeyboard: false,
    saves: 0,
    lastSaveError: null,
  };
  window.zubrix = page;

  let Module = null;
  let lockLost = false;

  const show = (id, on) => { el(id).hidden = !on; };
  function fail(text) {
    page.state = 'failed';
    el('failed-text').textContent = String(text);
    ['start', 'elsewhere', 'ended'].forEach((id) => show(id, false));
    show('failed', true);
  }

  // ---------------------------------------------------------------------------------------------
  // The picture: the largest size that fits, keeping its shape, with room for the two switches.

  const TOOL_W = 150, TOOL_H = 44;
  function fit() {
    const w = window.innerWidth, h = window.innerHeight;
    let scale = Math.min(w / WIDTH, h / HEIGHT);
    let side = w - WIDTH * scale >= TOOL_W + 8;
    if (!side && h - HEIGHT * scale < TOOL_H) scale = Math.min(w / WIDTH, (h - TOOL_H) / HEIGHT);
    scale = Math.max(scale, 0.25);
    // Whole-number scales stay crisp; in between, smoothing keeps strokes even.
    const whole = Math.abs(scale - Math.round(scale)) < 0.01;
    if (whole) scale = Math.round(scale);
    const cw = Math.round(WIDTH * scale), ch = Math.round(HEIGHT * scale);
    const left = side ? Math.round((w - TOOL_W - cw) / 2) : Math.round((w - cw) / 2);
    const top = side ? Math.round((h - ch) / 2) : Math.max(0, Math.round((h - TOOL_H - ch) / 2));
    Object.assign(canvas.style, {
      width: cw + 'px', height: ch + 'px', left: left + 'px', top: top + 'px',
    });
    canvas.classList.toggle('smooth', !whole);
    tools.style.flexDirection = side ? 'column' : 'row';
    tools.style.right = side ? '8px' : '';
    tools.style.left = side ? '' : (left + cw - 300 > 0 ? left + cw - 300 : 6) + 'px';
    tools.style.bottom = side ? '' : '6px';
    tools.style.top = side ? Math.max(6, top + ch - 2 * TOOL_H) + 'px' : '';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  // ---------------------------------------------------------------------------------------------
  // Full screen: only on request, from the switch or Alt+Enter (browsers allow it only inside the
  // person's own gesture, so the page answers the key itself).

  function toggleFullScreen() {
    const d = document;
    if (d.fullscreenElement || d.webkitFullscreenElement) {
      (d.exitFullscreen || d.webkitExitFullscreen).call(d);
    } else {
      const root = d.documentElement;
      const request = root.requestFullscreen || root.webkitRequestFullscreen;
      if (request) Promise.resolve(request.call(root)).catch(() => {});
    }
    canvas.focus();
  }
  page.leaveFullScreen = () => {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  };
  el('fullscreen-button').addEventListener('click', toggleFullScreen);
  if (!(document.documentElement.requestFullscreen || document.documentElement.webkitRequestFullscreen)) {
    show('fullscreen-button', false);
  }
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && e.altKey) {
      e.preventDefault();
      toggleFullScreen();
    }
  }, true);

  // ---------------------------------------------------------------------------------------------
  // Touch controls on the play screen: shown where there is no keyboard, or when asked.

  function decideTouch() {
    const choice = localStorage.getItem(TOUCH_CHOICE);
    if (choice === 'on' || choice === 'off') return choice === 'on';
    const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    const fine = window.matchMedia && window.matchMedia('(any-pointer: fine)').matches;
    return coarse && !fine && !page.hasKeyboard;
  }
  function updateTouch() {
    page.touchControls = decideTouch();
    el('touch-button').setAttribute('aria-pressed', String(page.touchControls));
    page.wake();
  }
  el('touch-button').addEventListener('click', () => {
    try {
      localStorage.setItem(TOUCH_CHOICE, page.touchControls ? 'off' : 'on');
    } catch (e) { /* private browsing: the choice lasts for this visit */ }
    page.touchControls = !page.touchControls;
    el('touch-button').setAttribute('aria-pressed', String(page.touchControls));
    page.wake();
    canvas.focus();
  });
  window.addEventListener('keydown', (e) => {
    // A real key (not Alt+Enter for full screen): there is a keyboard.
    if (!page.hasKeyboard && !e.altKey) {
      page.hasKeyboard = true;
      updateTouch();
    }
  }, true);

  // ---------------------------------------------------------------------------------------------
  // Waiting: the program sleeps until its next timer or until input arrives.

  let wakeUp = null;
  page.waitInput = (ms) => new Promise((resolve) => {
    const timer = setTimeout(() => { wakeUp = null; resolve(); }, ms);
    wakeUp = () => { clearTimeout(timer); wakeUp = null; resolve(); };
  });
  // Input goes to SDL's own listeners first; the program runs again in a later task, by which
  // time the event is in SDL's queue.
  page.wake = () => { if (wakeUp) setTimeout(() => wakeUp && wakeUp(), 0); };
  for (const type of ['keydown', 'keyup', 'mousedown', 'mouseup', 'mousemove', 'touchstart',
    'touchmove', 'touchend', 'touchcancel', 'blur', 'focus', 'visibilitychange', 'wheel']) {
    window.addEventListener(type, () => page.wake(), { passive: true });
  }

  // ---------------------------------------------------------------------------------------------
  // Sound: the program hands over a whole WAV file; one sound at a time, as on the desktop.

  const audio = { context: null, source: null, endsAt: 0 };
  function unlockAudio() {
    const Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return;
    if (!audio.context) audio.context = new Ctx();
    if (audio.context.state !== 'running') audio.context.resume().catch(() => {});
    // Some browsers only count a sound started inside the gesture.
    const silent = audio.context.createBuffer(1, 1, 22050);
    const s = audio.context.createBufferSource();
    s.buffer = silent;
    s.connect(audio.context.destination);
    s.start(0);
  }

  // The PCM samples of a RIFF WAVE file as an AudioBuffer; null for anything else.
  function decodeWav(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const tag = (o) => String.fromCharCode(bytes[o], bytes[o + 1], bytes[o + 2], bytes[o + 3]);
    if (bytes.length < 12 || tag(0) !== 'RIFF' || tag(8) !== 'WAVE') return null;
    let fmt = null, data = null;
    for (let o = 12; o + 8 <= bytes.length;) {
      const size = view.getUint32(o + 4, true);
      const body = o + 8;
      if (tag(o) === 'fmt ' && size >= 16) {
        fmt = { format: view.getUint16(body, true), channels: view.getUint16(body + 2, true),
          rate: view.getUint32(body + 4, true), bits: view.getUint16(body + 14, true) };
      } else if (tag(o) === 'data') {
        data = [body, Math.min(size, bytes.length - body)];
      }
      o = body + size + (size & 1);
    }
    if (!fmt || !data || fmt.format !== 1 || fmt.channels < 1 || fmt.channels > 2) return null;
    if (fmt.bits !== 8 && fmt.bits !== 16) return null;
    const step = fmt.channels * fmt.bits / 8;
    const frames = Math.floor(data[1] / step);
    if (frames === 0 || fmt.rate < 3000 || fmt.rate > 192000) return null;
    const buffer = audio.context.createBuffer(fmt.channels, frames, fmt.rate);
    for (let c = 0; c < fmt.channels; ++c) {
      const out = buffer.getChannelData(c);
      for (let i = 0, o = data[0] + c * fmt.bits / 8; i < frames; ++i, o += step) {
        out[i] = fmt.bits === 8 ? (bytes[o] - 128) / 128 : view.getInt16(o, true) / 32768;
      }
    }
    return buffer;
  }

  page.soundStart = (bytes) => {
    page.soundStop();
    if (!audio.context || audio.context.state !== 'running') return false;
    const buffer = decodeWav(bytes);
    if (!buffer) return false;
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.context.destination);
    source.start();
    audio.source = source;
    audio.endsAt = audio.context.currentTime + buffer.duration;
    return true;
  };
  page.soundStop = () => {
    if (audio.source) {
      try { audio.source.stop(); } catch (e) { /* already ended */ }
      audio.source = null;
    }
  };
  page.soundPlaying = () => !!audio.source && audio.context.currentTime < audio.endsAt;

  // ---------------------------------------------------------------------------------------------
  // Frames: the program reports each picture it shows.

  page.framePresented = (ms) => {
    if (page.firstFrameMs === null) {
      page.firstFrameMs = performance.now();
      if (performance.mark) performance.mark('zubrix-first-frame');
    }
    page.frames += 1;
    page.frameMsTotal += ms;
    page.frameMsMax = Math.max(page.frameMsMax, ms);
  };

  // ---------------------------------------------------------------------------------------------
  // Storage: the program folder lives in IndexedDB. Every change to it is written back as soon
  // as the program pauses (one transaction for all changed files), and again when the page hides.

  let saving = false, saveAgain = false, dirty = false, saveMount = null, IDBFS = null;
  const savedWaiters = [];
  function save() {
    if (!saveMount || lockLost) return;
    if (saving) { saveAgain = true; return; }
    saving = true;
    dirty = false;
    IDBFS.syncfs(saveMount, false, (err) => {
      saving = false;
      page.saves += 1;
      if (err) page.lastSaveError = String(err);
      if (saveAgain || dirty) {
        saveAgain = false;
        save();
      } else {
        savedWaiters.splice(0).forEach((resolve) => resolve());
      }
    });
  }
  function changed() {
    if (dirty) return;
    dirty = true;
    setTimeout(save, 0);
  }
  // Resolves once everything written so far is in IndexedDB.
  page.whenSaved = () => (saving || dirty) ? new Promise((r) => savedWaiters.push(r)) : Promise.resolve();

  const inSave = (path) => typeof path === 'string' && (path === SAVE || path.startsWith(SAVE + '/'));
  function watchWrites(FS) {
    const wrap = (name, pathsOf) => {
      const original = FS[name];
      FS[name] = function (...args) {
        const result = original.apply(this, args);
        if (pathsOf(...args).some(inSave)) changed();
        return result;
      };
    };
    wrap('write', (stream) => [stream && stream.path]);
    wrap('rename', (from, to) => [from, to]);
    wrap('unlink', (path) => [path]);
    wrap('rmdir', (path) => [path]);
    wrap('mkdir', (path) => [path]);
    wrap('truncate', (path) => [path]);
    wrap('ftruncate', (fd) => { const s = FS.getStream(fd); return [s && s.path]; });
    wrap('chmod', (path) => [path]);
    wrap('utime', (path) => [path]);
  }
  document.addEventListener('visibilitychange', () => { if (document.hidden) save(); });
  window.addEventListener('pagehide', save);

  // The shipped files: one blob and its table of contents.
  const dataLoad = Promise.all([
    fetch(versioned('zubrix-data.json')).then((r) => {
      if (!r.ok) throw new Error('zubrix-data.json ' + r.status);
      return r.json();
    }),
    fetch(versioned('zubrix-data.bin')).then((r) => {
      if (!r.ok) throw new Error('zubrix-data.bin ' + r.status);
      return r.arrayBuffer();
    }),
  ]);
  function unpack(FS, toc, blob) {
    for (const f of toc.files) {
      const path = DIST + '/' + f.path;
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, new Uint8Array(blob, f.offset, f.size));
    }
  }

  // ---------------------------------------------------------------------------------------------
  // Start-up: one tab at a time, then load, then wait for the tap that allows sound.

  function load() {
    page.state = 'loading';
    const button = el('start-button');
    if (typeof createZubrix !== 'function') {
      const script = document.createElement('script');
      script.src = versioned('zubrix.js');
      script.onload = load;
      script.onerror = () => fail('zubrix.js');
      document.head.appendChild(script);
      return;
    }
    createZubrix({
      canvas,
      locateFile: (file) => versioned(file),
      zbxPage: page,
      noInitialRun: true,
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      onAbort: (what) => fail(what),
      preRun: [(m) => {
        const FS = m.FS;
        IDBFS = FS.filesystems.IDBFS;
        // Mounted without its own syncfs: the runtime would otherwise write the whole folder
        // back at every fsync, pausing the program inside SQLite. The page writes it back
        // itself, after every change, once the program pauses.
        FS.mkdir(SAVE);
        saveMount = FS.mount(Object.assign({}, IDBFS, { syncfs: undefined }), {}, SAVE).mount;
        m.ENV.XDG_CONFIG_HOME = SAVE + '/.config';
        m.ENV.ZBX_WEB_DIST = DIST;
        if (TRACE) m.ENV.ZBX_TRACE_FILE = TRACE;
        m.addRunDependency('zubrix-files');
        IDBFS.syncfs(saveMount, true, (err) => {
          if (err) console.warn('zubrix: stored files unreadable: ' + err);
          dataLoad.then(([toc, blob]) => {
            unpack(FS, toc, blob);
            watchWrites(FS);
            m.removeRunDependency('zubrix-files');
          }, (e) => fail(e));
        });
      }],
    }).then((m) => {
      Module = m;
      page.state = 'ready';
      button.disabled = false;
      button.textContent = '▶ はじめる';
      button.focus();
    }, (e) => fail(e));
  }

  function start() {
    if (page.state !== 'ready') return;
    unlockAudio();
    page.state = 'running';
    page.startedAtMs = performance.now();
    show('start', false);
    show('tools', true);
    fit();
    updateTouch();
    canvas.focus();
    try {
      Module.callMain([]);
    } catch (e) {
      if (e !== 'unwind') fail(e);
    }
  }
  el('start-button').addEventListener('click', start);

  // The transcript so far, and a state dump asked for (it follows in the transcript once the
  // program's loop turns).
  page.trace = () => {
    try {
      return Module.FS.readFile(TRACE, { encoding: 'utf8' });
    } catch (e) {
      return '';
    }
  };
  page.requestState = () => {
    const SIGUSR1 = 10;
    Module._raise(SIGUSR1);
    page.wake();
  };

  // The program has ended (the player chose to quit).
  page.ended = () => {
    page.state = 'ended';
    save();
    page.soundStop();
    show('tools', false);
    show('ended', true);
  };
  el('again').addEventListener('click', () => location.reload());

  function takeLock(steal) {
    if (!navigator.locks) return Promise.resolve(true);  // older browsers: no guard
    return new Promise((resolve) => {
      navigator.locks.request(LOCK, steal ? { steal: true } : { ifAvailable: true }, (lock) => {
        resolve(!!lock);
        // Held for the life of the page.
        return lock ? new Promise(() => {}) : undefined;
      }).catch(() => {
        // Another tab took over: stop writing, and say so.
        lockLost = true;
        page.state = 'elsewhere';
        page.soundStop();
        ['start', 'ended', 'tools'].forEach((id) => show(id, false));
        el('play-here').onclick = () => location.reload();
        show('elsewhere', true);
      });
    });
  }

  takeLock(false).then((mine) => {
    if (mine) {
      load();
      return;
    }
    page.state = 'elsewhere';
    show('start', false);
    show('elsewhere', true);
    el('play-here').onclick = () => {
      show('elsewhere', false);
      show('start', true);
      takeLock(true).then(load);
    };
  });

  // ---------------------------------------------------------------------------------------------
  // Offline: a service worker keeps every file of the game. A newer version is taken before the
  // game starts, never in the middle of a game.

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').then((reg) => {
      const takeNewer = (worker) => {
        if (worker && page.state !== 'running') worker.postMessage('take-over');
      };
      if (reg.waiting) takeNewer(reg.waiting);
      reg.addEventListener('updatefound', () => {
        const w = reg.installing;
        if (w) w.addEventListener('statechange', () => { if (w.state === 'installed' && navigator.serviceWorker.controller) takeNewer(w); });
      });
    }).catch((e) => console.warn('zubrix: no offline copy: ' + e));
    // The first visit's worker taking control changes nothing; only a newer one reloads.
    const hadController = !!navigator.serviceWorker.controller;
    let reloading = false;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (!hadController || reloading || page.state === 'running' || page.state === 'ended') return;
      reloading = true;
      location.reload();
    });
  }
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
})();
