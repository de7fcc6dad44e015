// The web page's figures side by side in one run (not a test):
//   - first frame of a first visit on a slow phone line (150 ms round trip, 1.6 Mbit/s down,
//     0.75 up) with the CPU slowed 4x, service worker on, as a new family meets it;
//   - bytes on the wire for that whole visit (the page, its worker, the background fill) against
//     the bundle a phone needs, compressed as it is served;
//   - the longest main-thread task from the start to the first dish's station (same visit);
//   - navigation to first frame unthrottled, the game against a minimal WebGL2 page (medians);
//   - station frames over 20 ms at 915x412, device pixel ratio 2.625, with the drawing asked of
//     the GPU per frame (draw calls, and the pixels the quads cover in full screens);
//   - art sharpness at that ratio: the page's edges against the desktop build's 2x art drawn at
//     the same pixel size (mean luminance gradient over steps of more than four levels, the
//     sharpest of five moments on each side; 1.00 is as sharp), read from the canvas (see
//     keepDrawingBuffer).
//   node bench/web/targets.mjs [--runs N] [--lighthouse PATH/TO/lighthouse/cli/index.js]
// With --lighthouse it also runs Lighthouse's mobile performance audit (its own slow-4G and 4x
// CPU simulation) on Debian's chromium, the screen a landscape phone's, N times (see
// bench/web/lighthouse.mjs); Lighthouse is not one of the project's packages (npm install
// lighthouse somewhere, it downloads no browser).
// Needs ./play --web --build-only, cmake --build --preset web --target lg_web_quad and the
// release build's littlegrill (for the native picture).
import {execFileSync} from 'node:child_process';
import {readdirSync, readFileSync, statSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {tmpdir} from 'node:os';
import {brotliCompressSync, gzipSync} from 'node:zlib';
import {launchBrowser, pageDir} from '../../tests/web/harness.mjs';
import {decodePng} from '../../tests/web/png.mjs';
import {startServer} from '../../scripts/web-server.mjs';
import {figuresOf, runLighthouseRecorded} from './lighthouse.mjs';
import {watchedPhone} from './page-watch.mjs';

const lighthouseArg = process.argv.indexOf('--lighthouse');
const lighthouseCli = lighthouseArg > 0 ? process.argv[lighthouseArg + 1] : null;
const runsArg = process.argv.indexOf('--runs');
const runs = runsArg > 0 ? Number(process.argv[runsArg + 1]) : 3;
const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const quadDir = join(repo, 'build', 'web-bench');
const dense = {viewport: {width: 915, height: 412}, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

// Every file below DIR, relative names.
function filesBelow(dir, prefix = '') {
  const out = [];
  for (const name of readdirSync(join(dir, prefix))) {
    const rel = prefix ? `${prefix}/${name}` : name;
    if (statSync(join(dir, rel)).isDirectory()) out.push(...filesBelow(dir, rel));
    else out.push(rel);
  }
  return out;
}

// What a phone's visit needs, as served: the precompressed twin where the build made one, else
// the file as it is (PNG and Ogg) or, for an older build without twins, gzipped at level 9.
function compressedBundle() {
  const files = filesBelow(pageDir).filter((f) => !/\.(br|gz)$/.test(f));
  const listed = bundleFiles(files);
  let bytes = 0;
  for (const file of listed) {
    const full = join(pageDir, file);
    const twin = [full + '.br', full + '.gz'].find((t) => { try { return statSync(t).isFile(); } catch { return false; } });
    const raw = readFileSync(full);
    bytes += twin ? statSync(twin).size : /\.(png|ogg)$/.test(file) ? raw.length : gzipSync(raw, {level: 9}).length;
  }
  return bytes;
}

// What this phone's plan downloads (a dense screen: the menu's 1x art, the loading screen's,
// the sounds, the 2x art and every language's font and words); a build without a plan (an older one)
// counts every file.
function bundleFiles(files) {
  try {
    const plan = JSON.parse(readFileSync(join(pageDir, 'delivery.json'), 'utf8'));
    const loading = plan.rest.filter((f) => f.scene === plan.nextScene);
    return [...new Set([...plan.shell.map((f) => (f === './' ? 'index.html' : f)), 'sw.js',
                        ...[...plan.first, ...(plan.fonts || []), ...(plan.strings || []), ...loading, ...plan.sounds, ...plan.sharper]
                          .map((f) => f.url)])];
  } catch {
    return files;
  }
}

async function throttle(page, cpu, network) {
  const cdp = await page.context().newCDPSession(page);
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8});
  }
  if (cpu) await cdp.send('Emulation.setCPUThrottlingRate', {rate: cpu});
  return cdp;
}

// Every task over 50 ms after the first frame: when, how long, the scene the built-in player
// was in and the game's last log line before it ended.
function tasksAfterFirstFrame(visit) {
  const scenes = visit.logTimes.filter((l) => /info autoplay: /.test(l.text));
  const sceneAt = (at) => {
    const line = scenes.filter((l) => l.at <= at).pop();
    return line ? line.text.replace(/^.*autoplay: ([^,]+).*$/, '$1') : 'before the menu';
  };
  return visit.tasks.filter((t) => t.ms > 50 && t.at >= visit.first).map((t) => {
    const last = visit.logTimes.filter((l) => l.at <= t.at + t.ms).pop();
    return {at: t.at, ms: t.ms, scene: sceneAt(t.at), after: last ? last.text.slice(0, 90) : ''};
  });
}

function listTasksAfterFirstFrame(visits) {
  console.log('tasks over 50 ms after the first frame (4x CPU), each visit:');
  visits.forEach((visit, i) => {
    const tasks = tasksAfterFirstFrame(visit);
    console.log(`  visit ${i + 1}: ${tasks.length} (first frame at ${(visit.first / 1000).toFixed(2)} s)`);
    for (const t of tasks)
      console.log(`    ${(t.at / 1000).toFixed(2)} s ${t.ms.toFixed(0).padStart(4)} ms  in ${t.scene.padEnd(12)} after "${t.after}"`);
  });
}

async function waitFor(page, lines, pattern, timeout) {
  const start = Date.now();
  while (!lines.some((l) => pattern.test(l))) {
    if (Date.now() - start > timeout) return false;
    await page.waitForTimeout(200);
  }
  return true;
}

// Quiet: no answer from the server for `ms`.
async function trafficSettles(server, ms, cap) {
  const start = Date.now();
  let seen = -1, since = Date.now();
  while (Date.now() - start < cap) {
    if (server.traffic.length !== seen) [seen, since] = [server.traffic.length, Date.now()];
    else if (Date.now() - since > ms) return;
    await new Promise((r) => setTimeout(r, 250));
  }
}

async function firstVisit(browser) {
  const server = await startServer(pageDir, {port: 0});
  const context = await watchedPhone(browser);
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await throttle(page, 4, true);
  await page.goto(server.url + '?autoplay=1&dish=4&seed=7');
  await page.waitForFunction(() => document.body.dataset.firstFrame, null, {timeout: 180000, polling: 100});
  const first = Number(await page.evaluate(() => document.body.dataset.firstFrame));
  // What came before the first frame: the first pack, file by file, as it crossed the wire.
  const firstPack = await page.evaluate((at) => [...performance.getEntriesByType('navigation'),
                                                 ...performance.getEntriesByType('resource')]
    .filter((e) => e.responseEnd <= at)
    .map((e) => ({path: new URL(e.name).pathname, bytes: e.transferSize, end: Math.round(e.responseEnd)})), first);
  const reached = await waitFor(page, lines, /info autoplay: Making, stage 1/, 180000);
  // The tasks over 50 ms, and where the longest lay against the first frame.
  const [tasks, logTimes] = await page.evaluate(() => [window.longTasks, window.logTimes]);
  const top = tasks.reduce((a, b) => (b.ms > a.ms ? b : a), {at: 0, ms: 0});
  const longest = top.ms, longestAt = top.at / 1000, overTarget = tasks.filter((t) => t.ms > 50).length;
  // The start's own share: the tasks that began before the first frame was drawn.
  const starting = tasks.filter((t) => t.at < first);
  const startLongest = Math.max(0, ...starting.map((t) => t.ms)), startOver = starting.filter((t) => t.ms > 50).length;
  await trafficSettles(server, 5000, 120000);
  const wire = server.traffic.reduce((sum, t) => sum + t.bytes, 0);
  await context.close();
  await server.close();
  return {first, longest, longestAt, overTarget, startLongest, startOver, reached, wire, answers: server.traffic.length,
          firstPack, tasks, logTimes};
}

async function timeToFirstFrame(browser, url) {
  const context = await browser.newContext({viewport: {width: 844, height: 390}, deviceScaleFactor: 3,
                                             hasTouch: true, isMobile: true, serviceWorkers: 'block'});
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.firstFrame, null, {timeout: 120000, polling: 50});
  const ms = Number(await page.evaluate(() => document.body.dataset.firstFrame));
  await context.close();
  return ms;
}

// What the GPU is asked per frame, counted in the page: draw calls and the pixels their quads
// cover (over the canvas's own: 1.00 is one full-screen layer), which no machine load changes.
// The quads are the sprite batcher's: four vertices of nine floats (position first) each, the
// camera in the uniform "uView" (centre, then one over the half extents).
const countDrawing = () => {
  const gl = WebGL2RenderingContext.prototype;
  const work = (window.drawWork = {counting: false, frames: 0, draws: 0, covered: 0});
  let vertices = new Float32Array(0), view = [0, 0, 1, 1];
  const before = (name, see) => {
    const call = gl[name];
    gl[name] = function (...args) {
      if (work.counting) see.call(this, ...args);
      return call.apply(this, args);
    };
  };
  before('bufferData', function (target, data, usage, offset = 0, length) {
    if (target !== this.ARRAY_BUFFER || !ArrayBuffer.isView(data)) return;
    const bytes = length === undefined ? data.byteLength - offset : length;
    vertices = new Float32Array(data.buffer.slice(data.byteOffset + offset, data.byteOffset + offset + bytes));
  });
  before('uniform4f', (location, x, y, z, w) => { view = [x, y, z, w]; });
  before('clear', () => { ++work.frames; });
  before('drawElements', function (mode, count, type, offset) {
    ++work.draws;
    const width = this.drawingBufferWidth, height = this.drawingBufferHeight;
    for (let quad = offset / 24; quad < offset / 24 + count / 6; ++quad) {
      const xs = [], ys = [];
      for (let corner = 0; corner < 4; ++corner) {
        const at = (quad * 4 + corner) * 9;
        xs.push(((vertices[at] - view[0]) * view[2] + 1) / 2 * width);
        ys.push(((vertices[at + 1] - view[1]) * view[3] + 1) / 2 * height);
      }
      let area = 0;
      for (let k = 0; k < 4; ++k) area += xs[k] * ys[(k + 1) % 4] - xs[(k + 1) % 4] * ys[k];
      const box = (Math.max(...xs) - Math.min(...xs)) * (Math.max(...ys) - Math.min(...ys));
      const seen = Math.max(0, Math.min(width, Math.max(...xs)) - Math.max(0, Math.min(...xs))) *
                   Math.max(0, Math.min(height, Math.max(...ys)) - Math.max(0, Math.min(...ys)));
      if (box > 0) work.covered += (Math.abs(area) / 2) * (seen / box) / (width * height);
    }
  });
};

async function stationFrames(browser, url) {
  const context = await browser.newContext({...dense, serviceWorkers: 'block'});
  await context.addInitScript(countDrawing);
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(url + '?scene=Making&dish=4&autoplay=1&seed=7');
  // Dish 4's first step at the station: frames counted from there are the station's own (the
  // player plates the dish about 45 s later, and the page then shows its goodbye picture).
  if (!await waitFor(page, lines, /info pepper bottle$/, 60000)) throw new Error('the station never started');
  const {gaps, work, canvas} = await page.evaluate(() => new Promise((done) => {
    const out = [];
    let last = performance.now();
    window.drawWork.counting = true;
    const tick = (now) => {
      out.push(now - last);
      last = now;
      if (out.length < 480) return requestAnimationFrame(tick);
      window.drawWork.counting = false;
      const {width, height} = document.getElementById('canvas');
      done({gaps: out, work: window.drawWork, canvas: `${width}x${height}`});
    };
    requestAnimationFrame(tick);
  }));
  await context.close();
  const over = gaps.filter((g) => g > 20).length;
  const frames = Math.max(1, work.frames);
  return {over: (100 * over) / gaps.length, fps: (1000 * gaps.length) / gaps.reduce((a, b) => a + b, 0),
          canvas, draws: work.draws / frames, layers: work.covered / frames};
}

// Mean luminance gradient of a picture: softer edges give a smaller figure. `value` counts only
// steps of more than edgeFloor levels, the edges; the palette art's dither is steps of one to
// four levels, which two GL implementations filter a level apart (every step is in `all`).
const edgeFloor = 4;
function edgeMeasure(png) {
  const picture = decodePng(png);
  const {width, height} = picture;
  const luminance = new Float32Array(width * height);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const [r, g, b] = picture.pixel(x, y);
      luminance[y * width + x] = 0.299 * r + 0.587 * g + 0.114 * b;
    }
  const lum = (x, y) => luminance[y * width + x];
  let edges = 0, all = 0;
  const step = (a, b) => {
    const d = Math.abs(a - b);
    all += d;
    if (d > edgeFloor) edges += d;
  };
  for (let y = 0; y + 1 < height; ++y)
    for (let x = 0; x + 1 < width; ++x) {
      step(lum(x + 1, y), lum(x, y));
      step(lum(x, y + 1), lum(x, y));
    }
  const pixels = (width - 1) * (height - 1);
  return {value: edges / pixels, all: all / pixels, width, height};
}

// The menu's attention effects (a shine sweeping a card) soften edges for a moment, at another
// moment on each side: each side counts its sharpest of five pictures half a second apart.
const sharpnessMoments = [6, 6.5, 7, 7.5, 8];

// The emulated phone's screen is 915x412 CSS pixels times 2.625: 2401.875x1081.5 device pixels,
// which no real screen has. Chromium composites the canvas (2402x1082, a pixel per device pixel)
// onto it resampled, drifting to half a pixel at the far edges, so a screenshot is softer there
// than what the game drew (about 0.98). The figure reads the canvas itself (its drawing buffer
// kept for the reading, which changes nothing drawn), as a real phone's screen shows it; the
// screenshot's figure follows in brackets.
const keepDrawingBuffer = () => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, attributes) {
    return getContext.call(this, type, {...attributes, preserveDrawingBuffer: true});
  };
};

async function sharpness(browser, url) {
  const context = await browser.newContext({...dense, serviceWorkers: 'block'});
  await context.addInitScript(keepDrawingBuffer);
  const page = await context.newPage();
  await page.goto(url + '?scene=Selection&seed=7');
  await page.waitForFunction(() => document.body.dataset.firstFrame, null, {timeout: 60000});
  // The sharper art arrives after the first frame; give it time, then look.
  await page.waitForTimeout(sharpnessMoments[0] * 1000);
  const drawn = [], shown = [];
  for (let i = 0; i < sharpnessMoments.length; ++i) {
    const canvas = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
    drawn.push(edgeMeasure(Buffer.from(canvas.slice(canvas.indexOf(',') + 1), 'base64')));
    shown.push(edgeMeasure(await page.screenshot({scale: 'device'})));
    await page.waitForTimeout(500);
  }
  await context.close();
  const {width, height} = drawn[0];
  const out = join(tmpdir(), 'lg-native-sharpness.png');
  const native = sharpnessMoments.map((at) => {
    execFileSync(join(repo, 'build', 'release', 'littlegrill'),
                 ['--screenshot', out, '--scene', 'Selection', '--seed', '7', '--at', String(at),
                  '--size', `${width}x${height}`], {stdio: 'ignore'});
    return edgeMeasure(readFileSync(out));
  });
  const sharpest = (pictures, key = 'value') => Math.max(...pictures.map((p) => p[key]));
  return {drawn: sharpest(drawn) / sharpest(native), shown: sharpest(shown) / sharpest(native),
          everyStep: sharpest(drawn, 'all') / sharpest(native, 'all'), size: `${width}x${height}`};
}

// Every audit's figures, the medians first: one audit alone says little, as the score moves
// from run to run with the machine's load.
function lighthouseRow(audits) {
  if (!audits.length) return 'not run (--lighthouse)';
  const failed = audits.find((a) => a.score === null || a.score === undefined);
  if (failed) return `no score (${failed.why})`;
  const s = (value) => `${(value / 1000).toFixed(1)} s`;
  const each = (key, show) => `${show(median(audits.map((a) => a[key])))} [${audits.map((a) => show(a[key])).join(' ')}]`;
  return `${each('score', String)}; first paint ${each('fcp', s)}, largest paint ${each('lcp', s)}, blocking ${each('tbt', s)}`;
}

const bundle = compressedBundle();
const browser = await launchBrowser();
const visits = [];
for (let i = 0; i < runs; ++i) visits.push(await firstVisit(browser));
const game = await startServer(pageDir, {port: 0});
const quad = await startServer(quadDir, {port: 0});
const times = {game: [], quad: []};
for (let i = 0; i < runs; ++i) {
  times.quad.push(await timeToFirstFrame(browser, quad.url));
  times.game.push(await timeToFirstFrame(browser, game.url + '?seed=1'));
}
console.log('first pack (answers before the first frame, bytes on the wire):');
for (const {path, bytes, end} of visits[0].firstPack)
  console.log(`  ${path.padEnd(44)} ${String(bytes).padStart(8)}  at ${(end / 1000).toFixed(2)} s`);
console.log(`  ${'total'.padEnd(44)} ${String(visits[0].firstPack.reduce((sum, f) => sum + f.bytes, 0)).padStart(8)}`);
listTasksAfterFirstFrame(visits);
console.log('first visits', JSON.stringify(visits.map(({firstPack, tasks, logTimes, ...rest}) => rest)), 'unthrottled', JSON.stringify(times));
const frames = await stationFrames(browser, game.url);
console.log('station frames', JSON.stringify(frames));
const sharp = await sharpness(browser, game.url);
console.log('sharpness', JSON.stringify(sharp));
// Lighthouse's own browser gets the software GPU to itself.
await browser.close();
const audits = [];
for (let i = 0; lighthouseCli && i < runs; ++i) {
  try {
    audits.push(figuresOf((await runLighthouseRecorded(lighthouseCli, game.url + '?seed=1')).report));
  } catch (error) {
    audits.push({score: null, why: `Lighthouse failed: ${error.message.split('\n')[0]}`});
  }
}
await game.close();
await quad.close();

const firsts = visits.map((v) => v.first / 1000), wires = visits.map((v) => v.wire), longs = visits.map((v) => v.longest);
const ratio = median(times.game) / median(times.quad);
const row = (figure, value, target) => console.log(`| ${figure} | ${value} | ${target} |`);
console.log(`\nfigures of ${pageDir}, ${runs} first visits (medians; every run in brackets)\n`);
console.log('| figure | measured | target |');
console.log('|---|---|---|');
row('first frame, first visit, slow 4G + 4x CPU', `${median(firsts).toFixed(1)} s [${firsts.map((f) => f.toFixed(1)).join(' ')}]`, '<= 3 s');
row('bytes on the wire for a whole first visit', `${mb(median(wires))} (${(median(wires) / bundle).toFixed(2)}x the compressed bundle of ${mb(bundle)})`, '<= 1.1x');
const longAt = visits.map((v) => `${v.longestAt.toFixed(1)} s`).join(' ');
const overs = visits.map((v) => v.overTarget).join(' ');
row('longest main-thread task, start to the first dish (4x CPU)', `${median(longs).toFixed(0)} ms [${longs.map((l) => l.toFixed(0)).join(' ')}] at [${longAt}] after navigation; tasks over 50 ms [${overs}]${visits.every((v) => v.reached) ? '' : ' (a run did not reach the station)'}`, '<= 50 ms');
const startLongs = visits.map((v) => v.startLongest);
// The browser reports tasks of 50 ms or more only: 0 is a start with none.
const taskMs = (ms) => (ms ? ms.toFixed(0) : '<50');
row('longest main-thread task, start to the first frame (4x CPU)', `${taskMs(median(startLongs))} ms [${startLongs.map(taskMs).join(' ')}]; tasks over 50 ms [${visits.map((v) => v.startOver).join(' ')}]`, '<= 50 ms');
row('Lighthouse 12 mobile performance, landscape', lighthouseRow(audits), '>= 90');
row('start ratio to the minimal page, unthrottled', `${ratio.toFixed(1)}x (game ${median(times.game).toFixed(0)} ms, quad ${median(times.quad).toFixed(0)} ms)`, '<= 2x');
row('station frames over 20 ms at 915x412 DPR 2.625', `${frames.over.toFixed(1)} % (${frames.fps.toFixed(0)} fps; canvas ${frames.canvas}, ${frames.draws.toFixed(1)} draws and ${frames.layers.toFixed(2)} screens of quads a frame)`, '<= 2 %');
row('art sharpness at DPR 2.625 (edge measure, native 2x = 1.00)', `${sharp.drawn.toFixed(3)} as drawn (${sharp.size}; counting the dither's steps too ${sharp.everyStep.toFixed(3)}; the emulated screen's screenshot ${sharp.shown.toFixed(3)})`, '1.00');
