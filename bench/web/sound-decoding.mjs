// Figures of the page's sound decoding (not a test), with the CPU slowed 4x as on a phone: from
// the first frame until every sound is a file in the game, the main thread's tasks over 50 ms
// and how long that took, with the browser's own decoder and with the page's own Vorbis module
// (the browser's decodeAudioData made to refuse every Ogg, as one without Vorbis does).
//   node bench/web/sound-decoding.mjs [--runs N]      (after ./play --web --build-only)
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {firstFrame, launchBrowser, pageDir, phone} from '../../tests/web/harness.mjs';
import {startServer} from '../../scripts/web-server.mjs';

const runsArg = process.argv.indexOf('--runs');
const runs = runsArg > 0 ? Number(process.argv[runsArg + 1]) : 3;
const delivery = JSON.parse(readFileSync(join(pageDir, 'delivery.json'), 'utf8'));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const watchLongTasks = () => {
  window.longTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.longTasks.push({at: entry.startTime, ms: entry.duration});
  }).observe({type: 'longtask'});
};
const refusesOgg = () => {
  BaseAudioContext.prototype.decodeAudioData = function (bytes, ok, failed) {
    const refusal = new DOMException('Unable to decode audio data', 'EncodingError');
    if (failed) setTimeout(failed, 0, refusal);
    return Promise.reject(refusal);
  };
};

async function decodingVisit(browser, url, refuse) {
  const context = await browser.newContext({...phone, serviceWorkers: 'block'});
  await context.addInitScript(watchLongTasks);
  if (refuse) await context.addInitScript(refusesOgg);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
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
  await context.close();
  return figures;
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
  const longest = visits.map((v) => Math.max(0, ...v.long));
  console.log(`  ${way === 'own' ? 'page\'s own decoder' : 'browser\'s decoder '}: ${median(visits.map((v) => v.ms)).toFixed(0)} ms, ` +
              `tasks over 50 ms [${visits.map((v) => v.long.join(' ') || '-').join(' | ')}], longest ${median(longest)} ms, ` +
              `WAVs ${visits.map((v) => v.wavs).join(' ')}, the module fetched ${visits.map((v) => (v.fetchedOwn ? 'yes' : 'no')).join(' ')}`);
}
