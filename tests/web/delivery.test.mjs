// What a first visit downloads and in which order: the game's code, then the main menu's art,
// with the family's font, before anything else of the game's, each file once (the service
// worker keeps what the page fetched), and after a new build only what changed, once. Each
// language has its own font and words: the family's come first, and a font the game asks for
// later is waited for in sight.
// The art crosses the wire as WebP, which fills the textures with the PNG's own pixels, or as
// the SVG of a picture the page draws itself (the menu's backdrop).
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {brotliCompressSync, gzipSync} from 'node:zlib';
import {firstFrame, launchBrowser, lineSaid, openPage, pageDir} from './harness.mjs';
import {startServer} from '../../scripts/web-server.mjs';

// A phone whose screen is dense enough for the sharper art, so the whole plan is downloaded.
const densePhone = {viewport: {width: 915, height: 412}, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true};
const plan = () => JSON.parse(readFileSync(join(pageDir, 'delivery.json'), 'utf8'));

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

async function visitUntilKept(server, path = '?seed=3', locale = 'en-US') {
  const context = await browser.newContext({...densePhone, locale});
  const {page, said} = await openPage(context);
  await page.goto(server.url + path);
  await firstFrame(page);
  await page.waitForFunction(() => document.body.dataset.kept, null, {timeout: 120000});
  return {context, page, said};
}

const downloads = (traffic) => traffic.filter((t) => t.status === 200).map((t) => t.path.slice(1));
const artAndSound = (paths) => paths.filter((p) => p.startsWith('a/'));
const fontOf = (language) => plan().fonts.find((f) => f.language === language).url;
const isFont = (path) => plan().fonts.some((f) => f.url === path);

describe('a first visit', () => {
  test('downloads the main menu\'s art first, then the rest, each file once, and the worker keeps it all', async () => {
    const server = await startServer(pageDir, {port: 0});
    const {context, page, said} = await visitUntilKept(server);
    try {
      const {first, fonts, strings, rest, sounds, sharper} = plan();
      const got = downloads(server.traffic);

      const menu = [...first.map((f) => f.url), fontOf('en')].sort();
      assert.deepEqual(artAndSound(got).slice(0, menu.length).sort(), menu,
                       'the menu set and the English font come before the rest');
      // Asked for in this order by the page; the server may hear them in another.
      const askedAt = await page.evaluate(() => performance.getEntriesByType('resource')
          .map((e) => [new URL(e.name).pathname, e.startTime]));
      const asked = (url) => askedAt.find(([path]) => path.endsWith('/' + url.replace(/^\//, '')))?.[1];
      const code = asked(plan().game.wasm);
      assert.ok(code !== undefined && first.every((f) => asked(f.url) >= code),
                'the game\'s code is asked for before the menu\'s art');
      // The menu's backdrop comes as its SVG, which the page draws for both tiers: here before
      // the first frame, downloaded once, and no WebP of it.
      const frameAt = Number(await page.evaluate(() => document.body.dataset.firstFrame));
      const endedAt = await page.evaluate(() => performance.getEntriesByType('resource')
          .map((e) => [new URL(e.name).pathname, e.responseEnd]));
      const backdrops = [...first, ...sharper].filter((f) => f.path.endsWith('/menu/backdrop.png'));
      assert.equal(backdrops.length, 2);
      for (const backdrop of backdrops) assert.match(backdrop.url, /\.svg$/, `${backdrop.path} goes as its SVG`);
      const svgAt = endedAt.filter(([path]) => path === '/' + backdrops[0].url).map(([, end]) => end);
      assert.ok(svgAt.length === 1 && svgAt[0] <= frameAt, `the backdrop's SVG once, before the first frame (${svgAt} against ${frameAt})`);
      assert.deepEqual(said.lines.filter((line) => /^[\d.]+ error /.test(line)), [], 'the game takes every picture');
      const planned = new Set([...first, ...fonts, ...strings, ...rest, ...sounds, ...sharper].map((f) => f.url));
      assert.ok(artAndSound(got).every((p) => planned.has(p)), 'nothing outside the plan');
      assert.ok(sharper.every((f) => got.includes(f.url)), 'a dense screen gets the sharper art');
      assert.ok(fonts.every((f) => got.includes(f.url)), 'the other languages\' fonts later, for a change offline');
      assert.ok(strings.every((f) => got.includes(f.url)), 'and their words');

      const twice = got.filter((p, i) => got.indexOf(p) !== i);
      assert.deepEqual(twice, [], 'nothing crosses the wire twice');
      const kept = await page.evaluate(async () => {
        const names = (await caches.keys()).filter((n) => n.startsWith('littlegrill-'));
        return (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname.slice(1));
      });
      for (const path of got.filter((p) => p !== 'sw.js' && p !== 'delivery.json'))
        assert.ok(kept.includes(path), `the worker keeps ${path || 'the page'}`);
      assert.deepEqual(said.errors, []);
    } finally {
      // A failed check must not leave the server up: the test run would never end.
      await context.close();
      await server.close();
    }
  });
});

describe('the font', () => {
  test('of a browser in Japanese comes with the menu\'s art, before any other font', async () => {
    const server = await startServer(pageDir, {port: 0});
    const {context, page, said} = await visitUntilKept(server, '?seed=3', 'ja-JP');
    try {
      const got = artAndSound(downloads(server.traffic));
      const japanese = got.indexOf(fontOf('ja'));
      assert.ok(japanese >= 0 && japanese <= plan().first.length, `the Japanese font with the menu set (at ${japanese})`);
      assert.equal(got.find(isFont), fontOf('ja'), 'no other font before it');
      await lineSaid(page, said, /info language ja$/);
      assert.deepEqual(said.errors, []);
    } finally {
      await context.close();
      await server.close();
    }
  });

  test('of a stored choice the browser does not guess holds the first frame, and one asked for later shows the wait', async () => {
    const server = await startServer(pageDir, {port: 0});
    // No worker: every font comes through the test's routes.
    const context = await browser.newContext({...densePhone, serviceWorkers: 'block'});
    // A family that chose Korean on an earlier visit, in a browser set to English.
    await context.addInitScript(() => {
      if (!localStorage.getItem('littlegrill.prefs')) localStorage.setItem('littlegrill.prefs', 'lgprefs 1\n"Language" 14\n');
    });
    const held = {};
    for (const language of ['ko', 'ja']) {
      const gate = new Promise((resolve) => { held[language] = resolve; });
      await context.route((url) => url.pathname.endsWith('/' + fontOf(language)), async (route) => {
        await gate;
        await route.continue();
      });
    }
    await context.route((url) => url.pathname.endsWith('/' + fontOf('uk')), (route) => route.abort());
    const {page, said} = await openPage(context);
    const waiting = () => page.evaluate(() => 'waiting' in document.body.dataset);
    try {
      await page.goto(server.url + '?seed=3');
      await lineSaid(page, said, /info language ko$/);
      await page.waitForFunction(() => 'waiting' in document.body.dataset);
      assert.equal(await page.evaluate(() => document.body.dataset.firstFrame), undefined,
                   'no first frame without the words\' letters');
      held.ko();
      await firstFrame(page);
      assert.equal(await waiting(), false);

      // As a language change in the grown-ups' panel asks for its font.
      await page.evaluate(() => Module.artShelf.hurry('/assets/fonts/glyphs-ja.lgf'));
      assert.equal(await waiting(), true);
      assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('loading')).visibility), 'visible',
                   'the loading picture covers the game meanwhile');
      held.ja();
      await page.waitForFunction(() => !('waiting' in document.body.dataset));
      assert.deepEqual(said.errors.filter((e) => !e.includes('net::ERR_FAILED')), [],
                       'nothing said but the refusal of the Ukrainian font');

      // One that will not come (offline, not kept yet) lifts the wait all the same.
      await page.evaluate(() => Module.artShelf.hurry('/assets/fonts/glyphs-uk.lgf'));
      await page.waitForFunction(() => !('waiting' in document.body.dataset));
    } finally {
      held.ko();
      held.ja();
      await context.close();
      await server.close();
    }
  });
});

// The browser's word on the first paint, and whether the page is seen, as a test sets them:
// the paint reported when `paintAt` (ms) is up, or never; `supportsPaint` false is a browser
// that does not report paint at all; `hiddenAt` hides the page (0: opened in the background).
// Each fetch the page starts is logged among those events, in order.
function stagedStart({paintAt = null, supportsPaint = true, hiddenAt = null}) {
  const log = (window.startLog = []);
  const fetchOf = window.fetch;
  window.fetch = function (url, ...rest) {
    log.push(`fetch ${new URL(String(url), location.href).pathname}`);
    return fetchOf.call(this, url, ...rest);
  };
  const told = [];
  class Observer {
    constructor(callback) { this.callback = callback; }
    observe(options) { if (options.type === 'paint' && supportsPaint) told.push(this.callback); }
    disconnect() {}
  }
  Observer.supportedEntryTypes = supportsPaint ? ['paint'] : [];
  window.PerformanceObserver = Observer;
  let hidden = hiddenAt === 0;
  Object.defineProperty(document, 'visibilityState', {get: () => (hidden ? 'hidden' : 'visible'), configurable: true});
  Object.defineProperty(document, 'hidden', {get: () => hidden, configurable: true});
  if (hiddenAt)
    setTimeout(() => {
      hidden = true;
      log.push('hidden');
      document.dispatchEvent(new Event('visibilitychange'));
      log.push('hidden told');
    }, hiddenAt);
  if (paintAt !== null)
    setTimeout(() => {
      log.push('painted');
      const entries = [{name: 'first-paint', entryType: 'paint'}, {name: 'first-contentful-paint', entryType: 'paint'}];
      for (const callback of told) callback({getEntries: () => entries});
      log.push('paint told');
    }, paintAt);
  addEventListener('DOMContentLoaded', () => log.push('parsed'));
}

describe('the start', () => {
  // Where the game's code is asked for among the page's events, as each case expects it.
  const cases = [
    {name: 'waits for the loading picture\'s first paint, however late (a cold browser)', staged: {paintAt: 700},
     between: ['painted', 'paint told']},
    {name: 'starts at once in a page opened in the background', staged: {hiddenAt: 0}, between: [null, 'parsed']},
    {name: 'starts when the page is put in the background before its paint', staged: {hiddenAt: 700},
     between: ['hidden', 'hidden told']},
    {name: 'starts in a browser that does not report paint', staged: {supportsPaint: false}, between: [null, null]},
    {name: 'starts in the end when the browser never reports its paint', staged: {}, between: [null, null]},
  ];
  for (const {name, staged, between} of cases)
    test(name, async () => {
      const server = await startServer(pageDir, {port: 0});
      const context = await browser.newContext({...densePhone, serviceWorkers: 'block'});
      await context.addInitScript(stagedStart, staged);
      const {page, said} = await openPage(context);
      try {
        await page.goto(server.url + '?seed=3');
        const code = `fetch /${plan().game.wasm}`;
        await page.waitForFunction((code) => window.startLog.includes(code), code, {timeout: 10000});
        const log = await page.evaluate(() => window.startLog);
        const at = log.indexOf(code);
        const [after, before] = between.map((event) => (event ? log.indexOf(event) : null));
        assert.ok((after === null || (after >= 0 && after < at)) && (before === null || at < before),
                  `the code asked for between ${between.join(' and ')}: ${log.slice(0, at + 2).join(', ')}`);
        assert.equal(log.slice(0, at).filter((e) => e.startsWith('fetch ')).length, 0, 'nothing downloaded before the code');
        if (staged.hiddenAt === undefined) await firstFrame(page);
        assert.deepEqual(said.errors, []);
      } finally {
        await context.close();
        await server.close();
      }
    });

  test('keeps the title the largest paint when the icon comes after it, over a bar of the bundle\'s download', async () => {
    const server = await startServer(pageDir, {port: 0});
    const context = await browser.newContext({...densePhone, serviceWorkers: 'block'});
    await context.route((url) => url.pathname === '/icon-192.png', async (route) => {
      await new Promise((resolve) => setTimeout(resolve, 900));
      await route.continue();
    });
    // No game: the loading picture stays up, as on a slow line.
    await context.route((url) => /^\/littlegrill-[0-9a-f]+\.js$/.test(url.pathname), (route) => route.abort());
    await context.addInitScript(() => {
      window.largest = [];
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.largest.push({id: e.element?.id || e.element?.tagName, size: e.size});
      }).observe({type: 'largest-contentful-paint', buffered: true});
    });
    const page = await context.newPage();
    try {
      await page.goto(server.url + '?seed=3');
      await page.waitForFunction(() => document.querySelector('#loading img').complete);
      // The icon bobs between 0.92x and 1.05x its size: it shows near its largest, and grows on.
      await page.waitForTimeout(1000);
      const largest = await page.evaluate(() => window.largest);
      assert.deepEqual(largest.map((e) => e.id), ['title'], `the largest paints: ${JSON.stringify(largest)}`);

      // The bar below it shows how much of the bundle is here.
      await page.evaluate(() => Module.setStatus('Downloading data... (4000/10000)'));
      await page.waitForTimeout(500);
      const shown = await page.evaluate(() => {
        const [bar, track] = ['#progress div', '#progress'].map((q) => document.querySelector(q).getBoundingClientRect());
        return (Math.min(bar.right, track.right) - Math.max(bar.left, track.left)) / track.width;
      });
      assert.ok(Math.abs(shown - 0.4) < 0.02, `the bar shows 40 % (${shown})`);
    } finally {
      await context.close();
      await server.close();
    }
  });
});

// A copy of the page, changed as the next build would change it: the bundle (a scene changed)
// under a new hashed name, so the page and its worker change too.
function nextBuild(dir) {
  const old = plan().game.data;
  const renamed = old.replace(/-[0-9a-f]{10}\./, '-00000fade0.');
  for (const suffix of ['', '.br', '.gz']) renameSync(join(dir, old + suffix), join(dir, renamed + suffix));
  for (const name of ['index.html', 'sw.js']) {
    const text = readFileSync(join(dir, name), 'utf8').replaceAll(old, renamed)
      .replace(/littlegrill-[0-9a-f]{16}/, 'littlegrill-00000000000fade0');
    writeFileSync(join(dir, name), text);
    writeFileSync(join(dir, name + '.br'), brotliCompressSync(text));
    writeFileSync(join(dir, name + '.gz'), gzipSync(text));
  }
  return renamed;
}

describe('an update', () => {
  test('downloads what changed once and takes the rest from what the worker kept', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'lg-update-'));
    cpSync(pageDir, dir, {recursive: true});
    const server = await startServer(dir, {port: 0});
    const {context, page, said} = await visitUntilKept(server);
    try {
      const renamed = nextBuild(dir);
      server.traffic.length = 0;

      // The visit after the new worker took over opens the new page.
      await page.evaluate(async () => {
        await (await navigator.serviceWorker.getRegistration()).update();
        const only = async () => (await caches.keys()).filter((n) => n.startsWith('littlegrill-')).join();
        while ((await only()) !== 'littlegrill-00000000000fade0') await new Promise((r) => setTimeout(r, 100));
      });
      await page.reload();
      await firstFrame(page);
      await page.waitForFunction(() => document.body.dataset.kept, null, {timeout: 120000});
      assert.ok(await page.evaluate((name) => document.documentElement.outerHTML.includes(name), renamed),
                'the new page is open');

      const got = downloads(server.traffic);
      assert.deepEqual(got.filter((p) => p.startsWith('a/') || p.startsWith('littlegrill-')), [renamed],
                       'only the changed file of the game');
      const twice = got.filter((p, i) => got.indexOf(p) !== i);
      assert.deepEqual(twice, [], 'each once');
      assert.deepEqual(said.errors, []);
    } finally {
      await context.close();
      await server.close();
      rmSync(dir, {recursive: true});
    }
  });
});

// The pixels a texture gets from an image, as the page fills it: decoded by createImageBitmap
// (no premultiplying, no colour conversion) and read back from a WebGL2 texture.
async function texelsOf(page, url) {
  return page.evaluate(async (address) => {
    const blob = await (await fetch(address)).blob();
    const picture = await createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
    const gl = document.createElement('canvas').getContext('webgl2');
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA8, picture.width, picture.height);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, gl.RGBA, gl.UNSIGNED_BYTE, picture);
    const framebuffer = gl.createFramebuffer();
    gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
    const texels = new Uint8Array(picture.width * picture.height * 4);
    gl.readPixels(0, 0, picture.width, picture.height, gl.RGBA, gl.UNSIGNED_BYTE, texels);
    let sum = 0;
    for (let i = 0; i < texels.length; ++i) sum = (sum * 31 + texels[i]) >>> 0;
    return {width: picture.width, height: picture.height, sum, blob: blob.type};
  }, url);
}

// How far a picture the page draws from its SVG lies from the PNG the build rasterised: the
// mean difference of every colour channel, and the worst of 8x8-pixel blocks' means (a shape
// out of place or missing shows there; an edge's antialiasing or the PNG's palette does not).
async function drawnAgainstPng(page, svgUrl, pngUrl, [width, height]) {
  return page.evaluate(async ({svgUrl, pngUrl, width, height}) => {
    const pixelsOf = async (source, premultiplyAlpha) => {
      const picture = await createImageBitmap(source, {premultiplyAlpha, colorSpaceConversion: 'none'});
      const canvas = document.createElement('canvas');
      [canvas.width, canvas.height] = [width, height];
      const context = canvas.getContext('2d');
      context.drawImage(picture, 0, 0);
      return {size: [picture.width, picture.height], pixels: context.getImageData(0, 0, width, height).data};
    };
    // As the page draws it (web/delivery.js).
    const svg = new Image();
    svg.src = URL.createObjectURL(new Blob([await (await fetch(svgUrl)).blob()], {type: 'image/svg+xml'}));
    await svg.decode();
    const bitmap = await createImageBitmap(svg, {resizeWidth: width, resizeHeight: height, resizeQuality: 'high',
                                                 premultiplyAlpha: 'premultiply', colorSpaceConversion: 'none'});
    const drawn = await pixelsOf(bitmap, 'premultiply');
    const png = await pixelsOf(await (await fetch(pngUrl)).blob(), 'none');
    const block = 8, blocks = new Float64Array(Math.ceil(width / block) * Math.ceil(height / block));
    let total = 0;
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x)
        for (let c = 0; c < 4; ++c) {
          const at = 4 * (y * width + x) + c;
          const difference = Math.abs(drawn.pixels[at] - png.pixels[at]);
          total += difference;
          blocks[Math.floor(y / block) * Math.ceil(width / block) + Math.floor(x / block)] += difference / (4 * block * block);
        }
    return {sizes: [drawn.size, png.size], mean: total / (4 * width * height), worstBlock: Math.max(...blocks)};
  }, {svgUrl, pngUrl, width, height});
}

describe('the art', () => {
  test('goes as WebP that the browser decodes to its PNG\'s very texels, or as SVG it draws as the PNG looks', async () => {
    const server = await startServer(pageDir, {port: 0});
    const context = await browser.newContext({...densePhone, serviceWorkers: 'block'});
    // The PNGs the build converted, beside the page under a path of their own.
    const assets = join(pageDir, '..', 'release', 'assets');
    await context.route((url) => url.pathname.startsWith('/png/'),
                        (route) => route.fulfill({contentType: 'image/png',
                                                  body: readFileSync(join(assets, new URL(route.request().url()).pathname.slice('/png/'.length)))}));
    const page = await context.newPage();
    try {
      await page.goto(server.url + 'delivery.json');
      const {first, sharper} = plan();
      const drawn = [...first, ...sharper].filter((image) => image.size);
      assert.ok(drawn.some((image) => image.path.endsWith('/menu/backdrop.png')), 'the menu\'s backdrop is drawn by the page');
      for (const image of drawn) {
        assert.match(image.url, /\.svg$/);
        const png = server.url + 'png/' + image.path.slice('/assets/'.length);
        const {sizes, mean, worstBlock} = await drawnAgainstPng(page, server.url + image.url, png, image.size);
        assert.deepEqual(sizes, [image.size, image.size], `${image.url} is drawn at the size of ${image.path}`);
        assert.ok(mean < 4 && worstBlock < 45, `${image.url} looks as ${image.path} (mean ${mean}, worst block ${worstBlock})`);
      }
      // The menu's own and one of the sharper tier's (the largest, the one cwebp works hardest on).
      const largest = [...sharper].filter((image) => !image.size).sort((a, b) => b.bytes - a.bytes)[0];
      for (const image of [...first.filter((f) => !f.size), largest]) {
        assert.match(image.url, /\.webp$/);
        const webp = await texelsOf(page, server.url + image.url);
        assert.equal(webp.blob, 'image/webp', `${image.url} is served as WebP`);
        const png = await texelsOf(page, server.url + 'png/' + image.path.slice('/assets/'.length));
        assert.deepEqual(webp, {...png, blob: 'image/webp'}, `${image.url} holds the texels of ${image.path}`);
      }
    } finally {
      await context.close();
      await server.close();
    }
  });
});
