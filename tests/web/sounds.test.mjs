// The page's sounds are decoded in the browser, not by the game's code: each Ogg the page
// downloads becomes, under its own name in the game's files, a 16-bit WAV of the samples the
// reference decoder (Debian's oggdec) gives for it, one rounding step apart at most. The
// browser's own decoder does it, or, where the browser refuses Ogg Vorbis, the page's own
// decoder module, fetched only then. One neither can decode stays the Ogg it was, and the game
// says so only when it wants it.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {startServer} from '../../scripts/web-server.mjs';
import {engines, recordedPageDir, virtualDisplay, waitInPage} from './engines.mjs';
import {firstFrame, openPage, pageDir, refusesOgg, sharedBrowserAndServer} from './harness.mjs';

const web = sharedBrowserAndServer();
const delivery = JSON.parse(readFileSync(join(pageDir, 'delivery.json'), 'utf8'));

// Channels, rate and samples of a 16-bit PCM WAV with its 'fmt ' and 'data' chunks in order.
function wavSamples(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const word = (at) => String.fromCharCode(...bytes.subarray(at, at + 4));
  assert.equal(word(0), 'RIFF', 'not a WAV');
  let at = 12;
  let format = null;
  for (;;) {
    const size = view.getUint32(at + 4, true);
    if (word(at) === 'fmt ') format = {channels: view.getUint16(at + 10, true), rate: view.getUint32(at + 12, true), bits: view.getUint16(at + 22, true)};
    if (word(at) === 'data') {
      const data = Uint8Array.from(bytes.subarray(at + 8, at + 8 + size)); // aligned, its own buffer
      return {...format, samples: new Int16Array(data.buffer)};
    }
    at += 8 + size + (size & 1);
  }
}

// Debian's oggdec decoding of a sound of the page.
const referenceOf = (entry) =>
  wavSamples(execFileSync('oggdec', ['--quiet', '--output', '-', join(pageDir, entry.url)], {maxBuffer: 64 << 20}));

// The page's WAV of a sound against the reference decoder's.
function sameSamples(name, got, want) {
  assert.deepEqual([got.channels, got.rate, got.bits], [want.channels, want.rate, 16], name);
  // Chromium's decoder ends some clips up to one short block (128 frames, 3 ms) early, in
  // their fade; WebKit's may give one frame more.
  const frames = (sound) => sound.samples.length / sound.channels;
  assert.ok(frames(got) >= frames(want) - 128 && frames(got) <= frames(want) + 1,
            `${name}: ${frames(got)} frames where the reference decoder gives ${frames(want)}`);
  const shared = Math.min(got.samples.length, want.samples.length);
  let furthest = 0;
  for (let i = 0; i < shared; ++i) furthest = Math.max(furthest, Math.abs(got.samples[i] - want.samples[i]));
  assert.ok(furthest <= 1, `${name}: a sample ${furthest} steps from the reference decoder's`);
  const lostPeak = Math.max(0, ...want.samples.subarray(shared).map(Math.abs));
  assert.ok(lostPeak < 1024, `${name}: the end it lost peaks at ${lostPeak}`);
}

// The tune (the longest), and effects of a few kinds.
const cases = ['music', 'button', 'sizzle', 'voice_yummy'];

const ways = [
  {name: 'the browser\'s own decoder', init: null, fetchesOwn: false},
  {name: 'the page\'s own decoder where the browser refuses Ogg', init: refusesOgg, fetchesOwn: true},
  {name: 'the page\'s own decoder where the browser has no OfflineAudioContext', fetchesOwn: true,
   init: () => { delete window.OfflineAudioContext; delete window.webkitOfflineAudioContext; }},
];

for (const way of ways) test(`every sound the page downloads is the WAV of its Ogg as the reference decoder decodes it: ${way.name}`, async () => {
  const context = await web.browser.newContext({viewport: {width: 640, height: 360}});
  if (way.init) await context.addInitScript(way.init);
  const {page, said} = await openPage(context);
  const own = new Set([delivery.vorbis.js, delivery.vorbis.wasm].map((url) => new URL(url, web.server.url).href));
  const ownAsked = [];
  page.on('request', (request) => { if (own.has(request.url().split('?')[0])) ownAsked.push(request.url()); });
  await page.goto(web.server.url + '?seed=3');
  await firstFrame(page);
  const paths = delivery.sounds.map((s) => s.path);
  await page.waitForFunction((paths) => paths.every((p) => Module.FS.analyzePath(p).exists), paths, {timeout: 120000});
  for (const name of cases) {
    const entry = delivery.sounds.find((s) => s.path === `/assets/sounds/${name}.ogg`);
    assert.ok(entry, `${name}.ogg is not among the page's sounds`);
    const written = Buffer.from(await page.evaluate((p) => btoa(Array.from(Module.FS.readFile(p), (b) => String.fromCharCode(b)).join('')), entry.path), 'base64');
    sameSamples(name, wavSamples(written), referenceOf(entry));
  }
  // The game reads the tune from there a slice at a time once a touch lets sound play (the
  // privacy notice's OK): Emscripten's OpenAL then holds all of it.
  const tune = delivery.sounds.find((s) => s.path === '/assets/sounds/music.ogg');
  const tuneFrames = referenceOf(tune).samples.length;
  await page.mouse.click(398, 286);
  const held = () => Object.values(AL.buffers).filter((b) => b && b.audioBuf).map((b) => b.audioBuf.length);
  await page.waitForFunction((frames) => Object.values(AL.buffers).some((b) => b && b.audioBuf && Math.abs(b.audioBuf.length - frames) <= 128),
                             tuneFrames, {timeout: 60000}).catch(async () => assert.fail(`no buffer of the tune's ${tuneFrames} frames: ${await page.evaluate(held)}`));
  assert.deepEqual(said.errors, []);
  if (way.fetchesOwn) {
    assert.equal(new Set(ownAsked).size, own.size, `asked for: ${ownAsked}`);
    // Kept by the worker with everything else: a visit with no network decodes the same way.
    await page.waitForFunction(() => document.body.dataset.kept, null, {timeout: 120000});
    const kept = await page.evaluate(async (urls) => Promise.all(urls.map(async (u) => !!(await caches.match(u)))), [...own]);
    assert.deepEqual(kept, [true, true], `kept by the worker: ${[...own]}`);
    await context.setOffline(true);
    await page.reload();
    await firstFrame(page);
    await page.waitForFunction((paths) => paths.every((p) => Module.FS.analyzePath(p).exists), paths, {timeout: 120000});
    const heads = await page.evaluate((paths) => paths.map((p) => String.fromCharCode(...Module.FS.readFile(p).subarray(0, 4))), paths);
    assert.deepEqual(heads.filter((h) => h !== 'RIFF'), [], 'offline, a sound was not decoded');
    assert.deepEqual(said.errors, []);
  } else {
    assert.deepEqual(ownAsked, [], 'a browser that decodes Ogg itself fetched the page\'s own decoder');
  }
  await context.close();
});

for (const way of ways) test(`an Ogg that cannot be decoded is written as it came, and nothing is said of it yet: ${way.name}`, async () => {
  // No worker: its own fetches would pass by the route.
  const context = await web.browser.newContext({viewport: {width: 640, height: 360}, serviceWorkers: 'block'});
  if (way.init) await context.addInitScript(way.init);
  const {page, said} = await openPage(context);
  const broken = delivery.sounds.find((s) => s.path === '/assets/sounds/pop1.ogg');
  const original = readFileSync(join(pageDir, broken.url));
  // The first page as it is (its header parses), then noise.
  const bytes = Buffer.concat([original.subarray(0, 58), Buffer.alloc(original.length - 58, 0x5a)]);
  await page.route(`**/${broken.url}`, (route) => route.fulfill({body: bytes, contentType: 'audio/ogg'}));
  await page.goto(web.server.url + '?seed=3');
  await firstFrame(page);
  await page.waitForFunction((p) => Module.FS.analyzePath(p).exists, broken.path, {timeout: 120000});
  const written = await page.evaluate((p) => Array.from(Module.FS.readFile(p)), broken.path);
  assert.deepEqual(Buffer.from(written), bytes);
  // while the others became WAVs beside it
  const button = delivery.sounds.find((s) => s.path === '/assets/sounds/button.ogg').path;
  await page.waitForFunction((p) => Module.FS.analyzePath(p).exists, button, {timeout: 120000});
  assert.equal(await page.evaluate((p) => String.fromCharCode(...Module.FS.readFile(p).subarray(0, 4)), button), 'RIFF');
  assert.deepEqual(said.errors, []);
  await context.close();
});

// The page's own decoder in the engines of the other families, with their decodeAudioData made
// to refuse every Ogg: the effects come out the same, the tune whole.
for (const key of ['webkit', 'firefox']) test(`the page's own decoder gives the same sounds in ${engines[key].name}`, async () => {
  const display = await virtualDisplay();
  const copy = recordedPageDir();
  const index = join(copy.dir, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<head>', `<head>\n<script>(${refusesOgg})();</script>`));
  const server = await startServer(copy.dir, {host: '127.0.0.1', port: 0});
  const session = await engines[key].open(display.display, {width: 640, height: 360, hasTouch: true});
  try {
    await session.goto(server.url + '?seed=3');
    const paths = delivery.sounds.map((s) => s.path);
    await waitInPage(session, (paths) => window.Module && Module.FS && paths.every((p) => Module.FS.analyzePath(p).exists),
                     {timeout: 120000, args: [paths], what: 'every sound written'});
    const asked = await session.evaluate((own) => performance.getEntriesByType('resource').some((e) => e.name.endsWith(own)), delivery.vorbis.wasm);
    assert.ok(asked, 'the page\'s own decoder was not fetched');
    for (const name of cases.filter((n) => n !== 'music')) {
      const entry = delivery.sounds.find((s) => s.path === `/assets/sounds/${name}.ogg`);
      const written = await session.evaluate((p) => btoa(Array.from(Module.FS.readFile(p), (b) => String.fromCharCode(b)).join('')), entry.path);
      sameSamples(name, wavSamples(Buffer.from(written, 'base64')), referenceOf(entry));
    }
    const tune = delivery.sounds.find((s) => s.path === '/assets/sounds/music.ogg');
    const head = await session.evaluate((p) => Array.from(Module.FS.readFile(p).subarray(0, 44)), tune.path);
    const want = referenceOf(tune);
    assert.equal(Buffer.from(head).readUInt32LE(40), want.samples.length * 2, 'the tune\'s WAV holds another length');
    assert.deepEqual((await session.evaluate(() => window.said)).errors, []);
  } finally {
    await session.close();
    await server.close();
    copy.remove();
    display.close();
  }
});
