// The browser build in a real browser: Debian's Chromium, headless, driven by Playwright as a
// tablet held sideways (touch, 1180 x 820 CSS pixels at a device pixel ratio of 2).
//   YULEFIND_SITE    the built site (build/web)     YULEFIND_NATIVE  the native program
//   YULEFIND_OUT     where screenshots are saved    CHROMIUM         the browser binary
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { LEVEL_1, LEVEL_1_OBJECTS, MENU, MENU_UP, SLOW, tapUntil, waitForLine } from './driving.mjs';
import { root, sceneTexts, siteUnderTest, tablet } from './tablet.mjs';

const native = resolve(root, process.env.YULEFIND_NATIVE ?? 'build/dev/yulefind');
const out = resolve(root, process.env.YULEFIND_OUT ?? 'build/web-test');
const replays = join(root, 'tests/fixtures/replays');

const at = siteUnderTest();
before(() => mkdirSync(out, { recursive: true }));

async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const countdown = (texts) => texts.find((s) => /^\d\d:\d\d$/.test(s));

test('a tablet plays level 1 by touch, keeps its progress and pauses while hidden', { timeout: 600_000 }, async () => {
  const t = await tablet(at.browser);
  try {
    await t.page.goto(at.base);
    await waitForLine(t, MENU_UP);
    const bytes = await t.page.evaluate(() => window.yulefind.bytesBeforeFirstFrame);
    assert.ok(bytes > 0, 'the page measured what the first frame cost');
    await tapUntil(t, MENU.play, 'ply_btn');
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

    for (const [i, object] of LEVEL_1_OBJECTS.entries()) {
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
    const t = await tablet(at.browser);
    try {
      await t.page.goto(`${at.base}index.html?replay=replays/${name}`);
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
  const t = await tablet(at.browser);
  try {
    const errors = [];
    t.page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await t.page.goto(`${at.base}index.html?replay=${encodeURIComponent('https://example.invalid/x.replay')}`);
    await t.page.waitForFunction(() => document.getElementById('status').textContent.includes('cannot start'));
    assert.equal(t.log.length, 0, 'the game started anyway');
  } finally {
    await t.context.close();
  }
});

test('after a first visit the game starts with no network', { timeout: 600_000 }, async () => {
  const t = await tablet(at.browser);
  try {
    await t.page.goto(at.base);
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
    await waitForLine(t, MENU_UP);
    assert.ok(await t.page.evaluate(() => window.yulefind.allFetched));
  } finally {
    await t.context.close();
  }
});
