// Driving the game's page the way a player does: console lines collected, design points
// tapped through the letterbox, taps repeated when a change of screen swallowed them.
import assert from 'node:assert/strict';

export const DESIGN = { width: 1024, height: 768 };
/// Headless WebGL is software-rendered: generous waits.
export const SLOW = 180_000;
/// Buttons and level 1's objects, in design points (origin bottom left).
export const MENU = { play: [490, 300], sound: [420, 150], empty: [120, 660] };
export const LEVEL_1 = [270, 400];
export const PANEL_SOUND = [872, 730];
export const LEVEL_1_OBJECTS = [[195, 598], [757, 445], [283, 216], [290, 383], [247, 300], [205, 189],
  [497, 161], [764, 137], [440, 603], [736, 596]];
/// A line the game logs once the main menu is up (a diagnostic).
export const MENU_UP = 'ads: admob-banner-show 0';

/// Collects a page's console: `log` the game log (standard output natively), `seen` that and
/// the diagnostics (standard error natively, console warnings here).
export function watch(page) {
  const t = { page, log: [], seen: [] };
  page.on('console', (m) => {
    if (m.type() === 'log') t.log.push(m.text());
    if (m.type() === 'log' || m.type() === 'warning') t.seen.push(m.text());
  });
  page.on('pageerror', (e) => t.seen.push(`PAGE ERROR ${e.message}`));
  return t;
}

export async function waitForLine(t, line, timeout = SLOW) {
  const start = Date.now();
  while (!t.seen.includes(line)) {
    assert.ok(Date.now() - start < timeout, `no line "${line}" in time; so far:\n${t.seen.join('\n')}`);
    await t.page.waitForTimeout(100);
  }
}

/// Taps a design point through the letterbox of the canvas as laid out on the page.
export async function tap(page, [x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / DESIGN.width, box.height / DESIGN.height);
  const left = box.x + (box.width - DESIGN.width * scale) / 2;
  const top = box.y + (box.height - DESIGN.height * scale) / 2;
  await page.touchscreen.tap(left + x * scale, top + (DESIGN.height - y) * scale);
}

/// Taps until `line` shows, as a player taps again when a button did not answer (a tap
/// during a change of screen is not delivered).
export async function tapUntil(t, point, line, tries = 10) {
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
