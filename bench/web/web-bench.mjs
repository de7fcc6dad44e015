// Figures of the web build (not a test): the bundle's bytes per file, raw and gzipped, and the
// time from navigation to the first drawn frame, for the game and for a minimal WebGL2 page of
// the same toolchain, alternating in one Chromium run on a fresh profile each time.
//   node bench/web/web-bench.mjs [--runs N]      (after ./play --web --build-only and
//                                                 cmake --build --preset web --target lg_web_quad)
import {readdirSync, readFileSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {firstFrame, launchBrowser, pageDir, phone} from '../../tests/web/harness.mjs';
import {startServer} from '../../scripts/web-server.mjs';

const runsArg = process.argv.indexOf('--runs');
const runs = runsArg > 0 ? Number(process.argv[runsArg + 1]) : 5;
const quadDir = join(pageDir, '..', 'web-bench');

function bundleTable() {
  let raw = 0, zipped = 0;
  console.log('file                      bytes     gzipped');
  for (const name of readdirSync(pageDir).sort()) {
    const path = join(pageDir, name);
    if (!statSync(path).isFile()) continue;
    const bytes = readFileSync(path);
    const gz = gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    zipped += gz;
    console.log(`${name.padEnd(24)} ${String(bytes.length).padStart(9)} ${String(gz).padStart(11)}`);
  }
  console.log(`${'total'.padEnd(24)} ${String(raw).padStart(9)} ${String(zipped).padStart(11)}`);
  console.log(`gzipped total: ${(zipped / 1e6).toFixed(2)} MB`);
}

async function timeToFirstFrame(browser, url) {
  const context = await browser.newContext({...phone, serviceWorkers: 'block'});
  const page = await context.newPage();
  await page.goto(url);
  await firstFrame(page, 120000);
  const ms = Number(await page.evaluate(() => document.body.dataset.firstFrame));
  await context.close();
  return ms;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

bundleTable();
const game = await startServer(pageDir, {port: 0});
const quad = await startServer(quadDir, {port: 0});
const browser = await launchBrowser();
const times = {game: [], quad: []};
for (let i = 0; i < runs; ++i) {
  times.quad.push(await timeToFirstFrame(browser, quad.url));
  times.game.push(await timeToFirstFrame(browser, game.url + '?seed=1'));
}
await browser.close();
await game.close();
await quad.close();
const g = median(times.game), q = median(times.quad);
console.log(`navigation to first frame, median of ${runs} (844x390 at 3x, SwiftShader):`);
console.log(`  game ${g.toFixed(0)} ms  [${times.game.map((t) => t.toFixed(0)).join(' ')}]`);
console.log(`  quad ${q.toFixed(0)} ms  [${times.quad.map((t) => t.toFixed(0)).join(' ')}]`);
console.log(`  ratio ${(g / q).toFixed(1)}`);
