// The browser build with a font that is missing or cut short: the game names the file once,
// as natively, draws no text from it (its boxes are estimated) and still reaches the menu.
//   YULEFIND_SITE  the built site (build/web)   CHROMIUM  the browser binary
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { MENU_UP, waitForLine } from './driving.mjs';
import { site, siteUnderTest, tablet } from './tablet.mjs';

// The loading screen's percentage is drawn in it, so the text raster meets it at once.
const FONT = 'fonts/arial.ttf';

const at = siteUnderTest();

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
    const t = await tablet(at.browser, { serviceWorkers: 'block' });
    try {
      await t.context.route(`**/assets/${FONT}`, answer);
      await t.page.goto(at.base);
      await waitForLine(t, MENU_UP);
      const named = t.seen.filter((l) => l.includes(FONT));
      assert.equal(named.length, 1, `the font is not named once:\n${named.join('\n')}`);
      assert.ok(!t.seen.some((l) => l.startsWith('PAGE ERROR')), t.seen.join('\n'));
    } finally {
      await t.context.close();
    }
  });
}
