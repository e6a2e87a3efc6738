// The site build's compressed copies and the site server, on a small site built from
// stand-in files (no browser).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { closeSync, existsSync, mkdirSync, mkdtempSync, openSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync,
  writeSync } from 'node:fs';
import { Agent, request } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { acceptedCodings, serve } from '../../web/serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
let work, site, server, port;

function put(path, bytes) {
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, bytes);
}

// Text that compresses like a program: long, repetitive, not trivially so.
const programLike = (n) => Buffer.from(Array.from({ length: n }, (_, i) => `f${i % 97}(x${i % 13});\n`).join(''));

before(async () => {
  work = mkdtempSync(join(tmpdir(), 'yulefind-serve-'));
  const program = join(work, 'program');
  put(join(program, 'yulefind_web.wasm'), programLike(4000));
  put(join(program, 'yulefind_web.js'), programLike(2000));
  put(join(work, 'assets/main_bg.png'), randomBytes(5000));
  put(join(work, 'assets/fonts/a.ttf'), programLike(300));
  put(join(work, 'assets/noise.plist'), randomBytes(3000)); // larger when compressed
  put(join(work, 'assets/small.plist'), Buffer.from('<plist/>\n'));
  put(join(work, 'icons/icon-192.png'), randomBytes(100));
  put(join(work, 'icons/icon-512.png'), randomBytes(100));
  site = join(work, 'site');
  execFileSync('node', [join(root, 'web/make-site.mjs'), '--program', program, '--assets', join(work, 'assets'),
    '--icons', join(work, 'icons'), '--out', site], { stdio: 'pipe' });
  put(join(work, 'secret.txt'), Buffer.from('outside the site\n'));
  put(join(work, 'site-other/secret.txt'), Buffer.from('beside the site\n'));
  symlinkSync(join(work, 'secret.txt'), join(site, 'link.txt'));
  server = await serve(site, 0);
  port = server.address().port;
});

after(() => {
  server?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

/// One request with the path sent exactly as given (no normalising by the client).
function get(path, headers = {}, method = 'GET') {
  return new Promise((ok, fail) => {
    const req = request({ host: '127.0.0.1', port, path, method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', fail);
    req.end();
  });
}

const decode = { br: brotliDecompressSync, gzip: gunzipSync };

test('the site build writes compressed copies only where they are smaller, and lists none of them', () => {
  const has = (name) => [existsSync(join(site, `${name}.br`)), existsSync(join(site, `${name}.gz`))];
  for (const name of ['yulefind_web.wasm', 'yulefind_web.js', 'assets/fonts/a.ttf']) {
    assert.deepEqual(has(name), [true, true], name);
    const raw = readFileSync(join(site, name));
    assert.deepEqual(brotliDecompressSync(readFileSync(join(site, `${name}.br`))), raw, `${name}.br`);
    assert.deepEqual(gunzipSync(readFileSync(join(site, `${name}.gz`))), raw, `${name}.gz`);
  }
  for (const name of ['assets/main_bg.png', 'assets/noise.plist', 'assets/small.plist', 'icons/icon-192.png']) {
    assert.deepEqual(has(name), [false, false], name);
  }
  const files = JSON.parse(readFileSync(join(site, 'files.json'), 'utf8'));
  const listed = [...files.site, ...files.boot, ...files.rest];
  assert.deepEqual(listed.filter((n) => /\.(br|gz)$/.test(n)), []);
  assert.ok(readdirSync(join(site, 'assets')).includes('noise.plist'));
});

test('Accept-Encoding headers are read as HTTP defines them', () => {
  const cases = [
    [undefined, []], ['', []], ['identity', []], ['deflate', []],
    ['gzip', ['gzip']], ['br', ['br']], ['gzip, deflate, br, zstd', ['br', 'gzip']],
    ['GZIP', ['gzip']], [' br ; q=0.5 ,gzip;q=1', ['br', 'gzip']],
    ['br;q=0, gzip', ['gzip']], ['br;q=0.0', []], ['br;q=nonsense', []],
    ['*', ['br', 'gzip']], ['*;q=0', []], ['br;q=0, *', ['gzip']], ['gzip;q=0, *;q=0.1', ['br']],
  ];
  for (const [header, want] of cases) assert.deepEqual([...acceptedCodings(header)], want, `"${header}"`);
});

test('a file is sent compressed when the browser accepts it, else raw, always with its own type', async () => {
  const wasm = readFileSync(join(site, 'yulefind_web.wasm'));
  const cases = [
    ['gzip, deflate, br', 'br'], ['gzip', 'gzip'], ['br;q=0, gzip', 'gzip'], ['identity', null], [undefined, null],
  ];
  for (const [accept, coding] of cases) {
    const r = await get('/yulefind_web.wasm', accept === undefined ? {} : { 'accept-encoding': accept });
    assert.equal(r.status, 200, accept);
    assert.equal(r.headers['content-type'], 'application/wasm', accept);
    assert.equal(r.headers['content-encoding'], coding ?? undefined, accept);
    assert.equal(r.headers.vary, 'Accept-Encoding', accept);
    assert.equal(Number(r.headers['content-length']), r.body.length, accept);
    assert.deepEqual(coding ? decode[coding](r.body) : r.body, wasm, accept);
  }
  const js = await get('/yulefind_web.js', { 'accept-encoding': 'br' });
  assert.equal(js.headers['content-type'], 'text/javascript; charset=utf-8');
  assert.deepEqual(brotliDecompressSync(js.body), readFileSync(join(site, 'yulefind_web.js')));

  // A file with no copy is sent as it is, and its answer does not depend on the header.
  const png = await get('/assets/main_bg.png', { 'accept-encoding': 'br, gzip' });
  assert.equal(png.headers['content-encoding'], undefined);
  assert.equal(png.headers.vary, undefined);
  assert.deepEqual(png.body, readFileSync(join(site, 'assets/main_bg.png')));

  const head = await get('/yulefind_web.wasm', { 'accept-encoding': 'br' }, 'HEAD');
  assert.equal(head.headers['content-encoding'], 'br');
  assert.equal(Number(head.headers['content-length']), readFileSync(join(site, 'yulefind_web.wasm.br')).length);
  assert.equal(head.body.length, 0);
});

test('nothing outside the site folder is ever served', async () => {
  const attempts = ['/../secret.txt', '/%2e%2e/secret.txt', '/%2e%2e%2fsecret.txt', '/..%2fsecret.txt',
    '/assets/%2e%2e/%2e%2e/secret.txt', '/assets/..%2f..%2fsecret.txt', '//..//secret.txt',
    '/../site-other/secret.txt', '/..%2fsite-other%2fsecret.txt', '/link.txt', '/%2e%2e%2fsecret.txt%00',
    '/index.html%00.png', '/%', '/assets'];
  for (const path of attempts) {
    for (const accept of [undefined, 'br, gzip']) {
      const r = await get(path, accept ? { 'accept-encoding': accept } : {});
      assert.ok(r.status === 404 || r.status === 400, `${path}: ${r.status}`);
      assert.ok(!r.body.toString().includes('the site'), `${path} served a file outside the site`);
    }
  }
  assert.equal((await get('/')).status, 200);
  assert.equal((await get('/index.html', {}, 'POST')).status, 404);
});

test("a browser's copy that is still current is confirmed without the bytes, a changed file is sent", async () => {
  const br = (await get('/yulefind_web.js', { 'accept-encoding': 'br' })).headers.etag;
  const raw = (await get('/yulefind_web.js')).headers.etag;
  assert.ok(br && raw && br !== raw, 'each representation has its own tag');
  const cases = [
    ['br', br, 304], ['br', raw, 200], [undefined, raw, 304], [undefined, br, 200], ['br', `W/${br}`, 304],
    ['br', `"other", ${br}`, 304], ['br', '*', 304], ['br', '"other"', 200],
  ];
  for (const [accept, tag, status] of cases) {
    const r = await get('/yulefind_web.js', { 'if-none-match': tag, ...(accept ? { 'accept-encoding': accept } : {}) });
    assert.equal(r.status, status, `${accept} ${tag}`);
    if (status === 304) assert.equal(r.body.length, 0);
    else assert.ok(r.body.length > 0);
  }
  const file = join(site, 'assets/small.plist');
  const before = (await get('/assets/small.plist')).headers.etag;
  writeFileSync(file, '<plist>changed</plist>\n');
  const changed = await get('/assets/small.plist', { 'if-none-match': before });
  assert.equal(changed.status, 200);
  assert.equal(changed.body.toString(), '<plist>changed</plist>\n');
});

test('a file rewritten while it is sent is sent at the length announced, and the connection goes on', async () => {
  const file = join(site, 'assets/big.bin');
  writeFileSync(file, Buffer.alloc(2 << 20, 1));
  const agent = new Agent({ keepAlive: true, maxSockets: 1 });
  try {
    const once = (rewrite) => new Promise((ok, fail) => {
      const req = request({ host: '127.0.0.1', port, path: '/assets/big.bin', agent }, (res) => {
        let length = 0;
        res.on('data', (chunk) => {
          // The same file rewritten in place, longer (it never gets shorter on the way).
          if (length === 0 && rewrite) {
            const fd = openSync(file, 'r+');
            writeSync(fd, Buffer.alloc(3 << 20, 2), 0, 3 << 20, 0);
            closeSync(fd);
          }
          length += chunk.length;
        });
        res.on('end', () => ok({ status: res.statusCode, announced: Number(res.headers['content-length']), length }));
      });
      req.on('error', fail);
      req.end();
    });
    const first = await once(true);
    assert.equal(first.length, first.announced);
    const next = await once(false); // on the same connection
    assert.deepEqual([next.status, next.length, next.announced], [200, 3 << 20, 3 << 20]);
  } finally {
    agent.destroy();
  }
});
