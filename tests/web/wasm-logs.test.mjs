// The WebAssembly build under node plays exactly as the native build: the same game log,
// byte for byte, the same exit status and the same saved progress.
//   YULEFIND_NATIVE  the native program        YULEFIND_WASM  the program's .js under node
//   YULEFIND_ASSETS  the packaged game files both read
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const native = resolve(process.env.YULEFIND_NATIVE ?? 'build/dev/yulefind');
const wasm = resolve(process.env.YULEFIND_WASM ?? 'build/wasm/yulefind.js');
const replays = resolve('tests/fixtures/replays');

function play(program, args, dataDir) {
  const [cmd, pre] = program === wasm ? ['node', ['--no-experimental-fetch', wasm]] : [native, []];
  const r = spawnSync(cmd, [...pre, ...args, '--data-dir', dataDir], {
    encoding: 'buffer',
    maxBuffer: 64 << 20,
    env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' },
  });
  return { status: r.status, stdout: r.stdout, stderr: r.stderr.toString() };
}

// Runs `args` in both builds, each with a data folder of its own, then `after` on the same
// folders (a second run that reads what the first one saved).
function sameInBoth(args, after = ['--print-store']) {
  const runs = [native, wasm].map((program) => {
    const dir = mkdtempSync(join(tmpdir(), 'yulefind-web-'));
    try {
      return [play(program, args, dir), play(program, after, dir)];
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
  const [[n, nAfter], [w, wAfter]] = runs;
  assert.equal(n.status, 0, `native run failed: ${n.stderr}`);
  assert.ok(n.stdout.length > 0, 'the native run logged nothing');
  assert.equal(w.status, n.status, `exit status differs: ${w.stderr}`);
  assert.equal(w.stdout.toString(), n.stdout.toString());
  assert.ok(w.stdout.equals(n.stdout), 'logs differ in bytes');
  assert.ok(wAfter.stdout.equals(nAfter.stdout), 'saved progress differs');
}

test('the built-in player through all ten levels', () => {
  sameInBoth(['--headless', '--autoplay']);
});

for (const name of readdirSync(replays).filter((f) => f.endsWith('.replay')).sort()) {
  test(`replay ${name}`, () => {
    sameInBoth(['--headless', '--replay', join(replays, name)]);
  });
}

test('a bad replay line is refused the same way', () => {
  const dir = mkdtempSync(join(tmpdir(), 'yulefind-web-'));
  try {
    const args = ['--headless', '--replay', join(replays, '..', 'not-a-png.png')];
    const n = play(native, args, dir);
    const w = play(wasm, args, dir);
    assert.equal(n.status, 2);
    assert.equal(w.status, 2);
    assert.equal(w.stderr, n.stderr);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
