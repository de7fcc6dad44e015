// The core of the browser tests, for an engine other than Chromium: the page starts with
// WebGL2 and a clean console, a touch is stored and holds over a reload, the built-in player
// cooks dish 4 through, a second tab waits and takes over, and once its service worker is
// ready the page plays with no server.
// Screenshots at a phone's and a tablet's size land beside the others, named by engine.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {startServer} from '../../scripts/web-server.mjs';
import {engines, recordedPageDir, virtualDisplay, waitInPage} from './engines.mjs';
import {screenOf, shotDir} from './harness.mjs';
import {decodePng} from './png.mjs';

const phone = {width: 915, height: 412};
const tablet = {width: 2048, height: 1536};

export function coreSuite(key) {
  const engine = engines[key];
  const shared = {};
  before(async () => {
    shared.display = await virtualDisplay();
    shared.page = recordedPageDir();
    shared.server = await startServer(shared.page.dir, {host: '127.0.0.1', port: 0});
  });
  after(async () => {
    await shared.server?.close();
    shared.page?.remove();
    shared.display?.close();
  });

  // A fresh browser (and so fresh storage) for each test.
  async function session(viewport = phone) {
    return engine.open(shared.display.display, {...viewport, hasTouch: true});
  }
  const said = (s) => s.evaluate(() => window.said);
  const firstFrame = (s, timeout = 60000) => waitInPage(s, () => document.body.dataset.firstFrame, {timeout, what: 'the first frame'});
  const lineSaid = (s, pattern, timeout = 30000) =>
    waitInPage(s, (source) => window.said.lines.find((l) => new RegExp(source).test(l)),
               {timeout, args: [pattern.source], what: `a console line matching ${pattern}`});
  const shoot = async (s, name) => {
    const png = await s.screenshot();
    writeFileSync(join(shotDir, `${key}-${name}.png`), png);
    return decodePng(png);
  };
  const storedPrefs = (s) => s.evaluate(() => localStorage.getItem('littlegrill.prefs'));

  describe(`the page in ${engine.name}`, () => {
    test('starts with WebGL2 and a clean console; a touch on the privacy notice is stored and holds over a reload', async () => {
      const s = await session();
      try {
        await s.goto(shared.server.url + '?seed=7');
        await firstFrame(s);
        await new Promise((resolve) => setTimeout(resolve, 1000));
        const canvas = await s.evaluate(() => {
          const c = document.getElementById('canvas');
          return {webgl2: c.getContext('webgl2') !== null, width: c.width, height: c.height};
        });
        assert.deepEqual(canvas, {webgl2: true, width: phone.width, height: phone.height});
        let heard = await said(s);
        assert.ok(heard.lines.includes('0.000 info random seed 7'), heard.lines.slice(0, 5).join('\n'));
        assert.deepEqual(heard.errors, []);
        const noticeAt = {x: Math.round(phone.width / 2), y: Math.round(phone.height * 310 / 390)};
        const withNotice = (await shoot(s, 'menu-notice-915x412')).pixel(noticeAt.x, noticeAt.y);

        const ok = screenOf(phone, 2.2, -2.95);
        await s.tap(ok.x, ok.y);
        await waitInPage(s, () => (localStorage.getItem('littlegrill.prefs') || '').includes('"PrivacyPanelShownOnce" 1'),
                         {what: 'the notice stored as read'});
        await s.reload();
        await firstFrame(s);
        await new Promise((resolve) => setTimeout(resolve, 1000));
        assert.notDeepEqual((await shoot(s, 'menu-915x412')).pixel(noticeAt.x, noticeAt.y), withNotice,
                            'the notice is drawn again after the reload');
        assert.match(await storedPrefs(s), /"PrivacyPanelShownOnce" 1/);
        await s.resize({...tablet, hasTouch: true});
        await new Promise((resolve) => setTimeout(resolve, 1500));
        await shoot(s, 'menu-2048x1536');
        heard = await said(s);
        assert.deepEqual(heard.errors, []);
      } finally {
        await s.close();
      }
    });

    test('the built-in player cooks dish 4 through', async () => {
      const s = await session();
      try {
        await s.goto(shared.server.url + '?scene=Making&dish=4&autoplay=1&seed=7');
        await firstFrame(s);
        await new Promise((resolve) => setTimeout(resolve, 15000));
        await shoot(s, 'cooking-915x412');
        await s.resize({...tablet, hasTouch: true});
        await new Promise((resolve) => setTimeout(resolve, 3000));
        await shoot(s, 'cooking-2048x1536');
        await s.resize({...phone, hasTouch: true});
        await waitInPage(s, () => document.body.classList.contains('goodbye'), {timeout: 540000, quiet: 60000, what: 'the goodbye picture'});
        const heard = await said(s);
        assert.equal(await s.evaluate(() => document.body.dataset.exitCode), '0', heard.lines.slice(-15).join('\n'));
        assert.ok(heard.lines.some((l) => / info autoplay: the dish is cooked and plated$/.test(l)),
                  heard.lines.slice(-15).join('\n'));
        assert.deepEqual(heard.errors, []);
      } finally {
        await s.close();
      }
    });

    test('a second tab waits with its picture, and its play button moves the game there', async () => {
      const s = await session();
      try {
        await s.goto(shared.server.url + '?seed=7');
        await firstFrame(s);
        const other = await s.another({...phone, hasTouch: true});
        await other.goto(shared.server.url + '?seed=8');
        await waitInPage(other, () => document.body.classList.contains('elsewhere'), {what: 'the picture of the game elsewhere'});
        await shoot(other, 'elsewhere-915x412');
        await other.tap(phone.width / 2, phone.height / 2);
        await firstFrame(other, 20000);
        await lineSaid(s, /^another tab plays the game now; this one has stopped$/);
        assert.equal(await s.evaluate(() => document.body.classList.contains('elsewhere')), true);
        assert.deepEqual((await said(other)).errors, []);
        assert.deepEqual((await said(s)).errors, []);
      } finally {
        await s.close();
      }
    });

    test('once the service worker is ready it starts and plays with no server at all', async () => {
      const ownServer = await startServer(shared.page.dir, {host: '127.0.0.1', port: 0});
      const s = await session();
      try {
        await s.goto(ownServer.url + '?scene=Demo&seed=3');
        await firstFrame(s);
        await waitInPage(s, async () => {
          await navigator.serviceWorker.ready;
          // The worker has everything once the page's downloads are through and it kept them.
          return document.body.dataset.kept !== undefined && navigator.serviceWorker.controller !== null &&
                 (await caches.keys()).some((name) => name.startsWith('littlegrill-'));
        }, {timeout: 60000, what: 'the service worker in control, keeping the whole game'});
        await ownServer.close();
        await s.reload();
        await firstFrame(s);
        await new Promise((resolve) => setTimeout(resolve, 2500));
        const button = screenOf(phone, 0, -3.9);
        await s.tap(button.x, button.y);
        await lineSaid(s, /info demo: celebration 1$/);
        assert.deepEqual((await said(s)).errors, []);
      } finally {
        await s.close();
        await ownServer.close().catch(() => {});
      }
    });
  });
}
