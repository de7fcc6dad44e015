// Figures of the page's sound decoding (not a test), with the CPU slowed 4x as on a phone: from
// the first frame until every sound is a file in the game, the main thread's longest task (from
// a Chromium trace), its tasks over 50 ms and how long that took, with the browser's own
// decoder and with the page's own Vorbis module (the browser's decodeAudioData made to refuse
// every Ogg, as one without Vorbis does).
//   node bench/web/sound-decoding.mjs [--runs N]      (after ./play --web --build-only)
import {readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {firstFrame, launchBrowser, pageDir, phone, refusesOgg} from '../../tests/web/harness.mjs';
import {watchLongTasks} from './page-watch.mjs';
import {startServer} from '../../scripts/web-server.mjs';

const runsArg = process.argv.indexOf('--runs');
const runs = runsArg > 0 ? Number(process.argv[runsArg + 1]) : 3;
const delivery = JSON.parse(readFileSync(join(pageDir, 'delivery.json'), 'utf8'));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The renderer's main thread of the page (the one with the most task time): its tasks from
// `fromMs` after the navigation to `toMs`, in ms.
function mainThreadTasks(events, fromMs, toMs) {
  const names = new Map(), busy = new Map();
  for (const e of events) {
    if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
    if (e.name === 'RunTask' && e.ph === 'X') busy.set(`${e.pid}:${e.tid}`, (busy.get(`${e.pid}:${e.tid}`) || 0) + e.dur);
  }
  const key = [...busy].filter(([k]) => names.get(k) === 'CrRendererMain').sort((a, b) => b[1] - a[1])[0][0];
  const [pid, tid] = key.split(':').map(Number);
  const nav = events.filter((e) => e.name === 'navigationStart' && e.pid === pid)
    .find((e) => e.args?.data?.documentLoaderURL?.startsWith('http'));
  return events.filter((e) => e.pid === pid && e.tid === tid && e.ph === 'X' && e.name === 'RunTask' &&
                              e.ts >= nav.ts + fromMs * 1000 && e.ts <= nav.ts + toMs * 1000).map((e) => e.dur / 1000);
}

async function decodingVisit(browser, url, refuse) {
  const context = await browser.newContext({...phone, serviceWorkers: 'block'});
  await context.addInitScript(watchLongTasks);
  if (refuse) await context.addInitScript(refusesOgg);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  const file = join(tmpdir(), `lg-sound-trace-${process.pid}.json`);
  await browser.startTracing(page, {path: file, categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing']});
  await page.goto(url);
  await firstFrame(page, 120000);
  const from = await page.evaluate(() => performance.now());
  const paths = delivery.sounds.map((s) => s.path);
  await page.waitForFunction((paths) => paths.every((p) => Module.FS.analyzePath(p).exists), paths, {timeout: 300000, polling: 50});
  const figures = await page.evaluate(([from, own]) => ({
    ms: performance.now() - from,
    fetchedOwn: performance.getEntriesByType('resource').some((e) => e.name.endsWith(own)),
    long: window.longTasks.filter((t) => t.at >= from).map((t) => Math.round(t.ms)),
    wavs: Object.keys(Module.FS.lookupPath('/assets/sounds').node.contents)
      .filter((n) => n.endsWith('.ogg') && String.fromCharCode(...Module.FS.readFile('/assets/sounds/' + n).subarray(0, 4)) === 'RIFF').length,
  }), [from, delivery.vorbis.wasm]);
  await browser.stopTracing();
  await context.close();
  const tasks = mainThreadTasks(JSON.parse(readFileSync(file, 'utf8')).traceEvents, from, from + figures.ms);
  rmSync(file, {force: true});
  return {...figures, longest: Math.max(0, ...tasks)};
}

const server = await startServer(pageDir, {port: 0});
const browser = await launchBrowser();
const ways = {browser: [], own: []};
for (let i = 0; i < runs; ++i) {
  ways.browser.push(await decodingVisit(browser, server.url + '?seed=1', false));
  ways.own.push(await decodingVisit(browser, server.url + '?seed=1', true));
}
await browser.close();
await server.close();
console.log(`from the first frame until all ${delivery.sounds.length} sounds are files, CPU 4x, 844x390 at 3x, median of ${runs}:`);
for (const [way, visits] of Object.entries(ways)) {
  console.log(`  ${way === 'own' ? 'page\'s own decoder' : 'browser\'s decoder '}: ${median(visits.map((v) => v.ms)).toFixed(0)} ms, ` +
              `tasks over 50 ms [${visits.map((v) => v.long.join(' ') || '-').join(' | ')}], longest ${median(visits.map((v) => v.longest)).toFixed(0)} ms [${visits.map((v) => v.longest.toFixed(0)).join(' ')}], ` +
              `WAVs ${visits.map((v) => v.wavs).join(' ')}, the module fetched ${visits.map((v) => (v.fetchedOwn ? 'yes' : 'no')).join(' ')}`);
}
