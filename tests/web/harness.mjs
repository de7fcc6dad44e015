// What every browser test stands on: Debian's chromium through playwright-core (which never
// downloads a browser), WebGL2 through SwiftShader, and the built page served on 127.0.0.1.
import {chromium} from 'playwright-core';
import {after, before} from 'node:test';
import {mkdirSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {startServer} from '../../scripts/web-server.mjs';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const pageDir = process.env.LG_WEB_DIR || join(repo, 'build', 'web');
export const shotDir = join(repo, 'build', 'test-logs', 'web');
mkdirSync(shotDir, {recursive: true});

export const phone = {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

export async function launchBrowser() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  // Chromium's sandbox cannot start as root (CI containers); anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({executablePath: process.env.LG_CHROMIUM || '/usr/bin/chromium', args});
}

export const serve = (options) => startServer(pageDir, {host: '127.0.0.1', port: 0, ...options});

// One browser and one server for a whole test file: started before its first test, stopped
// after its last. Read `.browser` and `.server` inside the tests.
export function sharedBrowserAndServer() {
  const shared = {browser: undefined, server: undefined};
  before(async () => {
    shared.browser = await launchBrowser();
    shared.server = await serve();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}

// A page that keeps what it says: console lines by type, and uncaught errors.
export async function openPage(context) {
  const page = await context.newPage();
  const said = {lines: [], errors: []};
  page.on('console', (message) => {
    said.lines.push(message.text());
    if (message.type() === 'error') said.errors.push(message.text());
  });
  page.on('pageerror', (error) => said.errors.push(String(error)));
  return {page, said};
}

// For an init script: a browser whose decodeAudioData refuses every Ogg, as one without Vorbis
// does.
export const refusesOgg = () => {
  BaseAudioContext.prototype.decodeAudioData = function (bytes, ok, failed) {
    const refusal = new DOMException('Unable to decode audio data', 'EncodingError');
    if (failed) setTimeout(failed, 0, refusal);
    return Promise.reject(refusal);
  };
};

export async function firstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => document.body.dataset.firstFrame, null, {timeout});
}

export async function lineSaid(page, said, pattern, timeout = 30000) {
  const start = Date.now();
  for (;;) {
    const line = said.lines.find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() - start > timeout) throw new Error(`no console line matched ${pattern} in ${timeout} ms`);
    await page.waitForTimeout(100);
  }
}

// CSS pixels of a point of the game's world: the camera shows 10 units from the bottom to the
// top edge, centred on the origin.
export function screenOf(viewport, x, y) {
  const perUnit = viewport.height / 10;
  return {x: viewport.width / 2 + x * perUnit, y: viewport.height / 2 - y * perUnit};
}

// Real touch events (Input.dispatchTouchEvent), not mouse events: press, move in steps, lift.
export async function touchDrag(page, from, to, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{x: p.x, y: p.y, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(from)});
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await page.waitForTimeout(16);
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove', touchPoints: point({x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t})});
  }
  await page.waitForTimeout(50);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

export async function storedPrefs(page) {
  return page.evaluate(() => localStorage.getItem('littlegrill.prefs'));
}
