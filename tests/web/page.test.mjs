// The page in Chromium: it starts with WebGL2 and a clean console, takes real touches (a
// cancelled one is no tap), keeps its preferences over a reload, plays offline once its
// service worker is ready, is laid out for a phone held either way and waits while held
// upright, and starts again from its goodbye picture.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {decodePng} from './png.mjs';
import {firstFrame, lineSaid, openPage, phone, screenOf, serve, sharedBrowserAndServer, shotDir, storedPrefs,
        touchDrag} from './harness.mjs';

const web = sharedBrowserAndServer();

describe('the page starts', () => {
  test('with a WebGL2 canvas at the device pixel ratio, game log lines and no console errors', async () => {
    const context = await web.browser.newContext(phone);
    const {page, said} = await openPage(context);
    await page.goto(web.server.url + '?seed=7');
    await firstFrame(page);
    await page.waitForTimeout(1000);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return {webgl2: c.getContext('webgl2') !== null, width: c.width, height: c.height};
    });
    assert.deepEqual(canvas, {webgl2: true, width: 844 * 3, height: 390 * 3});
    assert.ok(said.lines.includes('0.000 info random seed 7'), said.lines.slice(0, 5).join('\n'));
    assert.deepEqual(said.errors, []);
    await context.close();
  });
});

describe('touch', () => {
  test('a tap presses the demo button and a drag carries the strawberry', async () => {
    const context = await web.browser.newContext(phone);
    const {page, said} = await openPage(context);
    await page.goto(web.server.url + '?scene=Demo&seed=3');
    await firstFrame(page);
    // The button has popped in by then.
    await page.waitForTimeout(2000);
    // The button sits 3.9 units below the centre at this size; the strawberry at (3.1, -2.8).
    const button = screenOf(phone.viewport, 0, -3.9);
    await page.touchscreen.tap(button.x, button.y);
    await lineSaid(page, said, /info demo: celebration 1$/);

    await touchDrag(page, screenOf(phone.viewport, 3.1, -2.8), screenOf(phone.viewport, -2, -1.5));
    const dropped = await lineSaid(page, said, /info demo: strawberry dropped at /);
    const [x, y] = dropped.split(' dropped at ')[1].split(', ').map(Number);
    assert.ok(Math.abs(x + 2) < 0.3 && Math.abs(y + 1.5) < 0.3, dropped);
    assert.deepEqual(said.errors, []);
    await context.close();
  });
});

describe('a cancelled touch', () => {
  test('presses nothing and puts nothing in the console; the next tap presses as usual', async () => {
    const context = await web.browser.newContext(phone);
    const {page, said} = await openPage(context);
    const cdp = await context.newCDPSession(page);
    // The browser's own warnings (a default that cannot be prevented) come through its log.
    const browserSaid = [];
    cdp.on('Log.entryAdded', ({entry}) => browserSaid.push(entry.text));
    await cdp.send('Log.enable');
    await page.goto(web.server.url + '?scene=Demo&seed=3');
    await firstFrame(page);
    await page.waitForTimeout(2000);
    const button = screenOf(phone.viewport, 0, -3.9);
    const linesBefore = said.lines.length;
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: button.x, y: button.y, id: 1}]});
    await page.waitForTimeout(150);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchCancel', touchPoints: []});
    await page.waitForTimeout(1000);
    // The demo's timed show goes on saying its steps; nothing else may come.
    assert.deepEqual(said.lines.slice(linesBefore).filter((l) => !/ info demo: round \d+ step /.test(l)), []);
    assert.deepEqual(browserSaid, []);

    await page.touchscreen.tap(button.x, button.y);
    await lineSaid(page, said, /info demo: celebration 1$/);
    assert.deepEqual(said.errors, []);
    await context.close();
  });
});

describe('sound', () => {
  // Headless Chromium lets any page play, so what is checked is what the page itself asks for.
  test('waits suspended for the first touch, then plays, and is suspended while the page is hidden', async () => {
    const context = await web.browser.newContext(phone);
    const {page, said} = await openPage(context);
    await page.goto(web.server.url + '?scene=Demo&seed=3');
    await firstFrame(page);
    await page.waitForTimeout(300);
    const states = () => page.evaluate(() => Object.values(AL.contexts).map((c) => c.audioCtx.state));
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', {value: h, configurable: true});
      Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const settled = async (state) => {
      await page.waitForFunction((s) => Object.values(AL.contexts).every((c) => c.audioCtx.state === s), state,
                                 {timeout: 5000});
      return states();
    };
    assert.deepEqual(await states(), ['suspended']);
    await page.touchscreen.tap(100, 100);
    assert.deepEqual(await settled('running'), ['running']);
    await setHidden(true);
    assert.deepEqual(await settled('suspended'), ['suspended']);
    await setHidden(false);
    assert.deepEqual(await settled('running'), ['running']);
    assert.deepEqual(said.errors, []);
    await context.close();
  });

  // The sound opens after the first frame; a gesture before it still counts.
  test('a key pressed before the sound is open lets it play as soon as it opens', async () => {
    const context = await web.browser.newContext(phone);
    const {page, said} = await openPage(context);
    // A slow phone's start, so the key lands well before the first frame.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
    await page.goto(web.server.url + '?scene=Demo&seed=3');
    await page.waitForFunction(() => typeof JSEvents !== 'undefined' &&
                               JSEvents.eventHandlers.some((h) => h.eventTypeString === 'keydown'), null, {polling: 5});
    const before = await page.evaluate(() => ({sounds: Object.keys(AL.contexts).length,
                                               drawn: 'firstFrame' in document.body.dataset}));
    assert.deepEqual(before, {sounds: 0, drawn: false}, 'the sound opens after the first frame');
    await page.keyboard.press('Shift');
    await firstFrame(page);
    await page.waitForFunction(() => Object.values(AL.contexts).length === 1 &&
                               Object.values(AL.contexts).every((c) => c.audioCtx.state === 'running'), null,
                               {timeout: 5000});
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
    assert.deepEqual(said.lines.filter((l) => / (warning|error) /.test(l)), []);
    assert.deepEqual(said.errors, []);
    await context.close();
  });
});

describe('preferences', () => {
  test('the privacy notice, once read, does not come back after a reload', async () => {
    const context = await web.browser.newContext(phone);
    const {page, said} = await openPage(context);
    await page.goto(web.server.url + '?seed=7');
    await firstFrame(page);
    await page.waitForTimeout(800);
    const noticeCentre = () => page.screenshot().then((png) => decodePng(png).pixel(422 * 3, 310 * 3));
    const cream = await noticeCentre();
    assert.ok(!(await storedPrefs(page) ?? '').includes('PrivacyPanelShownOnce'));

    const ok = screenOf(phone.viewport, 2.2, -2.95);
    await page.touchscreen.tap(ok.x, ok.y);
    await page.waitForFunction(() => (localStorage.getItem('littlegrill.prefs') || '').includes('"PrivacyPanelShownOnce" 1'));
    const stored = await storedPrefs(page);

    await page.reload();
    await firstFrame(page);
    await page.waitForTimeout(800);
    const after = await noticeCentre();
    await page.screenshot({path: join(shotDir, 'menu-844x390@3.png')});
    assert.notDeepEqual(after, cream, 'the notice is drawn again after the reload');
    assert.ok((await storedPrefs(page)).includes('"PrivacyPanelShownOnce" 1'));
    assert.ok((await storedPrefs(page)).startsWith(stored.split('\n')[0]));
    assert.deepEqual(said.errors, []);
    await context.close();
  });
});

describe('a broken store', () => {
  test('is named with the place of the fault, kept aside, and the game starts afresh', async () => {
    const context = await web.browser.newContext(phone);
    await context.addInitScript(() => {
      localStorage.setItem('littlegrill.prefs', 'lgprefs 1\n"PrivacyPanelShownOnce" one\n');
    });
    const {page, said} = await openPage(context);
    await page.goto(web.server.url + '?seed=7');
    await firstFrame(page);
    const line = await lineSaid(page, said, /error localStorage "littlegrill.prefs": /);
    assert.match(line, /"littlegrill.prefs": 2:25: expected an integer value; .* kept as localStorage "littlegrill.prefs.corrupt-1"$/);
    assert.equal(await page.evaluate(() => localStorage.getItem('littlegrill.prefs.corrupt-1')),
                 'lgprefs 1\n"PrivacyPanelShownOnce" one\n');
    assert.doesNotMatch(await storedPrefs(page), /PrivacyPanelShownOnce/);
    assert.deepEqual(said.errors, []);
    await context.close();
  });
});

describe('the browser refuses to store', () => {
  test('a browser that refuses to store gets one error line, and the game plays on', async () => {
    const context = await web.browser.newContext(phone);
    await context.addInitScript(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('the quota is used up', 'QuotaExceededError');
      };
    });
    const {page, said} = await openPage(context);
    await page.goto(web.server.url + '?seed=7');
    await firstFrame(page);
    await page.waitForTimeout(800);
    const noticeCentre = () => page.screenshot().then((png) => decodePng(png).pixel(422 * 3, 310 * 3));
    const withNotice = await noticeCentre();
    const ok = screenOf(phone.viewport, 2.2, -2.95);
    await page.touchscreen.tap(ok.x, ok.y);
    await page.waitForTimeout(800);
    assert.notDeepEqual(await noticeCentre(), withNotice, 'the notice closes all the same');
    const refused = said.lines.filter((l) => /error localStorage "littlegrill.prefs": cannot save/.test(l));
    assert.equal(refused.length, 1, said.lines.join('\n'));
    assert.match(refused[0], /QuotaExceededError: the quota is used up/);
    assert.deepEqual(said.errors, []);
    await context.close();
  });
});

// Taps the main menu's privacy notice away, as a grown-up would on a first launch.
async function readPrivacyNotice(page) {
  await firstFrame(page);
  await page.waitForTimeout(800);
  const ok = screenOf(phone.viewport, 2.2, -2.95);
  await page.touchscreen.tap(ok.x, ok.y);
  await page.waitForFunction(() => (localStorage.getItem('littlegrill.prefs') || '').includes('PrivacyPanelShownOnce'));
}

describe('leaving', () => {
  test("the browser's back button asks whether to leave, and yes leaves the goodbye picture", async () => {
    const context = await web.browser.newContext(phone);
    const {page, said} = await openPage(context);
    await page.goto(web.server.url + '?seed=5');
    await readPrivacyNotice(page);
    await page.waitForTimeout(500);
    await page.goBack();
    await page.waitForTimeout(1000);
    assert.equal(new URL(page.url()).search, '?seed=5', 'the page stays');
    const yes = screenOf(phone.viewport, -1.6, -0.9);
    await page.touchscreen.tap(yes.x, yes.y);
    await page.waitForFunction(() => document.body.classList.contains('goodbye'), null, {timeout: 10000});
    assert.equal(await page.evaluate(() => document.body.dataset.exitCode), '0');
    assert.ok(await page.isVisible('#goodbye img'));
    // A second tap of "yes" right away does not start again; a tap a moment later does.
    await page.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height / 2);
    await page.waitForTimeout(300);
    assert.equal(new URL(page.url()).search, '?seed=5');
    await page.waitForFunction(() => document.body.dataset.playAgain, null, {timeout: 5000});
    await page.screenshot({path: join(shotDir, 'goodbye-844x390.png')});
    said.lines.length = 0;
    await page.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height / 2);
    await page.waitForURL((url) => url.search === '', {timeout: 10000});
    await firstFrame(page);
    await lineSaid(page, said, /info random seed \d+$/);
    assert.equal(await page.evaluate(() => document.body.classList.contains('goodbye')), false);
    assert.deepEqual(said.errors, []);
    await context.close();
  });
});

describe('offline', () => {
  test('once the service worker is ready the game starts and plays with no network at all', async () => {
    const ownServer = await serve();
    const context = await web.browser.newContext(phone);
    // What an older build left, and a cache that is not the game's.
    await context.addInitScript(() => {
      if (!navigator.serviceWorker.controller) ['littlegrill-0123456789abcdef', 'notes'].forEach((n) => caches.open(n));
    });
    const {page, said} = await openPage(context);
    await page.goto(ownServer.url + '?scene=Demo&seed=3');
    await firstFrame(page);
    // The worker has everything once the page's downloads are through and it kept them.
    await page.waitForFunction(() => document.body.dataset.kept, null, {timeout: 120000});
    const names = await page.evaluate(async () => {
      while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
      const current = (await caches.keys()).filter((n) => n.startsWith('littlegrill-') && n !== 'littlegrill-0123456789abcdef');
      const cache = await caches.open(current[0]);
      if (!(await cache.match(delivery.game.data))) throw new Error('the bundle is not cached');
      return caches.keys();
    });
    assert.equal(names.length, 2, names.join(', '));
    assert.ok(names.includes('notes') && names.some((n) => /^littlegrill-[0-9a-f]{16}$/.test(n)) &&
              !names.includes('littlegrill-0123456789abcdef'), names.join(', '));
    await ownServer.close();
    await context.setOffline(true);
    said.lines.length = 0;
    await page.reload();
    await firstFrame(page);
    await page.waitForTimeout(2000);
    const button = screenOf(phone.viewport, 0, -3.9);
    await page.touchscreen.tap(button.x, button.y);
    await lineSaid(page, said, /info demo: celebration 1$/);
    assert.deepEqual(said.errors, []);
    await context.close();
  });
});

describe('layout', () => {
  test('a phone held sideways shows the game at full resolution, held upright it asks to turn', async () => {
    const context = await web.browser.newContext(phone);
    const {page, said} = await openPage(context);
    await page.goto(web.server.url + '?seed=7');
    await firstFrame(page);
    await page.waitForTimeout(1500);
    assert.equal(await page.isVisible('#turn'), false);
    await page.screenshot({path: join(shotDir, 'phone-844x390@3.png')});

    await page.setViewportSize({width: 390, height: 844});
    await page.waitForTimeout(500);
    assert.equal(await page.isVisible('#turn img'), true);
    await page.screenshot({path: join(shotDir, 'phone-390x844@3.png')});

    // Back sideways on a wider phone: the canvas follows the new size.
    await page.setViewportSize({width: 915, height: 412});
    await page.waitForTimeout(500);
    assert.equal(await page.isVisible('#turn'), false);
    const canvasSize = await page.evaluate(() => ({w: document.getElementById('canvas').width,
                                                   h: document.getElementById('canvas').height}));
    assert.deepEqual(canvasSize, {w: 915 * 3, h: 412 * 3}, 'the canvas follows the screen');
    assert.deepEqual(said.errors, []);
    await context.close();
  });

  test('under the turn-the-phone picture the game waits: no steps, no drawing, no sound', async () => {
    const context = await web.browser.newContext(phone);
    await context.addInitScript(() => {
      window.draws = 0;
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function(...args) {
        const gl = getContext.apply(this, args);
        if (gl && args[0] === 'webgl2' && !gl.counted) {
          gl.counted = true;
          for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced']) {
            const draw = gl[name];
            gl[name] = function(...drawArgs) { window.draws += 1; return draw.apply(this, drawArgs); };
          }
        }
        return gl;
      };
    });
    const {page, said} = await openPage(context);
    await page.goto(web.server.url + '?scene=Demo&seed=3');
    await firstFrame(page);
    await page.touchscreen.tap(100, 100);
    const sound = (state) => page.waitForFunction((s) => Object.values(AL.contexts).every((c) => c.audioCtx.state === s),
                                                  state, {timeout: 5000});
    await sound('running');
    const gameSeconds = (line) => Number(line.split(' ')[0]);

    await page.setViewportSize({width: 390, height: 844});
    const paused = await lineSaid(page, said, /info the game waits while the phone is held upright$/);
    await sound('suspended');
    const drawsThen = await page.evaluate(() => window.draws);
    await page.waitForTimeout(2000);
    assert.equal(await page.evaluate(() => window.draws), drawsThen, 'it draws under the picture');
    await page.screenshot({path: join(shotDir, 'turn-the-phone-390x844@3.png')});

    await page.setViewportSize({width: 844, height: 390});
    const resumed = await lineSaid(page, said, /info the phone is sideways again; the game goes on$/);
    await sound('running');
    assert.ok(gameSeconds(resumed) - gameSeconds(paused) < 0.2, `the game stepped on: ${paused} / ${resumed}`);
    await page.waitForTimeout(300);
    assert.ok(await page.evaluate(() => window.draws) > drawsThen, 'it draws again');
    assert.deepEqual(said.errors, []);
    await context.close();
  });

  test('a desktop window shows the game at its size', async () => {
    const context = await web.browser.newContext({viewport: {width: 1280, height: 720}});
    const {page, said} = await openPage(context);
    await page.goto(web.server.url + '?scene=Demo&seed=3');
    await firstFrame(page);
    await page.waitForTimeout(1500);
    assert.deepEqual(await page.evaluate(() => [document.getElementById('canvas').width,
                                                document.getElementById('canvas').height]), [1280, 720]);
    await page.screenshot({path: join(shotDir, 'desktop-1280x720.png')});
    assert.deepEqual(said.errors, []);
    await context.close();
  });
});
