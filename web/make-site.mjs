// Puts the browser site together: the page, the program, the service worker, the manifest,
// the icons and every packaged game file as a file of its own.
//   node web/make-site.mjs --program DIR --assets DIR --icons DIR --out DIR
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { precompress } from './precompress.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
for (const need of ['program', 'assets', 'icons', 'out']) {
  if (!args[need]) {
    console.error(`make-site: --${need} DIR is missing`);
    process.exit(2);
  }
}

function walk(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? walk(join(dir, e.name)) : [join(dir, e.name)]);
}

function globToRegExp(glob) {
  const body = glob.replace(/[.+^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '[^/]*');
  return new RegExp(`^${body}$`);
}

const out = args.out;
rmSync(out, { recursive: true, force: true });
mkdirSync(join(out, 'assets'), { recursive: true });
mkdirSync(join(out, 'icons'), { recursive: true });

const assets = walk(args.assets).map((f) => relative(args.assets, f).split('\\').join('/')).sort();
for (const name of assets) {
  mkdirSync(dirname(join(out, 'assets', name)), { recursive: true });
  copyFileSync(join(args.assets, name), join(out, 'assets', name));
}
const bootRules = readFileSync(join(here, 'boot-files.txt'), 'utf8').split('\n')
  .map((l) => l.trim()).filter((l) => l && !l.startsWith('#')).map(globToRegExp);
const boot = assets.filter((n) => bootRules.some((r) => r.test(n)));
const rest = assets.filter((n) => !boot.includes(n));

const program = ['yulefind_web.js', 'yulefind_web.wasm'];
for (const f of program) copyFileSync(join(args.program, f), join(out, f));
for (const f of ['index.html', 'page.js', 'manifest.webmanifest']) copyFileSync(join(here, f), join(out, f));
const icons = ['icon-192.png', 'icon-512.png'];
for (const f of icons) copyFileSync(join(args.icons, f), join(out, 'icons', f));

const site = ['./', 'index.html', 'page.js', 'manifest.webmanifest', 'files.json', ...program,
  ...icons.map((f) => `icons/${f}`)];
// The version names the service worker's cache: any changed byte makes a new one.
const hash = createHash('sha256');
for (const f of [...site.filter((f) => f !== './' && f !== 'files.json'), ...assets.map((n) => `assets/${n}`)])
  hash.update(f).update(readFileSync(join(out, f)));
const version = hash.digest('hex').slice(0, 16);
writeFileSync(join(out, 'files.json'), JSON.stringify({ version, site, boot, rest }, null, 1) + '\n');
writeFileSync(join(out, 'sw.js'), readFileSync(join(here, 'sw.js'), 'utf8').replace('__VERSION__', version));

// Compressed copies beside the files that shrink, for servers that can send them as they are.
const packed = precompress(out, walk(out).map((f) => relative(out, f).split('\\').join('/')));

const size = (names, prefix = '') => names.reduce((s, n) => s + statSync(join(out, prefix + n)).size, 0);
console.error(`make-site: ${out}: ${assets.length} game files (${boot.length} at boot, ` +
  `${size(boot, 'assets/')} bytes), ${size(rest, 'assets/')} bytes after; program ` +
  `${size(program)} bytes; version ${version}`);
const kb = (n) => `${(n / 1024).toFixed(0)} KiB`;
const wasm = packed.files.get('yulefind_web.wasm');
if (wasm) {
  console.error(`make-site: program .wasm ${kb(wasm.raw)} raw, ${kb(wasm.gzip)} gzip, ${kb(wasm.br)} brotli; ` +
    `whole site ${kb(packed.total.raw)} raw, ${kb(packed.total.gzip)} gzip, ${kb(packed.total.br)} brotli`);
}
