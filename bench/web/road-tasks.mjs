// The main thread's long tasks on the road to the first dish (not a test): a first visit on a slow
// phone line with the CPU slowed 4x, the built-in player going Menu -> Loading -> Selection ->
// Loading -> Making as bench/web/targets.mjs walks it. Each run lists the tasks over a threshold
// (50 ms by default) after the first frame, as the page's own long-task reports give them, with
// the scene and the game's last log line; the last lines give the count and the longest per run.
// --trace records each run in a Chromium trace with the GPU process's events instead (which slows
// the page) and says for every such task what filled it on the main thread (and what posted
// it), and what the GPU process's main thread was busy with meanwhile; LG_DUMP=1 prints every
// step of both.
//   node bench/web/road-tasks.mjs [--over MS] [--cpu RATE] [--runs N] [--trace]
// LG_WEB_DIR points it at another build.
import {launchBrowser, pageDir} from '../../tests/web/harness.mjs';
import {startServer} from '../../scripts/web-server.mjs';
import {readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {watchedPhone} from './page-watch.mjs';

const arg = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const overMs = arg('--over', 50), cpu = arg('--cpu', 4), runs = arg('--runs', 1);
const traced = process.argv.includes('--trace');

const categories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8.execute', 'blink.user_timing',
                    'gpu', 'viz', 'cc', 'toplevel', 'blink', 'loading', 'v8'];

function threadsNamed(events, name) {
  const keys = new Set();
  for (const e of events)
    if (e.ph === 'M' && e.name === 'thread_name' && e.args.name === name) keys.add(`${e.pid}:${e.tid}`);
  return keys;
}

// The page's renderer main thread: the CrRendererMain with the most task time.
function mainThread(events) {
  const mains = threadsNamed(events, 'CrRendererMain'), busy = new Map();
  for (const e of events) {
    const key = `${e.pid}:${e.tid}`;
    if (e.name === 'RunTask' && e.ph === 'X' && mains.has(key)) busy.set(key, (busy.get(key) || 0) + e.dur);
  }
  return [...busy].sort((a, b) => b[1] - a[1])[0][0];
}

const top = (counts, n) => [...counts].sort((a, b) => b[1] - a[1]).slice(0, n);
const label = (e) => e.name + (e.args?.data?.functionName ? ` ${e.args.data.functionName}` : '');

// Per name, the time of the outermost events of that thread inside [from, to] (clipped).
function busyByName(events, from, to, depthOf) {
  const sums = new Map();
  for (const e of events) {
    if (e.ts > to || e.ts + e.dur < from || depthOf.get(e) > 1) continue;
    const ms = (Math.min(to, e.ts + e.dur) - Math.max(from, e.ts)) / 1000;
    sums.set(label(e), (sums.get(label(e)) || 0) + ms);
  }
  return sums;
}

// 0 for a RunTask-level event, 1 for its direct children, ...: the nesting of complete events.
function depths(events) {
  const sorted = [...events].sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const open = [], out = new Map();
  for (const e of sorted) {
    while (open.length && open[open.length - 1].ts + open[open.length - 1].dur <= e.ts) open.pop();
    out.set(e, open.length);
    open.push(e);
  }
  return out;
}

async function trace(browser, url) {
  const context = await watchedPhone(browser);
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8});
  if (cpu > 1) await cdp.send('Emulation.setCPUThrottlingRate', {rate: cpu});
  const file = join(tmpdir(), `lg-road-trace-${process.pid}.json`);
  if (traced) await browser.startTracing(page, {path: file, categories});
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.firstFrame, null, {timeout: 120000, polling: 100});
  const first = Number(await page.evaluate(() => document.body.dataset.firstFrame));
  const start = Date.now();
  while (!lines.some((l) => /info autoplay: Making, stage 1/.test(l)) && Date.now() - start < 120000)
    await page.waitForTimeout(200);
  const [logTimes, tasks] = await page.evaluate(() => [window.logTimes, window.longTasks]);
  if (traced) await browser.stopTracing();
  await context.close();
  if (!traced) return {first, logTimes, tasks};
  const events = JSON.parse(readFileSync(file, 'utf8')).traceEvents;
  rmSync(file, {force: true});
  return {events, first, logTimes};
}

const sceneOf = (logTimes) => {
  const scenes = logTimes.filter((l) => /info autoplay: /.test(l.text));
  return (at) => (scenes.filter((l) => l.at <= at).pop()?.text.replace(/^.*autoplay: ([^,]+).*$/, '$1')) || 'menu';
};

// The page's own reports: [ms of each task over the threshold after the first frame].
function listReported({first, logTimes, tasks}) {
  const sceneAt = sceneOf(logTimes);
  const after = tasks.filter((t) => t.ms > overMs && t.at >= first);
  console.log(`first frame ${(first / 1000).toFixed(2)} s; ${after.length} tasks over ${overMs} ms after it`);
  for (const t of after) {
    const last = logTimes.filter((l) => l.at <= t.at + t.ms).pop();
    console.log(`  ${(t.at / 1000).toFixed(2)} s ${t.ms.toFixed(0).padStart(4)} ms  in ${sceneAt(t.at).padEnd(12)} after "${last ? last.text.slice(0, 80) : ''}"`);
  }
  return after.map((t) => t.ms);
}

function report({events, first, logTimes}) {
  const [pid, tid] = mainThread(events).split(':').map(Number);
  const mine = events.filter((e) => e.pid === pid && e.tid === tid && e.ph === 'X');
  const nav = events.filter((e) => e.name === 'navigationStart' && e.pid === pid)
    .find((e) => e.args?.data?.documentLoaderURL?.startsWith('http'));
  const origin = nav ? nav.ts : Math.min(...mine.map((e) => e.ts));
  const gpuKeys = threadsNamed(events, 'CrGpuMain'), vizKeys = threadsNamed(events, 'VizCompositorThread');
  const gpu = events.filter((e) => e.ph === 'X' && gpuKeys.has(`${e.pid}:${e.tid}`));
  const viz = events.filter((e) => e.ph === 'X' && vizKeys.has(`${e.pid}:${e.tid}`));
  const [mineDepth, gpuDepth, vizDepth] = [depths(mine), depths(gpu), depths(viz)];
  const sceneAt = sceneOf(logTimes);
  const long = mine.filter((e) => e.name === 'RunTask' && e.dur / 1000 > overMs && (e.ts - origin) / 1000 > first);
  console.log(`first frame ${(first / 1000).toFixed(2)} s; ${long.length} tasks over ${overMs} ms after it`);
  for (const task of long) {
    const at = (task.ts - origin) / 1000;
    const last = logTimes.filter((l) => l.at <= at + task.dur / 1000).pop();
    console.log(`\n${(task.dur / 1000).toFixed(0)} ms at ${(at / 1000).toFixed(2)} s in ${sceneAt(at)} after "${last ? last.text.slice(0, 80) : ''}"`);
    const inside = mine.filter((e) => e !== task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur && e.dur > 1000);
    const steps = new Map();
    for (const e of inside) steps.set(`${label(e)}@${mineDepth.get(e)}`, (steps.get(`${label(e)}@${mineDepth.get(e)}`) || 0) + e.dur);
    console.log('  main: ' + top(steps, 10).map(([n, d]) => `${n} ${(d / 1000).toFixed(1)}`).join(' | '));
    if (process.env.LG_DUMP) console.log('    task: ' + JSON.stringify(mine.filter((e) => e.ts >= task.ts && e.ts < task.ts + 50 && e.dur > task.dur - 3000).map((e) => [e.name, e.args])));
    if (process.env.LG_DUMP) for (const e of mine.filter((e) => e !== task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur && e.dur > 300).sort((a, b) => a.ts - b.ts))
      console.log(`    +${((e.ts - task.ts) / 1000).toFixed(1)} ${' '.repeat(mineDepth.get(e))}${label(e)} ${(e.dur / 1000).toFixed(1)}`);
    const from = task.ts - 20000, to = task.ts + task.dur;
    console.log('  gpu:  ' + top(busyByName(gpu, from, to, gpuDepth), 10).map(([n, d]) => `${n} ${d.toFixed(1)}`).join(' | '));
    console.log('  viz:  ' + top(busyByName(viz, from, to, vizDepth), 6).map(([n, d]) => `${n} ${d.toFixed(1)}`).join(' | '));
    if (process.env.LG_DUMP) for (const e of gpu.filter((e) => e.ts <= to && e.ts + e.dur >= task.ts - 60000 && e.dur > 500).sort((a, b) => a.ts - b.ts))
      console.log(`    gpu +${((e.ts - task.ts) / 1000).toFixed(1)} ${' '.repeat(gpuDepth.get(e))}${label(e)} ${(e.dur / 1000).toFixed(1)} ${gpuDepth.get(e) >= 4 ? JSON.stringify(e.args).slice(0, 150) : ''}`);
    const gpuLong = gpu.filter((e) => e.ts <= to && e.ts + e.dur >= from && e.dur > 5000 && gpuDepth.get(e) >= 1)
      .sort((a, b) => b.dur - a.dur).slice(0, 8);
    console.log('  gpu steps over 5 ms: ' + gpuLong.map((e) => `${label(e)}@${gpuDepth.get(e)} ${(e.dur / 1000).toFixed(1)} at +${((e.ts - task.ts) / 1000).toFixed(0)}`).join(' | '));
  }
}

const browser = await launchBrowser();
const server = await startServer(pageDir, {port: 0});
const seen = [];
try {
  for (let i = 0; i < runs; ++i) {
    const run = await trace(browser, server.url + '?autoplay=1&dish=4&seed=7');
    if (traced) report(run);
    else seen.push(listReported(run));
  }
  if (seen.length) {
    console.log(`tasks over ${overMs} ms after the first frame, each run: [${seen.map((r) => r.length).join(' ')}]`);
    console.log(`longest, each run: [${seen.map((r) => Math.max(0, ...r).toFixed(0)).join(' ')}] ms`);
  }
} finally {
  await browser.close();
  await server.close();
}
