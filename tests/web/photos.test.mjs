// The plates' photos in the page: kept in IndexedDB, so the fridge still shows them after a
// reload, also when it opens before they have been read; a browser that will not keep them
// costs one error line and the round plays on. The built-in player decorates one plate from
// the decoration scene (about 7 s of game time).
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {decodePng} from './png.mjs';
import {firstFrame, lineSaid, openPage, screenOf, sharedBrowserAndServer, shotDir} from './harness.mjs';

// Small, so that SwiftShader keeps up with the decoration's drags.
const small = {viewport: {width: 640, height: 360}, deviceScaleFactor: 1, hasTouch: true, isMobile: true};
const decorateOnePlate = '?scene=Decor&dish=1&autoplay=1&seed=7';

const web = sharedBrowserAndServer();

async function playedThrough(page, said) {
  await page.waitForFunction(() => document.body.classList.contains('goodbye'), null, {timeout: 60000, polling: 200});
  assert.equal(await page.evaluate(() => document.body.dataset.exitCode), '0', said.lines.slice(-15).join('\n'));
}

// What the page's database holds: each key with its first bytes.
function keptPhotos(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('littlegrill', 1);
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const kept = {};
      const cursor = request.result.transaction('plates').objectStore('plates').openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) {
          request.result.close();
          resolve(kept);
          return;
        }
        kept[at.key] = Array.from(at.value.slice(0, 4));
        at.continue();
      };
    };
  }));
}

// Holds back the page's answer from IndexedDB until window.letPhotosIn() is called.
function holdBackThePhotos() {
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function(...args) {
    const request = open.apply(this, args);
    let handler = null;
    let arrived = false;
    let let_in = false;
    const deliver = () => {
      if (arrived && let_in && handler) handler.call(request, new Event('success'));
    };
    Object.defineProperty(request, 'onsuccess', {set: (h) => { handler = h; }, get: () => handler});
    request.addEventListener('success', () => { arrived = true; deliver(); });
    window.letPhotosIn = () => { let_in = true; deliver(); };
    return request;
  };
}

describe('the fridge in the page', () => {
  test("shows a plate's photo after a reload, once the photos have arrived", async () => {
    const context = await web.browser.newContext(small);
    const {page, said} = await openPage(context);
    await page.goto(web.server.url + decorateOnePlate);
    await lineSaid(page, said, /info plate photo plate-000001 kept for the fridge$/, 60000);
    await playedThrough(page, said);
    assert.deepEqual(await keptPhotos(page), {'plate-000001.png': [0x89, 0x50, 0x4e, 0x47]});

    await page.addInitScript(holdBackThePhotos);
    said.lines.length = 0;
    await page.goto(web.server.url + '?scene=Fridge&seed=7');
    await firstFrame(page);
    await lineSaid(page, said, /info photos on the fridge: 0$/);
    await page.waitForTimeout(1000);
    const magnet = screenOf(small.viewport, -3.975, 1.85);
    const magnetPixel = () => page.screenshot().then((png) => decodePng(png).pixel(Math.round(magnet.x), Math.round(magnet.y)));
    const empty = await magnetPixel();
    await page.evaluate(() => window.letPhotosIn());
    await lineSaid(page, said, /info photos on the fridge: 1$/);
    await page.waitForTimeout(500);
    await page.screenshot({path: join(shotDir, 'fridge-after-reload-640x360.png')});
    assert.notDeepEqual(await magnetPixel(), empty, 'the photo hangs on the first magnet');
    assert.ok(!said.lines.some((l) => / error /.test(l)), said.lines.join('\n'));
    assert.deepEqual(said.errors, []);
    await context.close();
  });
});

describe('a browser that will not keep the photos', () => {
  const cases = [
    {name: 'cannot open the store',
     refuse: () => {
       IDBFactory.prototype.open = () => { throw new DOMException('the operation is insecure', 'SecurityError'); };
     },
     line: "error the page's photo store cannot be opened: SecurityError: the operation is insecure; " +
           "the plates' photos last for this visit only"},
    {name: 'refuses to write the photo',
     refuse: () => {
       IDBObjectStore.prototype.put = () => { throw new DOMException('the quota has been exceeded', 'QuotaExceededError'); };
     },
     line: "error the page's photo store refused plate-000001.png: QuotaExceededError: the quota has been exceeded; " +
           'it lasts for this visit only'},
    // A full disk shows only when the transaction ends: it is undone after the write was asked for.
    {name: 'undoes the write afterwards',
     refuse: () => {
       const put = IDBObjectStore.prototype.put;
       IDBObjectStore.prototype.put = function(...args) {
         const request = put.apply(this, args);
         this.transaction.abort();
         return request;
       };
     },
     line: "error the page's photo store refused plate-000001.png: the browser undid the change; " +
           'it lasts for this visit only'},
  ];
  for (const {name, refuse, line} of cases) {
    test(`${name}: one error line, and the round plays on`, async () => {
      const context = await web.browser.newContext(small);
      await context.addInitScript(refuse);
      const {page, said} = await openPage(context);
      await page.goto(web.server.url + decorateOnePlate);
      await lineSaid(page, said, /info plate photo plate-000001 kept for the fridge$/, 60000);
      await playedThrough(page, said);
      const errors = said.lines.filter((l) => / error /.test(l)).map((l) => l.replace(/^[0-9.]+ /, ''));
      assert.deepEqual(errors, [line]);
      assert.match(await page.evaluate(() => localStorage.getItem('littlegrill.prefs')) ?? '', /^lgprefs/,
                   'the preferences are kept all the same');
      assert.deepEqual(said.errors, []);
      await context.close();
    });
  }
});
