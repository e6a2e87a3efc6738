// Writes FILE.br and FILE.gz beside each file of a site that is worth compressing, so that a
// server can send the smaller copy to a browser that accepts it and the raw file to any other.
import { readFileSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

/// Extensions of files that compress well: text, the program, fonts. Pictures and sounds are
/// compressed already and are sent as they are.
export const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.json', '.webmanifest', '.wasm', '.css',
  '.svg', '.txt', '.plist', '.xml', '.ttf', '.otf']);
/// Below this size the saving is smaller than the cost of a second file and a lookup.
export const MIN_BYTES = 1024;

const TEXT = new Set(['.html', '.js', '.mjs', '.json', '.webmanifest', '.css', '.svg', '.txt', '.plist', '.xml']);

function brotli(bytes, ext) {
  return brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_MODE]: TEXT.has(ext) ? constants.BROTLI_MODE_TEXT : constants.BROTLI_MODE_GENERIC,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  });
}

/// Compresses every file of `names` (relative to `dir`) that is compressible and at least
/// MIN_BYTES long. A copy is kept only when it is smaller than the file; a file without one is
/// served raw. Returns the sizes of each file's download (raw, gzip, brotli; the raw size where
/// there is no copy) and their totals over all `names`.
export function precompress(dir, names) {
  const files = new Map();
  const total = { raw: 0, gzip: 0, br: 0 };
  for (const name of names) {
    const ext = extname(name).toLowerCase();
    if (ext === '.br' || ext === '.gz') continue;
    const bytes = readFileSync(join(dir, name));
    const sizes = { raw: bytes.length, gzip: bytes.length, br: bytes.length };
    if (COMPRESSIBLE.has(ext) && bytes.length >= MIN_BYTES) {
      const copies = { gzip: [gzipSync(bytes, { level: 9 }), '.gz'], br: [brotli(bytes, ext), '.br'] };
      for (const [coding, [packed, suffix]] of Object.entries(copies)) {
        if (packed.length >= bytes.length) continue;
        writeFileSync(join(dir, name + suffix), packed);
        sizes[coding] = packed.length;
      }
    }
    files.set(name, sizes);
    for (const k of Object.keys(total)) total[k] += sizes[k];
  }
  return { files, total };
}
