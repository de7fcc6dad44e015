// Two tabs of the game in one browser: one plays, the other shows the picture of the game
// playing elsewhere and offers to play there; whatever either saved is still there for the
// other (the preferences, and the photos numbered on from those already kept).
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {decodePng} from './png.mjs';
import {firstFrame, lineSaid, openPage, phone, screenOf, sharedBrowserAndServer, shotDir, storedPrefs} from './harness.mjs';

const small = {viewport: {width: 640, height: 360}, deviceScaleFactor: 1, hasTouch: true, isMobile: true};

const web = sharedBrowserAndServer();

const showsElsewhere = (page) => page.waitForFunction(() => document.body.classList.contains('elsewhere'), null,
                                                      {timeout: 20000});
const tapMiddle = (page, viewport) => page.touchscreen.tap(viewport.width / 2, viewport.height / 2);

// Pages on plain http from another machine are no secure context: no Web Locks there.
function withoutWebLocks() {
  Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined, configurable: true});
}

describe('two tabs', () => {
  const ways = [{how: 'with Web Locks'}, {how: 'asking each other, without Web Locks', initScript: withoutWebLocks}];
  for (const {how, initScript} of ways) {
    test(`${how}: the second waits with its picture; its play button takes over, and each starts with what the other saved`, async () => {
      const context = await web.browser.newContext(phone);
      if (initScript) await context.addInitScript(initScript);
      const first = await openPage(context);
      await first.page.goto(web.server.url + '?seed=7');
      await firstFrame(first.page);
      assert.equal(await first.page.evaluate(() => Boolean(navigator.locks)), !initScript);
      await first.page.waitForTimeout(800);
      const noticeCentre = (page) => page.screenshot().then((png) => decodePng(png).pixel(422 * 3, 310 * 3));
      const withNotice = await noticeCentre(first.page);

      const second = await openPage(context);
      await second.page.goto(web.server.url + '?seed=8');
      await showsElsewhere(second.page);
      assert.ok(await second.page.isVisible('#elsewhere svg'));
      await second.page.screenshot({path: join(shotDir, 'elsewhere-844x390@3.png')});
      assert.ok(!second.said.lines.some((l) => /random seed/.test(l)), 'the second tab started a game');

      // The first tab plays on and saves; then the second takes over.
      const ok = screenOf(phone.viewport, 2.2, -2.95);
      await first.page.touchscreen.tap(ok.x, ok.y);
      await first.page.waitForFunction(() => (localStorage.getItem('littlegrill.prefs') || '').includes('"PrivacyPanelShownOnce" 1'));
      await tapMiddle(second.page, phone.viewport);
      await lineSaid(first.page, first.said, /^another tab plays the game now; this one has stopped$/);
      await showsElsewhere(first.page);
      await firstFrame(second.page);
      await lineSaid(second.page, second.said, /info random seed 8$/);
      await second.page.waitForTimeout(800);
      assert.notDeepEqual(await noticeCentre(second.page), withNotice, 'the privacy notice, read in the first tab, came back');
      assert.match(await storedPrefs(second.page), /"PrivacyPanelShownOnce" 1/);

      // And back: the first tab starts again at the main menu; the second stops.
      first.said.lines.length = 0;
      await tapMiddle(first.page, phone.viewport);
      await lineSaid(second.page, second.said, /^another tab plays the game now; this one has stopped$/);
      await firstFrame(first.page);
      await lineSaid(first.page, first.said, /info random seed \d+$/);
      assert.equal(new URL(first.page.url()).search, '');
      assert.equal(await first.page.evaluate(() => document.body.classList.contains('elsewhere')), false);
      assert.deepEqual(first.said.errors, []);
      assert.deepEqual(second.said.errors, []);
      await context.close();
    });
  }

  test('a playing tab that does not answer has the game taken from it, and stops', async () => {
    const context = await web.browser.newContext(phone);
    const first = await openPage(context);
    // As deaf as a tab frozen in the background: it hears nothing on the channel.
    await first.page.addInitScript(() => {
      window.BroadcastChannel = class { postMessage() {} close() {} };
    });
    await first.page.goto(web.server.url + '?seed=7');
    await firstFrame(first.page);
    const second = await openPage(context);
    await second.page.goto(web.server.url + '?seed=8');
    await showsElsewhere(second.page);
    await tapMiddle(second.page, phone.viewport);
    await firstFrame(second.page, 20000);
    await lineSaid(first.page, first.said, /^another tab plays the game now; this one has stopped$/, 5000);
    await showsElsewhere(first.page);
    assert.deepEqual(first.said.errors, []);
    assert.deepEqual(second.said.errors, []);
    await context.close();
  });

  test("a plate decorated in each tab gets a photo of its own", async () => {
    const context = await web.browser.newContext(small);
    const first = await openPage(context);
    await first.page.goto(web.server.url + '?scene=Decor&dish=1&autoplay=1&seed=7');
    await firstFrame(first.page);
    const second = await openPage(context);
    await second.page.goto(web.server.url + '?scene=Decor&dish=2&autoplay=1&seed=8');
    await showsElsewhere(second.page);

    await lineSaid(first.page, first.said, /info plate photo plate-000001 kept for the fridge$/, 60000);
    await first.page.waitForFunction(() => document.body.classList.contains('goodbye'), null, {timeout: 60000});
    await tapMiddle(second.page, small.viewport);
    await lineSaid(second.page, second.said, /info plate photo plate-000002 kept for the fridge$/, 60000);
    await second.page.waitForFunction(() => document.body.classList.contains('goodbye'), null, {timeout: 60000});
    const keys = await second.page.evaluate(() => new Promise((resolve, reject) => {
      const request = indexedDB.open('littlegrill', 1);
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const all = request.result.transaction('plates').objectStore('plates').getAllKeys();
        all.onsuccess = () => resolve(all.result);
      };
    }));
    assert.deepEqual(keys, ['plate-000001.png', 'plate-000002.png']);
    assert.deepEqual(first.said.errors, []);
    assert.deepEqual(second.said.errors, []);
    await context.close();
  });
});
