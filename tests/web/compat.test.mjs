// The web build's standard-library shims, run under node as the toolchain builds them.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {join} from 'node:path';
import {pageDir} from './harness.mjs';

test('the shims for libc++ 13 answer as the native standard library does', () => {
  const check = join(pageDir, '..', 'web-cmake', 'compat_check.js');
  assert.ok(existsSync(check), `${check} is not built (cmake --build --preset web)`);
  // This Emscripten's output fetches its .wasm whenever fetch exists, and Node 20's fetch
  // cannot read a file path.
  const run = spawnSync(process.execPath, ['--no-experimental-fetch', check], {encoding: 'utf8'});
  assert.equal(run.stdout.trim(), 'all agree', run.stdout + run.stderr);
  assert.equal(run.status, 0);
});
