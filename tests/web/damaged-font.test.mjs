// The browser build with a font that is missing or cut short: the game names the file once,
// as natively, draws no text from it (its boxes are estimated) and still reaches the menu.
//   YULEFIND_SITE  the built site (build/web)   CHROMIUM  the browser binary
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { serve } from '../../web/serve.mjs';
import { MENU_UP, waitForLine } from './driving.mjs';
import { launch, root, tablet } from './tablet.mjs';

const site = resolve(root, process.env.YULEFIND_SITE ?? 'build/web');
// The loading screen's percentage is drawn in it, so the text raster meets it at once.
const FONT = 'fonts/arial.ttf';

let server, base, browser;

before(async () => {
  server = await serve(site, 0);
  base = `http://localhost:${server.address().port}/`;
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const damages = [
  ['missing', (route) => route.abort('internetdisconnected')],
  ['cut to its first half', (route) => {
    const bytes = readFileSync(join(site, 'assets', FONT));
    return route.fulfill({ body: bytes.subarray(0, bytes.length >> 1), contentType: 'font/ttf' });
  }],
];

for (const [damage, answer] of damages) {
  test(`a font ${damage} is named once and the game reaches the menu`, { timeout: 600_000 }, async () => {
    // Service workers are kept out, so the page's own fetch is what the route answers.
    const t = await tablet(browser, { serviceWorkers: 'block' });
    try {
      await t.context.route(`**/assets/${FONT}`, answer);
      await t.page.goto(base);
      await waitForLine(t, MENU_UP);
      const named = t.seen.filter((l) => l.includes(FONT));
      assert.equal(named.length, 1, `the font is not named once:\n${named.join('\n')}`);
      assert.ok(!t.seen.some((l) => l.startsWith('PAGE ERROR')), t.seen.join('\n'));
    } finally {
      await t.context.close();
    }
  });
}
