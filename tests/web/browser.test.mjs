// The browser build in a real browser: Debian's Chromium, headless, driven by Playwright as a
// tablet held sideways (touch, 1180 x 820 CSS pixels at a device pixel ratio of 2).
//   YULEFIND_SITE    the built site (build/web)     YULEFIND_NATIVE  the native program
//   YULEFIND_OUT     where screenshots are saved    CHROMIUM         the browser binary
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../../web/serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = resolve(root, process.env.YULEFIND_SITE ?? 'build/web');
const native = resolve(root, process.env.YULEFIND_NATIVE ?? 'build/dev/yulefind');
const out = resolve(root, process.env.YULEFIND_OUT ?? 'build/web-test');
const replays = join(root, 'tests/fixtures/replays');
const DESIGN = { width: 1024, height: 768 };
// Level 1's ten objects, in design points (origin bottom left), and the buttons on the way.
const PLAY = [490, 300];
const LEVEL_1 = [270, 400];
const OBJECTS = [[195, 598], [757, 445], [283, 216], [290, 383], [247, 300], [205, 189],
  [497, 161], [764, 137], [440, 603], [736, 596]];
const SLOW = 180_000; // headless WebGL is software-rendered: generous waits

let server, base, browser;

before(async () => {
  mkdirSync(out, { recursive: true });
  server = await serve(site, 0);
  base = `http://localhost:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/lib/chromium/chromium',
    headless: true,
    // Sound waits for a touch, as on a phone (this Chromium ignores the older value
    // "user-gesture-required" and lets a page play at once).
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=document-user-activation-required'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

/// A tablet held sideways, with the game's console log collected line by line.
async function tablet() {
  const context = await browser.newContext({
    viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  // The fixture replays are served beside the site, as a player would put their own.
  await context.route('**/replays/*.replay', (route) => {
    const name = new URL(route.request().url()).pathname.split('/').pop();
    route.fulfill({ body: readFileSync(join(replays, name)), contentType: 'text/plain' });
  });
  const page = await context.newPage();
  // log: the game log (standard output natively); seen: that and the diagnostics (standard
  // error natively, console warnings here).
  const log = [];
  const seen = [];
  page.on('console', (m) => {
    if (m.type() === 'log') log.push(m.text());
    if (m.type() === 'log' || m.type() === 'warning') seen.push(m.text());
  });
  page.on('pageerror', (e) => seen.push(`PAGE ERROR ${e.message}`));
  return { context, page, log, seen };
}

async function waitForLine(t, line, timeout = SLOW) {
  const start = Date.now();
  while (!t.seen.includes(line)) {
    assert.ok(Date.now() - start < timeout, `no line "${line}" in time; so far:\n${t.seen.join('\n')}`);
    await t.page.waitForTimeout(100);
  }
}

/// Taps a design point through the letterbox of the canvas as laid out on the page.
async function tap(page, [x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / DESIGN.width, box.height / DESIGN.height);
  const left = box.x + (box.width - DESIGN.width * scale) / 2;
  const top = box.y + (box.height - DESIGN.height * scale) / 2;
  await page.touchscreen.tap(left + x * scale, top + (DESIGN.height - y) * scale);
}

/// Taps until `line` shows, as a player taps again when a button did not answer (a tap
/// during a change of screen is not delivered).
async function tapUntil(t, point, line, tries = 10) {
  for (let i = 0; i < tries; i++) {
    await tap(t.page, point);
    const start = Date.now();
    while (Date.now() - start < 4000) {
      if (t.seen.includes(line)) return;
      await t.page.waitForTimeout(100);
    }
  }
  assert.fail(`no line "${line}" after ${tries} taps; so far:\n${t.seen.join('\n')}`);
}

async function sceneTexts(page) {
  return page.evaluate(() => Module.UTF8ToString(Module._yf_scene_texts()).split('\n'));
}

async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const countdown = (texts) => texts.find((s) => /^\d\d:\d\d$/.test(s));

test('a tablet plays level 1 by touch, keeps its progress and pauses while hidden', { timeout: 600_000 }, async () => {
  const t = await tablet();
  try {
    await t.page.goto(base);
    await waitForLine(t, 'ads: admob-banner-show 0'); // the main menu is up (a diagnostic)
    const bytes = await t.page.evaluate(() => window.yulefind.bytesBeforeFirstFrame);
    assert.ok(bytes > 0, 'the page measured what the first frame cost');
    await tapUntil(t, PLAY, 'ply_btn');
    await tapUntil(t, LEVEL_1, 'Level_Panal....Get_Level_No==1');
    await t.page.waitForTimeout(3000); // the change of screen

    // Hidden, the countdown stands; shown again, it goes on.
    const shown = countdown(await sceneTexts(t.page));
    assert.ok(shown, 'the level shows a countdown');
    await setHidden(t.page, true);
    const hiddenAt = countdown(await sceneTexts(t.page));
    await t.page.waitForTimeout(2500);
    assert.equal(countdown(await sceneTexts(t.page)), hiddenAt, 'the countdown ran while hidden');
    await setHidden(t.page, false);
    await t.page.waitForTimeout(2500);
    assert.notEqual(countdown(await sceneTexts(t.page)), hiddenAt, 'the countdown did not go on');

    for (const [i, object] of OBJECTS.entries()) {
      await tapUntil(t, object, `rightcount=${i + 1}`);
      if (i === 4) await t.page.screenshot({ path: join(out, 'level-1.png') });
    }
    await waitForLine(t, 'level_Complite....');
    assert.equal(await t.page.evaluate(() => localStorage.getItem('yulefind:GET_LEVEL_NO')), 'i:2');

    // A reload starts from the saved progress.
    t.log.length = 0;
    t.seen.length = 0;
    await t.page.reload();
    await waitForLine(t, 'GET_LEVEL_NO===2');
  } finally {
    await t.context.close();
  }
});

test('a replay in the page logs what the native game logs, byte for byte', { timeout: 600_000 }, async () => {
  const dir = mkdtempSync(join(tmpdir(), 'yulefind-web-'));
  try {
    const name = 'level1-complete.replay';
    const n = spawnSync(native, ['--headless', '--replay', join(replays, name), '--data-dir', dir],
      { encoding: 'utf8', env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' } });
    assert.equal(n.status, 0, n.stderr);
    const t = await tablet();
    try {
      await t.page.goto(`${base}index.html?replay=replays/${name}`);
      await t.page.waitForFunction(() => window.yulefind.done !== null, null, { timeout: SLOW });
      assert.equal(await t.page.evaluate(() => window.yulefind.done), 0);
      assert.equal(t.log.map((l) => `${l}\n`).join(''), n.stdout);
      assert.equal(await t.page.evaluate(() => localStorage.length), 0, 'a replay touched the saved progress');
    } finally {
      await t.context.close();
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a replay name that leaves the site is refused', { timeout: 60_000 }, async () => {
  const t = await tablet();
  try {
    const errors = [];
    t.page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await t.page.goto(`${base}index.html?replay=${encodeURIComponent('https://example.invalid/x.replay')}`);
    await t.page.waitForFunction(() => document.getElementById('status').textContent.includes('cannot start'));
    assert.equal(t.log.length, 0, 'the game started anyway');
  } finally {
    await t.context.close();
  }
});

test('after a first visit the game starts with no network', { timeout: 600_000 }, async () => {
  const t = await tablet();
  try {
    await t.page.goto(base);
    await t.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((ok) => navigator.serviceWorker.addEventListener('controllerchange', ok));
      }
    });
    await t.context.setOffline(true);
    t.log.length = 0;
    t.seen.length = 0;
    await t.page.reload();
    await waitForLine(t, 'ads: admob-banner-show 0');
    assert.ok(await t.page.evaluate(() => window.yulefind.allFetched));
  } finally {
    await t.context.close();
  }
});
