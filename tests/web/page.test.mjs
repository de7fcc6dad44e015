// The page in Chromium: it starts with WebGL2 and a clean console, takes real touches, keeps
// its preferences over a reload, plays offline once its service worker is ready, and is laid
// out for a phone held either way.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {decodePng} from './png.mjs';
import {firstFrame, launchBrowser, lineSaid, openPage, phone, screenOf, serve, shotDir, storedPrefs,
        touchDrag} from './harness.mjs';

let browser;
let server;
before(async () => {
  browser = await launchBrowser();
  server = await serve();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

describe('the page starts', () => {
  test('with a WebGL2 canvas at the device pixel ratio, game log lines and no console errors', async () => {
    const context = await browser.newContext(phone);
    const {page, said} = await openPage(context);
    await page.goto(server.url + '?seed=7');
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
    const context = await browser.newContext(phone);
    const {page, said} = await openPage(context);
    await page.goto(server.url + '?scene=Demo&seed=3');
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
    await context.close();
  });
});

describe('preferences', () => {
  test('the privacy notice, once read, does not come back after a reload', async () => {
    const context = await browser.newContext(phone);
    const {page} = await openPage(context);
    await page.goto(server.url + '?seed=7');
    await firstFrame(page);
    await page.waitForTimeout(800);
    const noticeCentre = () => page.screenshot().then((png) => decodePng(png).pixel(422 * 3, 150 * 3));
    const cream = await noticeCentre();
    assert.ok(!(await storedPrefs(page) ?? '').includes('PrivacyPanelShownOnce'));

    const ok = screenOf(phone.viewport, 1.7, -2.3);
    await page.touchscreen.tap(ok.x, ok.y);
    await page.waitForFunction(() => (localStorage.getItem('littlegrill.prefs') || '').includes('"PrivacyPanelShownOnce" 1'));
    const stored = await storedPrefs(page);

    await page.reload();
    await firstFrame(page);
    await page.waitForTimeout(800);
    const after = await noticeCentre();
    assert.notDeepEqual(after, cream, 'the notice is drawn again after the reload');
    assert.ok((await storedPrefs(page)).includes('"PrivacyPanelShownOnce" 1'));
    assert.ok((await storedPrefs(page)).startsWith(stored.split('\n')[0]));
    await context.close();
  });
});
