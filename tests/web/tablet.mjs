// The browser tests' tablet: Debian's Chromium, headless, and a tablet held sideways (touch,
// 1180 x 820 CSS pixels at a device pixel ratio of 2) whose console is collected, with what
// the page program reports of its running scene.
import { after, before } from 'node:test';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../../web/serve.mjs';
import { watch } from './driving.mjs';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const replays = join(root, 'tests/fixtures/replays');

/// The built site (YULEFIND_SITE, else build/web).
export const site = resolve(root, process.env.YULEFIND_SITE ?? 'build/web');

export function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/lib/chromium/chromium',
    headless: true,
    // Sound waits for a touch, as on a phone.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=document-user-activation-required'],
  });
}

/// A new context and page on `browser` as a tablet held sideways; `options` go to the
/// context. Returns driving.mjs's watch() of the page with its `context`.
export async function tablet(browser, options = {}) {
  const context = await browser.newContext({
    viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
    ...options,
  });
  // The fixture replays are served beside the site, as a player would put their own.
  await context.route('**/replays/*.replay', (route) => {
    const name = new URL(route.request().url()).pathname.split('/').pop();
    route.fulfill({ body: readFileSync(join(replays, name)), contentType: 'text/plain' });
  });
  const page = await context.newPage();
  return { ...watch(page), context };
}

/// The text of every label in the running scene, in draw order.
export async function sceneTexts(page) {
  return page.evaluate(() => Module.UTF8ToString(Module._yf_scene_texts()).split('\n'));
}

/// Every sprite of the running scene as "PICTURE WxH", in draw order.
export async function scenePictures(page) {
  return page.evaluate(() => Module.UTF8ToString(Module._yf_scene_pictures()).split('\n').filter(Boolean));
}

/// The game time of the frame shown now, in seconds.
export async function gameTime(page) {
  return page.evaluate(() => Module._yf_game_time());
}

/// Serves the built site and starts one browser for the tests of the calling file: registers
/// node:test's before() and after() hooks, and returns an object whose `base` (the site's URL)
/// and `browser` are set once before() has run. Both are closed after the file's tests.
export function siteUnderTest() {
  const at = { base: null, browser: null, server: null };
  before(async () => {
    at.server = await serve(site, 0);
    at.base = `http://localhost:${at.server.address().port}/`;
    at.browser = await launch();
  });
  after(async () => {
    await at.browser?.close();
    at.server?.close();
  });
  return at;
}
