// A small static file server for the browser site, on the loopback address only.
//   node web/serve.mjs DIR [PORT]   (PORT 0 picks a free one; the URL is printed)
// Paths are resolved inside DIR and nothing outside it is ever served. A file with a
// compressed copy beside it (FILE.br, FILE.gz) is sent as that copy to a browser that accepts
// the coding, and as itself to any other.
import { closeSync, createReadStream, fstatSync, openSync, realpathSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.json': 'application/json',
  '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.mp3': 'audio/mpeg', '.ttf': 'font/ttf', '.plist': 'application/xml',
  '.txt': 'text/plain; charset=utf-8', '.replay': 'text/plain; charset=utf-8',
};

// Best first: the one a browser accepts is sent.
const CODINGS = [['br', '.br'], ['gzip', '.gz']];

/// The content codings an Accept-Encoding header allows (names in lower case). A coding is
/// allowed when it is named with a weight above zero, or when "*" is and it is not named.
export function acceptedCodings(header) {
  const weights = new Map();
  for (const part of (header ?? '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';').map((s) => s.trim());
    if (!name) continue;
    const q = params.find((p) => p.startsWith('q='));
    const weight = q === undefined ? 1 : Number(q.slice(2));
    weights.set(name, Number.isFinite(weight) ? weight : 0);
  }
  const allowed = (coding) => (weights.has(coding) ? weights.get(coding) > 0 : (weights.get('*') ?? 0) > 0);
  return new Set(CODINGS.map(([coding]) => coding).filter(allowed));
}

function fileIn(root, file) {
  try {
    if (!file.startsWith(root + sep)) return null;
    const stat = statSync(file);
    // A link inside the folder that leads out of it is outside too.
    return stat.isFile() && realpathSync(file).startsWith(root + sep) ? stat : null;
  } catch {
    return null;
  }
}

/// The file to send for `file` and the request's Accept-Encoding: its best accepted compressed
/// copy, or itself. `hasCopies` tells whether the answer depends on the header at all.
function pick(root, file, acceptEncoding) {
  const copies = CODINGS.map(([coding, suffix]) => [coding, file + suffix, fileIn(root, file + suffix)])
    .filter(([, , stat]) => stat);
  const accepted = acceptedCodings(acceptEncoding);
  const best = copies.find(([coding]) => accepted.has(coding));
  return { coding: best?.[0] ?? null, path: best?.[1] ?? file, stat: best?.[2] ?? null, hasCopies: copies.length > 0 };
}

/// Names one version of one file as sent: its size and time of change, and its coding (a
/// compressed copy is another representation and gets a tag of its own).
function etag(stat, coding) {
  return `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${coding ? `-${coding}` : ''}"`;
}

function matches(ifNoneMatch, tag) {
  if (!ifNoneMatch) return false;
  return ifNoneMatch.split(',').map((t) => t.trim().replace(/^W\//, '')).some((t) => t === tag || t === '*');
}

export function serve(dir, port = 0) {
  const root = realpathSync(resolve(dir));
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    const stat = fileIn(root, file);
    if (!stat || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(404, { 'content-type': 'text/plain' }).end('not found\n');
      return;
    }
    const sent = pick(root, file, req.headers['accept-encoding']);
    // Length, tag and bytes all come from one open file: a file rewritten while it is sent
    // (a rebuild) must not make the answer longer than it says and break the connection.
    let fd;
    try {
      fd = openSync(sent.path, 'r');
    } catch {
      res.writeHead(404, { 'content-type': 'text/plain' }).end('not found\n');
      return;
    }
    const sentStat = fstatSync(fd);
    const tag = etag(sentStat, sent.coding);
    const headers = {
      'content-type': TYPES[extname(file).toLowerCase()] ?? 'application/octet-stream',
      // Every file may be cached; the service worker's cache is what keeps versions apart.
      'cache-control': path.endsWith('sw.js') || path.endsWith('.html') || path.endsWith('files.json')
        ? 'no-cache' : 'public, max-age=3600',
      etag: tag,
    };
    if (sent.coding) headers['content-encoding'] = sent.coding;
    if (sent.hasCopies) headers.vary = 'Accept-Encoding';
    // A browser asking whether its copy is still this one is told so without the bytes (the
    // service worker asks for every file when a new build is installed).
    const current = matches(req.headers['if-none-match'], tag);
    if (!current) headers['content-length'] = sentStat.size;
    res.writeHead(current ? 304 : 200, headers);
    if (current || req.method === 'HEAD' || sentStat.size === 0) {
      closeSync(fd);
      res.end();
    } else {
      const stream = createReadStream(null, { fd, start: 0, end: sentStat.size - 1 });
      // A file cut short while it is sent: the connection is closed, so the browser sees a
      // failed download instead of waiting for bytes that never come.
      let sentBytes = 0;
      stream.on('data', (chunk) => { sentBytes += chunk.length; });
      stream.on('end', () => { if (sentBytes < sentStat.size) res.destroy(); });
      stream.pipe(res);
    }
  });
  return new Promise((ok) => server.listen(port, '127.0.0.1', () => ok(server)));
}

if (process.argv[1] && resolve(process.argv[1]) === resolve(new URL(import.meta.url).pathname)) {
  const [dir = 'build/web', port = '8080'] = process.argv.slice(2);
  const server = await serve(dir, Number(port));
  console.log(`yulefind: serving ${dir} on http://localhost:${server.address().port}/ (Ctrl-C stops)`);
}
