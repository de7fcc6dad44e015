// Lighthouse's mobile performance audit of the page, and what made its figures (not a test):
//   node bench/web/lighthouse.mjs --lighthouse PATH/TO/lighthouse [--runs N]
// Each run: the score, first and largest paint, blocking time, then the tasks the blocking
// time is made of and the largest paint's candidates. Lighthouse 12 does not slow the browser
// down: it records one quick load and simulates it on a slow phone (its "Lantern" model), so
//   - a main-thread task counts as 4x its recorded length (2x where it did layout), and blocks
//     for what goes over 50 ms: every task of 12.5 ms or more after the first contentful paint
//     (up to the last long task) adds to the blocking time;
//   - the largest paint is simulated as everything that had arrived before it was recorded:
//     a download that began before that paint is waited for on the slow line.
// targets.mjs runs the same audit (runLighthouseRecorded) for its row. LG_WEB_DIR points at another
// build (the one before a change, for a side-by-side run). Lighthouse is not one of the
// project's packages: npm install lighthouse in a folder of its own (it downloads no browser).
import {execFile} from 'node:child_process';
import {promisify} from 'node:util';
import {existsSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {join} from 'node:path';
import {tmpdir} from 'node:os';
import {fileURLToPath} from 'node:url';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One audit of URL on Debian's chromium (LG_CHROMIUM), the screen a landscape phone's. Resolves
// to {report, trace} (the trace's events, or null without keepTrace). Run it while the calling
// process serves the page: a synchronous child would stop the server answering.
export async function runLighthouse(cli, url, {keepTrace = false} = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'lg-lighthouse-'));
  const out = join(dir, 'report.json');
  const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  try {
    // Lighthouse exits with an error when a metric fails (NO_LCP), having written its report.
    try {
      await promisify(execFile)(process.execPath, [cli, url, '--only-categories=performance', '--form-factor=mobile',
                                                   '--screenEmulation.mobile', '--screenEmulation.width=915',
                                                   '--screenEmulation.height=412', '--screenEmulation.deviceScaleFactor=2.625',
                                                   '--output=json', `--output-path=${out}`, '--quiet',
                                                   ...(keepTrace ? ['--save-assets'] : []),
                                                   `--chrome-flags=${flags.join(' ')}`],
                                    {env: {...process.env, CHROME_PATH: process.env.LG_CHROMIUM || '/usr/bin/chromium'},
                                     maxBuffer: 64 << 20});
    } catch (error) {
      if (!existsSync(out)) throw error;
    }
    const report = JSON.parse(readFileSync(out, 'utf8'));
    const traceFile = join(dir, 'report-0.trace.json');
    const trace = keepTrace && existsSync(traceFile) ? JSON.parse(readFileSync(traceFile, 'utf8')).traceEvents : null;
    return {report, trace};
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// Lighthouse's own recording can miss the navigation (it says to run it again): such a run says
// nothing of the page, so it is run again, up to twice. Resolves as runLighthouse, with
// `recordedAgain` (how many recordings it took beyond the first).
const RECORDING_FAILED = new Set(['NO_NAVSTART', 'NO_TRACING_STARTED']);
export async function runLighthouseRecorded(cli, url, options) {
  for (let again = 0; ; ++again) {
    const result = await runLighthouse(cli, url, options);
    if (again === 2 || !RECORDING_FAILED.has(result.report.runtimeError?.code)) return {...result, recordedAgain: again};
  }
}

// The figures of one report: {score (0-100, or null), fcp, lcp, tbt, why (no score)}.
export function figuresOf(report) {
  const audit = (id) => report.audits[id]?.numericValue;
  const score = report.categories.performance.score;
  // A page that draws only into a WebGL canvas can leave Lighthouse without a largest paint,
  // and then without a score: say why.
  const why = report.runtimeError?.message || report.audits['largest-contentful-paint']?.errorMessage;
  return {score: score === null || score === undefined ? null : Math.round(100 * score), tbt: audit('total-blocking-time'),
          fcp: audit('first-contentful-paint'), lcp: audit('largest-contentful-paint'), why};
}

// What the blocking time is made of, from the recorded trace: the page's main-thread tasks of
// 12.5 ms or more after its first contentful paint, each with the blocking Lighthouse gives it,
// in groups by what the task was. Also the largest paint's candidates and when the page began
// its downloads (the game's code asked for).
export function breakdown(report, events) {
  const nav = events.find((e) => e.name === 'navigationStart' && e.args?.data?.isOutermostMainFrame !== false &&
                                 e.args?.data?.documentLoaderURL?.startsWith('http'));
  if (!nav) return null;
  const origin = nav.ts;
  const ms = (ts) => (ts - origin) / 1000;
  const main = events.filter((e) => e.pid === nav.pid && e.tid === nav.tid && e.ph === 'X').sort((a, b) => a.ts - b.ts);
  const fcp = events.find((e) => e.name === 'firstContentfulPaint' && e.pid === nav.pid);
  const from = fcp ? fcp.ts : origin;
  // The page script hears of the first frame in a timer after it: the frame is the last
  // animation frame before that.
  const told = main.find((e) => e.name === 'FunctionCall' && e.args?.data?.functionName === 'Module.onFirstFrame');
  const first = told && main.filter((e) => e.name === 'FireAnimationFrame' && e.ts < told.ts).pop();
  const groups = new Map();
  for (const task of main.filter((e) => e.name === 'RunTask' && e.dur >= 12500 && e.ts >= from)) {
    const inside = main.filter((e) => e !== task && e.ts >= task.ts && e.ts < task.ts + task.dur);
    const call = inside.find((e) => e.name === 'FunctionCall')?.args?.data?.functionName;
    const names = new Set(inside.map((e) => e.name));
    const what = !inside.length ? 'the browser\'s own work, no script'
      : names.has('FireAnimationFrame') ? 'animation frame'
        : call === '__setImmediate_cb' ? 'a piece of the game\'s start'
          : call ? `script ${call}` : [...names].slice(0, 2).join(', ');
    const phase = !first ? 'before the first frame'
      : task.ts + task.dur <= first.ts ? 'before the first frame'
        : task.ts <= first.ts ? 'the first frame' : 'after the first frame';
    const blocking = Math.max(0, (names.has('Layout') ? 2 : 4) * task.dur / 1000 - 50);
    const key = `${phase}: ${what}`;
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key).push({at: ms(task.ts), ms: task.dur / 1000, blocking});
  }
  const candidates = events.filter((e) => e.name === 'largestContentfulPaint::Candidate' && e.pid === nav.pid)
    .map((e) => ({at: ms(e.ts), node: e.args.data.nodeName, size: e.args.data.size}));
  const requests = report.audits['network-requests']?.details?.items || [];
  const code = requests.find((r) => /\.wasm$/.test(r.url));
  return {groups, candidates, firstFrame: first ? ms(first.ts) : null, fcp: fcp ? ms(fcp.ts) : null,
          codeAskedAt: code ? code.networkRequestTime : null};
}

export function printBreakdown(found) {
  if (!found) return console.log('  (no navigation in the trace)');
  const at = (value) => (value === null ? '-' : `${value.toFixed(0)} ms`);
  console.log(`  recorded: first contentful paint ${at(found.fcp)}, the code asked for ${at(found.codeAskedAt)}, ` +
              `first frame ${at(found.firstFrame)}`);
  for (const c of found.candidates) console.log(`  largest paint candidate at ${at(c.at)}: ${c.node} (${c.size} px)`);
  let sum = 0;
  for (const [key, tasks] of found.groups) {
    const blocking = tasks.reduce((s, t) => s + t.blocking, 0);
    sum += blocking;
    console.log(`  ${key}: ${tasks.length} tasks, ${blocking.toFixed(0)} ms blocking [` +
                `${tasks.map((t) => `${t.ms.toFixed(0)} ms at ${t.at.toFixed(0)}`).join(', ')}]`);
  }
  console.log(`  blocking from these tasks ${sum.toFixed(0)} ms`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const arg = (name) => {
    const at = process.argv.indexOf(name);
    return at > 0 ? process.argv[at + 1] : undefined;
  };
  const cli = arg('--lighthouse');
  const runs = Number(arg('--runs') || 3);
  if (!cli) {
    console.error('usage: node bench/web/lighthouse.mjs --lighthouse PATH/TO/lighthouse [--runs N]');
    process.exit(2);
  }
  const {pageDir} = await import('../../tests/web/harness.mjs');
  const {startServer} = await import('../../scripts/web-server.mjs');
  const server = await startServer(pageDir, {port: 0});
  const all = [];
  try {
    for (let i = 0; i < runs; ++i) {
      const {report, trace, recordedAgain} = await runLighthouseRecorded(cli, server.url + '?seed=1', {keepTrace: true});
      if (recordedAgain) console.log(`run ${i + 1}: Lighthouse recorded the load ${recordedAgain + 1} times (its recording missed the navigation)`);
      const f = figuresOf(report);
      all.push(f);
      const s = (v) => (v === undefined ? '-' : `${(v / 1000).toFixed(2)} s`);
      console.log(`run ${i + 1}: ${f.score ?? `no score (${f.why})`}; first paint ${s(f.fcp)}, largest paint ${s(f.lcp)}, ` +
                  `blocking ${s(f.tbt)}`);
      if (trace) printBreakdown(breakdown(report, trace));
    }
  } finally {
    await server.close();
  }
  // A run Lighthouse could not record has no figures: it is listed as '-' and left out of the medians.
  const scored = all.filter((f) => f.score !== null && f.score !== undefined);
  const each = (get) => all.map((f) => (f.score === null || f.score === undefined ? '-' : get(f))).join(' ');
  const middle = (get) => (scored.length ? median(scored.map(get)) : NaN);
  console.log(`\n${pageDir}: score ${scored.length ? middle((f) => f.score) : '-'} [${each((f) => f.score)}], ` +
              `blocking ${middle((f) => f.tbt).toFixed(0)} ms [${each((f) => f.tbt.toFixed(0))}], ` +
              `largest paint [${each((f) => (f.lcp / 1000).toFixed(2))}] s`);
}
