// The browser build on a slow network: the loading screen stays until every game file has
// arrived or finally failed, and the main menu and level 1 then have the same picture sizes
// as on a fast network; a file that cannot be fetched is named once and the game goes on.
//   YULEFIND_SITE  the built site (build/web)   CHROMIUM  the browser binary
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { LEVEL_1, MENU, MENU_UP, SLOW, tapUntil, waitForLine } from './driving.mjs';
import { gameTime, scenePictures, sceneTexts, site, siteUnderTest, tablet } from './tablet.mjs';

const files = JSON.parse(readFileSync(join(site, 'files.json'), 'utf8'));
// On the slow network every file after the boot set comes late, one of the menu's pictures
// only when the test lets it, and one never.
const DELAY_MS = 400;
const HELD = 'main_tree.png';
const FAILING = 'mery_christmas.png';
// The loading screen alone would be gone by then (its bar fills in a little over 10 s).
const PAST_LOADING = 12.5;

const at = siteUnderTest();

async function until(page, what, check, timeout = SLOW) {
  const start = Date.now();
  for (;;) {
    const value = await check();
    if (value) return value;
    assert.ok(Date.now() - start < timeout, `${what} did not come in time`);
    await page.waitForTimeout(100);
  }
}

/// The scene's sprites as "PICTURE WxH" in draw order once `marker` shows in it (the change
/// of screen done): what the layout and the touch boxes depend on.
async function picturesOnce(page, marker) {
  await until(page, marker, async () => (await scenePictures(page)).some((l) => l.startsWith(`${marker} `)));
  await page.waitForTimeout(1500);
  return scenePictures(page);
}

const split = (line) => [line.slice(0, line.lastIndexOf(' ')), line.slice(line.lastIndexOf(' ') + 1)];

/// Both runs' sprites have the same sizes in the same order, and every picture both show has
/// the same size in both (an animated sprite may show another of its pictures at that moment).
function assertSameLayout(late, quick, what) {
  assert.deepEqual(late.map((l) => split(l)[1]), quick.map((l) => split(l)[1]), `${what}: sizes`);
  const sizes = new Map(quick.map(split));
  for (const [name, size] of late.map(split)) {
    if (sizes.has(name)) assert.equal(size, sizes.get(name), `${what}: ${name}`);
  }
}

/// From the menu through the level selection into level 1; the pictures of both screens.
async function menuAndLevel1(t) {
  await waitForLine(t, MENU_UP);
  const menuAt = await t.page.evaluate(() => performance.now());
  const menu = await picturesOnce(t.page, 'main_ply_button.png');
  await tapUntil(t, MENU.play, 'ply_btn');
  await tapUntil(t, LEVEL_1, 'Level_Panal....Get_Level_No==1');
  const level = await picturesOnce(t.page, 'level_1_bg.png');
  return { menu, level, menuAt };
}

async function figures(page, menuAt) {
  return page.evaluate((menu) => {
    const y = window.yulefind;
    return `first frame ${Math.round(y.firstFrameMs)} ms (${y.bytesBeforeFirstFrame} bytes), ` +
      `every file ${Math.round(y.allFetchedMs)} ms (${y.bytesAllFetched} bytes), menu ${Math.round(menu)} ms`;
  }, menuAt);
}

// Service workers are kept out: the page's own fetches are what the network slows.
const noServiceWorker = { serviceWorkers: 'block' };

test('on a slow network the loading screen waits for every file and the screens look as on a fast one', { timeout: 900_000 }, async (tc) => {
  const fast = await tablet(at.browser, noServiceWorker);
  let quick;
  try {
    await fast.page.goto(at.base);
    quick = await menuAndLevel1(fast);
    tc.diagnostic(`fast network: ${await figures(fast.page, quick.menuAt)}`);
  } finally {
    await fast.context.close();
  }
  assert.ok(quick.menu.some((l) => l.startsWith(`${HELD} `) && !l.endsWith(' 16x16')), `${HELD} is not in the menu`);

  const slow = await tablet(at.browser, noServiceWorker);
  try {
    let release;
    const held = new Promise((ok) => { release = ok; });
    await slow.context.route('**/assets/**', async (route) => {
      const name = decodeURIComponent(new URL(route.request().url()).pathname.replace(/^\/assets\//, ''));
      if (files.boot.includes(name)) return route.continue();
      if (name === FAILING) return route.abort('internetdisconnected');
      if (name === HELD) await held;
      await new Promise((ok) => setTimeout(ok, DELAY_MS));
      return route.continue();
    });
    await slow.page.goto(at.base);

    // Past the loading screen's own time, with a file still out, it is still showing.
    await until(slow.page, 'the loading screen\'s time', async () => (await gameTime(slow.page)) >= PAST_LOADING);
    assert.ok(!slow.seen.includes(MENU_UP), 'the menu came before every file');
    const texts = await sceneTexts(slow.page);
    assert.ok(texts.some((s) => /^\d+ %$/.test(s)), `not the loading screen: ${texts.join('|')}`);
    assert.ok((await scenePictures(slow.page)).some((l) => l.startsWith('loading_landscape.png ')));
    release();

    const late = await menuAndLevel1(slow);
    tc.diagnostic(`slow network (${DELAY_MS} ms a file, ${HELD} held to ${PAST_LOADING} s of game time): ` +
      await figures(slow.page, late.menuAt));

    // Every picture as on the fast network; the one that never came is the usual stand-in.
    const realSize = quick.menu.find((l) => l.startsWith(`${FAILING} `));
    assert.ok(realSize && realSize !== `${FAILING} 16x16`, `${FAILING} is not in the menu`);
    assertSameLayout(late.menu, quick.menu.map((l) => (l === realSize ? `${FAILING} 16x16` : l)), 'menu');
    assert.ok(late.menu.includes(quick.menu.find((l) => l.startsWith(`${HELD} `))), `${HELD} has another size`);
    assertSameLayout(late.level, quick.level, 'level 1');

    const named = slow.seen.filter((l) => l.includes(FAILING));
    assert.equal(named.length, 1, `the failed file is not named once:\n${named.join('\n')}`);
    assert.match(named[0], /cannot fetch/);
    const counts = await slow.page.evaluate(() => window.yulefind.files);
    assert.deepEqual(counts, { total: files.rest.length, arrived: files.rest.length - 1, failed: 1 });
  } finally {
    await slow.context.close();
  }
});
