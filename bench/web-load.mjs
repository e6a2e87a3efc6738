// Bytes and time to the first frame and to the main menu, on this machine's loopback with
// the network as it is and throttled by the browser (not a test: prints figures).
//   node bench/web-load.mjs [SITE]   (default build/web; the browser tests' npm packages installed)
import { resolve } from 'node:path';
import { serve } from '../web/serve.mjs';
import { MENU_UP } from '../tests/web/driving.mjs';
import { launch, root, tablet } from '../tests/web/tablet.mjs';

const site = resolve(root, process.argv[2] ?? 'build/web');
// name, download and upload in bytes per second, round trip in ms (null: not throttled)
const NETWORKS = [
  ['loopback', null],
  ['4G-like 9 Mbit/s, 85 ms', { down: 9_000_000 / 8, up: 1_500_000 / 8, latency: 85 }],
  ['3G-like 1.6 Mbit/s, 300 ms', { down: 1_600_000 / 8, up: 750_000 / 8, latency: 300 }],
];

const server = await serve(site, 0);
const base = `http://localhost:${server.address().port}/`;
const browser = await launch();
try {
  for (const [name, net] of NETWORKS) {
    const t = await tablet(browser, { serviceWorkers: 'block' });
    try {
      if (net) {
        const cdp = await t.context.newCDPSession(t.page);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', {
          offline: false, downloadThroughput: net.down, uploadThroughput: net.up, latency: net.latency,
        });
      }
      await t.page.goto(base);
      const start = Date.now();
      while (!t.seen.includes(MENU_UP)) {
        if (Date.now() - start > 600_000) throw new Error(`${name}: no menu`);
        await t.page.waitForTimeout(50);
      }
      const menuMs = await t.page.evaluate(() => performance.now());
      await t.page.waitForFunction(() => window.yulefind.allFetched);
      const y = await t.page.evaluate(() => window.yulefind);
      console.log(`${name}: first frame ${Math.round(y.firstFrameMs)} ms, ${y.bytesBeforeFirstFrame} bytes; ` +
        `every file ${Math.round(y.allFetchedMs)} ms, ${y.bytesAllFetched} bytes; main menu ${Math.round(menuMs)} ms`);
    } finally {
      await t.context.close();
    }
  }
} finally {
  await browser.close();
  server.close();
}
