// The main thread's tasks from navigation to the first frame of a first visit (not a test):
// every task over a threshold (20 ms by default) on a slow phone line with the CPU slowed 4x,
// as bench/web/targets.mjs measures the start, with what filled it: the browser's own steps
// (script evaluation, compiles, GL calls, decoding) and the functions that took the most of its
// samples (wasm names need a build linked with --profiling-funcs; LG_WEB_DIR points at one), and
// from the code's arrival to the first frame the main thread's busy time, with its waits on the
// GPU process.
//   node bench/web/start-tasks.mjs [--over MS] [--cpu RATE] [--fast] [--runs N] [--held N] [--no-samples]
// --fast: no network emulation (the unthrottled start, with --cpu 1). --held: how many of the
// functions on the samples' stacks to list. --no-samples: no sampling profile, whose own cost
// lengthens every task a little.
import {launchBrowser, pageDir} from '../../tests/web/harness.mjs';
import {startServer} from '../../scripts/web-server.mjs';
import {readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

const arg = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const overMs = arg('--over', 20), cpu = arg('--cpu', 4), runs = arg('--runs', 1), deep = arg('--held', 14);
const fast = process.argv.includes('--fast'), sampled = !process.argv.includes('--no-samples');

const categories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8.execute', 'v8', 'blink.user_timing',
                    'gpu', 'toplevel', ...(sampled ? ['disabled-by-default-v8.cpu_profiler'] : [])];

// The renderer's main thread of the page: the one with the most task time.
function mainThread(events) {
  const names = new Map(), busy = new Map();
  for (const e of events) {
    if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
    if (e.name === 'RunTask' && e.ph === 'X') busy.set(`${e.pid}:${e.tid}`, (busy.get(`${e.pid}:${e.tid}`) || 0) + e.dur);
  }
  return [...busy].filter(([key]) => names.get(key) === 'CrRendererMain').sort((a, b) => b[1] - a[1])[0][0];
}

// The sampling profile's samples on that thread: [{ts, stack: [function names, innermost first]}].
function samplesOf(events, pid) {
  const nodes = new Map(), out = [];
  const chunks = events.filter((e) => e.name === 'ProfileChunk' && e.pid === pid);
  const starts = new Map(events.filter((e) => e.name === 'Profile' && e.pid === pid).map((e) => [e.id, e.args.data.startTime]));
  const clock = new Map();
  for (const chunk of chunks) {
    const data = chunk.args.data;
    for (const node of data.cpuProfile?.nodes || []) nodes.set(`${chunk.id}:${node.id}`, node);
    let ts = clock.get(chunk.id) ?? starts.get(chunk.id) ?? 0;
    const samples = data.cpuProfile?.samples || [];
    samples.forEach((id, i) => {
      ts += data.timeDeltas[i];
      const stack = [];
      for (let node = nodes.get(`${chunk.id}:${id}`); node; node = node.parent ? nodes.get(`${chunk.id}:${node.parent}`) : null)
        stack.push(node.callFrame.functionName || `(${(node.callFrame.url || '').split('/').pop() || 'anonymous'})`);
      out.push({ts, stack});
    });
    clock.set(chunk.id, ts);
  }
  return out;
}

// The main thread's waits for the GPU process: the outermost event of each.
const GPU_WAITS = /^(CommandBufferHelper::Finish|GpuChannelHost::CreateViewCommandBuffer)$/;

const top = (counts, n) => [...counts].sort((a, b) => b[1] - a[1]).slice(0, n);

async function trace(browser, url) {
  const context = await browser.newContext({viewport: {width: 915, height: 412}, deviceScaleFactor: 2.625,
                                             hasTouch: true, isMobile: true});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (!fast) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8});
  }
  if (cpu > 1) await cdp.send('Emulation.setCPUThrottlingRate', {rate: cpu});
  const file = join(tmpdir(), `lg-start-trace-${process.pid}.json`);
  await browser.startTracing(page, {path: file, categories});
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.firstFrame, null, {timeout: 120000, polling: 100});
  const first = Number(await page.evaluate(() => document.body.dataset.firstFrame));
  const wasmAt = await page.evaluate(() => {
    const code = performance.getEntriesByType('resource').find((e) => /\.wasm$/.test(e.name));
    return code ? code.responseEnd : 0;
  });
  await page.waitForTimeout(300);
  await browser.stopTracing();
  await context.close();
  const events = JSON.parse(readFileSync(file, 'utf8')).traceEvents;
  rmSync(file, {force: true});
  return {events, first, wasmAt};
}

function report({events, first, wasmAt}) {
  const key = mainThread(events);
  const [pid, tid] = key.split(':').map(Number);
  const mine = events.filter((e) => e.pid === pid && e.tid === tid && e.ph === 'X');
  const nav = events.filter((e) => e.name === 'navigationStart' && e.pid === pid)
    .find((e) => e.args?.data?.documentLoaderURL?.startsWith('http'));
  const origin = nav ? nav.ts : Math.min(...mine.map((e) => e.ts));
  const end = origin + first * 1000;
  const samples = samplesOf(events, pid);
  const tasks = mine.filter((e) => e.name === 'RunTask' && e.ts >= origin && e.ts <= end + 1000);
  const long = tasks.filter((t) => t.dur / 1000 > overMs);
  console.log(`first frame ${(first / 1000).toFixed(2)} s, code in at ${(wasmAt / 1000).toFixed(2)} s; ` +
              `${tasks.length} tasks, ${long.length} over ${overMs} ms, busy ${(tasks.reduce((s, t) => s + t.dur, 0) / 1000).toFixed(0)} ms`);
  // From the code's arrival on: the main thread's work, and how much of it was waiting for the
  // GPU process (a GL call that needs its answer, or a context being made).
  const codeIn = origin + wasmAt * 1000;
  const after = tasks.filter((t) => t.ts >= codeIn);
  const waits = mine.filter((e) => GPU_WAITS.test(e.name) && e.ts >= codeIn && e.ts <= end + 1000);
  const ms = (list) => (list.reduce((sum, e) => sum + e.dur, 0) / 1000).toFixed(0);
  console.log(`after the code: ${after.length} tasks, busy ${ms(after)} ms, ${ms(waits)} ms of it waiting on the GPU ` +
              `(${waits.length} waits), the longest task ${(Math.max(0, ...after.map((t) => t.dur)) / 1000).toFixed(0)} ms`);
  for (const task of long) {
    const inside = mine.filter((e) => e !== task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur && e.dur > 2000);
    const steps = new Map();
    for (const e of inside) {
      const name = e.name + (e.args?.data?.functionName ? ` ${e.args.data.functionName}` : '') +
                   (e.args?.data?.url ? ` ${e.args.data.url.split('/').pop()}` : '');
      steps.set(name, Math.max(steps.get(name) || 0, e.dur));
    }
    const self = new Map(), held = new Map();
    const within = samples.filter((s) => s.ts >= task.ts && s.ts <= task.ts + task.dur);
    for (const s of within) {
      self.set(s.stack[0], (self.get(s.stack[0]) || 0) + 1);
      for (const name of new Set(s.stack)) held.set(name, (held.get(name) || 0) + 1);
    }
    const share = (n) => `${Math.round((100 * n) / Math.max(1, within.length))}%`;
    console.log(`\n${(task.dur / 1000).toFixed(0)} ms at ${((task.ts - origin) / 1e6).toFixed(2)} s`);
    console.log('  steps: ' + top(steps, 8).map(([n, d]) => `${n} ${(d / 1000).toFixed(0)}`).join(' | '));
    console.log('  self:  ' + top(self, 8).map(([n, c]) => `${n} ${share(c)}`).join(' | '));
    console.log('  held:  ' + top(held, deep).filter(([n]) => !/^\(root\)|\(program\)$/.test(n))
      .map(([n, c]) => `${n} ${share(c)}`).join(' | '));
  }
}

const browser = await launchBrowser();
const server = await startServer(pageDir, {port: 0});
try {
  for (let i = 0; i < runs; ++i) report(await trace(browser, server.url + '?seed=1'));
} finally {
  await browser.close();
  await server.close();
}
