// What a phone's browser adds around the game: the site can be installed and kept for offline
// play, a phone held upright is asked to turn, and sound starts with the first touch and follows
// the game's sound switch. One browser with a profile of its own (a private window cannot
// install anything), pages in it set to the device each test needs.
//   YULEFIND_SITE  the built site (build/web)   YULEFIND_OUT  where screenshots are saved
//   CHROMIUM       the browser binary
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../../web/serve.mjs';
import { LEVEL_1, LEVEL_1_OBJECTS, MENU, MENU_UP, PANEL_SOUND, SLOW, tap, tapUntil, waitForLine, watch } from './driving.mjs';
import { decodePng, pngSize } from './png.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = resolve(root, process.env.YULEFIND_SITE ?? 'build/web');
const out = resolve(root, process.env.YULEFIND_OUT ?? 'build/web-test');
const TABLET = { width: 1180, height: 820 };
const PHONE_UPRIGHT = { width: 390, height: 844 };
const PHONE_SIDEWAYS = { width: 844, height: 390 };
const DPR = 2;

let server, base, profile, browser;

before(async () => {
  mkdirSync(out, { recursive: true });
  server = await serve(site, 0);
  base = `http://localhost:${server.address().port}/`;
  profile = mkdtempSync(join(tmpdir(), 'yulefind-profile-'));
  browser = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM ?? '/usr/lib/chromium/chromium',
    headless: true,
    // Sound waits for a touch, as on a phone (this Chromium ignores the older value
    // "user-gesture-required" and lets a page play at once).
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=document-user-activation-required'],
    viewport: TABLET, deviceScaleFactor: DPR, hasTouch: true, isMobile: true,
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

async function open(viewport) {
  const page = await browser.newPage();
  await page.setViewportSize(viewport);
  return watch(page);
}

function walk(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? walk(join(dir, e.name)) : [join(dir, e.name)]);
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

/// The service worker's caches as the page sees them: their names, and each kept file's
/// SHA-256 by path.
function cacheContents(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const files = {};
    for (const name of names) {
      const cache = await caches.open(name);
      for (const request of await cache.keys()) {
        const body = await (await cache.match(request)).arrayBuffer();
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
        files[new URL(request.url).pathname] = [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
      }
    }
    return { names, files };
  });
}

/// One cache, named after the site's version, keeps every file of the site in `dir` byte for
/// byte as on disk, and nothing else (the compressed copies are how the files travel, not
/// files of their own; the worker's own script is kept by the browser).
function assertKeepsTheSite(cached, dir) {
  const version = JSON.parse(readFileSync(join(dir, 'files.json'), 'utf8')).version;
  assert.deepEqual(cached.names, [`yulefind-${version}`]);
  const want = { '/': sha256(readFileSync(join(dir, 'index.html'))) };
  for (const file of walk(dir)) {
    const name = relative(dir, file).split('\\').join('/');
    if (name === 'sw.js' || /\.(br|gz)$/.test(name)) continue;
    want[`/${name}`] = sha256(readFileSync(file));
  }
  const differ = Object.keys({ ...want, ...cached.files }).filter((k) => want[k] !== cached.files[k]);
  assert.deepEqual(differ, [], 'files missing from the cache, cached wrongly, or cached but not of the site');
}

test('the site installs: manifest, icons, and a service worker that keeps every file', { timeout: 300_000 }, async () => {
  const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
  assert.ok(manifest.name && manifest.short_name, 'name and short name');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  const manifestUrl = new URL('manifest.webmanifest', base);
  for (const key of ['start_url', 'scope']) {
    assert.ok(new URL(manifest[key], manifestUrl).href.startsWith(base), `${key} leaves the site`);
  }
  const sizes = [];
  for (const icon of manifest.icons) {
    const { width, height } = pngSize(readFileSync(join(site, icon.src)));
    assert.equal(icon.sizes, `${width}x${height}`, `${icon.src} is not the size it claims`);
    assert.equal(icon.type, 'image/png');
    sizes.push(width);
  }
  assert.ok(sizes.includes(192) && sizes.includes(512), `icon sizes ${sizes}`);

  const t = await open(TABLET);
  try {
    const cdp = await t.page.context().newCDPSession(t.page);
    await t.page.goto(base);
    // The program came compressed and the browser unpacked it.
    const wasm = await (await t.page.waitForFunction(() => performance.getEntriesByType('resource')
      .filter((e) => e.name.endsWith('/yulefind_web.wasm') && e.responseEnd > 0)
      .map((e) => [e.encodedBodySize, e.decodedBodySize])[0], null, { timeout: SLOW })).jsonValue();
    assert.deepEqual(wasm, [readFileSync(join(site, 'yulefind_web.wasm.br')).length,
      readFileSync(join(site, 'yulefind_web.wasm')).length]);

    assert.deepEqual((await cdp.send('Page.getAppManifest')).errors, []);
    await t.page.evaluate(() => navigator.serviceWorker.ready);
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    await t.page.reload();
    assert.equal(await t.page.evaluate(() => navigator.serviceWorker.controller?.scriptURL), `${base}sw.js`);

    assertKeepsTheSite(await cacheContents(t.page), site);
  } finally {
    await t.page.close();
  }
});

/// What a new build of the site does to it: one file changes, and with it the site's version
/// (which names the worker's cache) and the worker's script.
function rebuildWithChangedFile(dir, name) {
  const path = join(dir, name);
  writeFileSync(path, Buffer.concat([readFileSync(path), Buffer.from('\n')]));
  for (const suffix of ['.br', '.gz']) rmSync(path + suffix, { force: true });
  const files = JSON.parse(readFileSync(join(dir, 'files.json'), 'utf8'));
  const next = sha256(files.version).slice(0, 16);
  for (const f of ['files.json', 'sw.js']) {
    writeFileSync(join(dir, f), readFileSync(join(dir, f), 'utf8').replace(files.version, next));
    for (const suffix of ['.br', '.gz']) rmSync(join(dir, f) + suffix, { force: true });
  }
}

test('a new build of the site replaces the kept files, none kept from the old one', { timeout: 300_000 }, async () => {
  const copy = mkdtempSync(join(tmpdir(), 'yulefind-site-'));
  const copyServer = await serve(copy, 0);
  const t = await open(TABLET);
  try {
    cpSync(site, copy, { recursive: true });
    const url = `http://localhost:${copyServer.address().port}/`;
    await t.page.goto(url);
    await t.page.evaluate(() => navigator.serviceWorker.ready);
    await t.page.waitForFunction(() => window.yulefind.allFetched, null, { timeout: SLOW });
    assertKeepsTheSite(await cacheContents(t.page), copy);

    rebuildWithChangedFile(copy, 'assets/COASBL_.LICENSE.txt');
    const version = JSON.parse(readFileSync(join(copy, 'files.json'), 'utf8')).version;
    await t.page.reload();
    for (const start = Date.now(); (await t.page.evaluate(() => caches.keys())).join() !== `yulefind-${version}`;) {
      assert.ok(Date.now() - start < SLOW, 'the new build was never kept');
      await t.page.waitForTimeout(200);
    }
    assertKeepsTheSite(await cacheContents(t.page), copy);
  } finally {
    await t.page.close();
    copyServer.close();
    rmSync(copy, { recursive: true, force: true });
  }
});

const BACKDROP = [0x12, 0x1a, 0x2b]; // the page's and the bars' night blue
const HINT_INK = [0xe8, 0xee, 0xfb];
const near = (a, b, d = 3) => a.every((v, i) => Math.abs(v - b[i]) <= d);

/// The rows (or, across, the columns) of a screenshot that are not all backdrop: where the
/// game is drawn.
function drawnSpan(shot, across) {
  const [length, other] = across ? [shot.width, shot.height] : [shot.height, shot.width];
  const pixel = (i, j) => (across ? shot.at(i, j) : shot.at(j, i));
  const drawn = [];
  for (let i = 0; i < length; i++) {
    for (let j = 0; j < other; j += 2) {
      if (!near(pixel(i, j), BACKDROP)) {
        drawn.push(i);
        break;
      }
    }
  }
  return { first: drawn[0], last: drawn.at(-1), count: drawn.length, length };
}

/// The game fills the middle of the screen at 4:3 and the bars on both sides are backdrop.
function assertLetterboxed(shot, sideways, what) {
  const span = drawnSpan(shot, sideways);
  const want = sideways ? shot.height * (4 / 3) : shot.width * (3 / 4);
  const size = span.last - span.first + 1;
  assert.ok(Math.abs(size - want) <= 2, `${what}: the game is ${size} px, not ${want.toFixed(0)} px (stretched?)`);
  assert.ok(Math.abs(span.first - (span.length - 1 - span.last)) <= 2, `${what}: the game is not centred`);
  assert.equal(span.count, size, `${what}: a backdrop line inside the game`);
}

/// The share of pixels that are the hint's own colours: the backdrop, its ink and their blends.
function hintShare(shot) {
  let hint = 0, ink = 0;
  for (let y = 0; y < shot.height; y += 2) {
    for (let x = 0; x < shot.width; x += 2) {
      const p = shot.at(x, y);
      // Distance from the line between backdrop and ink, in colour space.
      const d = p.map((v, i) => v - BACKDROP[i]);
      const axis = HINT_INK.map((v, i) => v - BACKDROP[i]);
      const along = Math.max(0, Math.min(1, d.reduce((s, v, i) => s + v * axis[i], 0) / axis.reduce((s, v) => s + v * v, 0)));
      const off = Math.hypot(...d.map((v, i) => v - along * axis[i]));
      if (off <= 24) hint++;
      if (near(p, HINT_INK, 8)) ink++;
    }
  }
  const all = Math.ceil(shot.width / 2) * Math.ceil(shot.height / 2);
  return { hint: hint / all, ink: ink / all };
}

async function screenshot(page, name) {
  const png = await page.screenshot({ animations: 'disabled' });
  writeFileSync(join(out, name), png);
  return decodePng(png);
}

test('a phone held upright is asked to turn; the game stays letterboxed; sideways the hint goes', { timeout: 300_000 }, async () => {
  const t = await open(PHONE_UPRIGHT);
  try {
    await t.page.goto(base);
    await waitForLine(t, MENU_UP);
    await t.page.waitForTimeout(1000); // the menu's pictures are decoded
    const hint = t.page.getByText('Turn your device sideways to play');
    assert.ok(await hint.isVisible(), 'no hint to turn the phone');
    const upright = await screenshot(t.page, 'phone-upright.png');
    const seen = hintShare(upright);
    assert.ok(seen.hint > 0.995, `the game shows through the hint (${(100 * (1 - seen.hint)).toFixed(2)} % of the screen)`);
    assert.ok(seen.ink > 0.001, 'the hint draws nothing');

    // Under the hint the game keeps its shape.
    const cover = await t.page.addStyleTag({ content: '#turn { display: none !important; }' });
    assertLetterboxed(await screenshot(t.page, 'phone-upright-under-hint.png'), false, 'upright');
    await cover.evaluate((e) => e.remove());

    await t.page.setViewportSize(PHONE_SIDEWAYS);
    await t.page.waitForFunction((w) => document.getElementById('canvas').width === w, PHONE_SIDEWAYS.width * DPR);
    await t.page.waitForTimeout(500); // a frame at the new size
    assert.ok(!(await hint.isVisible()), 'the hint stays when the phone is sideways');
    const sideways = await screenshot(t.page, 'phone-sideways.png');
    assertLetterboxed(sideways, true, 'sideways');
    assert.ok(hintShare(sideways).hint < 0.9, 'the game is not seen sideways');
  } finally {
    await t.page.close();
  }
});

/// Put into the page before its own scripts: notes every audio context, every call to resume
/// it (with the event it was made in), every sound started and how loud it reaches the
/// speakers. Watches only; the game's sound goes on as it would.
function listenToSound() {
  const heard = (window.__sound = { contexts: [], resumes: [], starts: [], touches: 0 });
  for (const type of ['touchstart', 'touchend']) {
    window.addEventListener(type, () => heard.touches++, { capture: true });
  }
  const Context = window.AudioContext;
  window.AudioContext = class extends Context {
    constructor(...args) {
      super(...args);
      heard.contexts.push({ context: this, touchesBefore: heard.touches });
    }
  };
  const resume = Context.prototype.resume;
  Context.prototype.resume = function () {
    heard.resumes.push(window.event ? window.event.type : null);
    return resume.call(this);
  };
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (to, ...rest) {
    (this.__to ??= []).push(to);
    return connect.call(this, to, ...rest);
  };
  // The loudest way from a node to the speakers: the product of the gains on it (0: silent).
  heard.loudness = function loudness(node) {
    if (node instanceof AudioDestinationNode) return 1;
    const own = node instanceof GainNode ? node.gain.value : 1;
    return own * Math.max(0, ...(node.__to ?? []).filter((n) => n instanceof AudioNode).map(loudness));
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    heard.starts.push({ source: this, loop: this.loop, loudness: heard.loudness(this), touches: heard.touches });
    return start.apply(this, args);
  };
}

/// Reads the page by the DevTools protocol without the user gesture Playwright's own
/// evaluate carries (that gesture would let the page start sound without a touch).
function reader(page) {
  let cdp;
  const read = async (fn, arg) => {
    cdp ??= await page.context().newCDPSession(page);
    const r = await cdp.send('Runtime.evaluate', { expression: `(${fn})(${JSON.stringify(arg)})`, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description ?? r.exceptionDetails.text);
    return r.result.value;
  };
  read.until = async (fn, arg, timeout = SLOW) => {
    const start = Date.now();
    while (!(await read(fn, arg))) {
      assert.ok(Date.now() - start < timeout, `not in time: ${fn}`);
      await page.waitForTimeout(100);
    }
  };
  return read;
}

/// What the page's sound is doing now.
function sound() {
  const h = window.__sound;
  const c = h.contexts[0];
  const music = h.starts.filter((s) => s.loop);
  return {
    contexts: h.contexts.length,
    state: c?.context.state,
    time: c?.context.currentTime,
    resumes: [...h.resumes],
    active: navigator.userActivation.hasBeenActive,
    music: music.map((s) => h.loudness(s.source)),
    effects: h.starts.filter((s) => !s.loop).map((s) => s.loudness),
  };
}

const running = () => window.__sound.contexts[0]?.context.state === 'running';
const effectsAfter = (n) => window.__sound.starts.filter((s) => !s.loop).length > n;

test('sound starts with the first touch, plays music and effects, and the sound switch silences both', { timeout: 600_000 }, async () => {
  const t = await open(TABLET);
  const read = reader(t.page);
  try {
    await t.page.addInitScript(listenToSound);
    await t.page.goto(base);
    await waitForLine(t, MENU_UP);
    await t.page.waitForTimeout(1500); // the music is decoded and started
    const untouched = await read(sound);
    assert.equal(untouched.active, false, 'the test itself touched the page');
    assert.ok(untouched.contexts <= 1, 'more than one audio context');
    assert.notEqual(untouched.state, 'running', 'sound before any touch');
    assert.deepEqual(untouched.resumes, [], 'the page tried to start sound before a touch');

    await tap(t.page, MENU.empty);
    await read.until(running);
    const touched = await read(sound);
    assert.equal(touched.contexts, 1);
    for (const phase of ['touchstart', 'touchend']) {
      assert.ok(touched.resumes.includes(phase), `no start of sound on ${phase}: ${touched.resumes}`);
    }
    assert.deepEqual(touched.music, [1], 'the menu music does not reach the speakers');
    await t.page.waitForTimeout(500);
    assert.ok((await read(sound)).time > touched.time, 'the audio clock stands');

    // Effects: the play button's click and a find.
    await tapUntil(t, MENU.play, 'ply_btn');
    await tapUntil(t, LEVEL_1, 'Level_Panal....Get_Level_No==1');
    await t.page.waitForTimeout(3000); // the change of screen
    const clicks = (await read(sound)).effects;
    assert.ok(clicks.length >= 1 && clicks.every((l) => l === 1), `the buttons' clicks were not heard: ${clicks}`);
    await tapUntil(t, LEVEL_1_OBJECTS[0], 'rightcount=1');
    await read.until(effectsAfter, clicks.length, 10_000);
    assert.equal((await read(sound)).effects.at(-1), 1, 'the find was not heard');

    // The play panel's sound switch: off silences the music and every effect, its own click
    // included; on again, both are heard.
    const toggle = async () => {
      const switches = t.seen.filter((l) => l === 'Sound_btn_sp').length;
      const effects = (await read(sound)).effects.length;
      await tap(t.page, PANEL_SOUND);
      await read.until(effectsAfter, effects, 10_000); // the switch's click
      await t.page.waitForTimeout(500);
      assert.equal(t.seen.filter((l) => l === 'Sound_btn_sp').length, switches + 1, 'the switch did not answer once');
      return effects;
    };
    const off = await toggle();
    await tapUntil(t, LEVEL_1_OBJECTS[1], 'rightcount=2');
    await t.page.waitForTimeout(1500);
    const muted = await read(sound);
    assert.deepEqual(muted.effects.slice(off).filter((l) => l > 0), [], 'a sound was heard with the sound off');
    assert.deepEqual(muted.music, [0], 'the music is heard with the sound off');
    assert.equal(muted.state, 'running', 'the music stopped instead of going silent');

    const on = await toggle();
    const unmuted = await read(sound);
    const clicked = unmuted.effects.slice(on);
    assert.ok(clicked.length >= 1 && clicked.every((l) => l === 1), `the switch's click is not heard: ${clicked}`);
    assert.deepEqual(unmuted.music, [1], 'the music stays silent with the sound on');
  } finally {
    await t.page.close();
  }
});
