// The built-in player in the page: it plays the whole road through the page's own input path,
// cooking dish 4 (which it first unlocks with the rewarded video) and finishing the round;
// the unlock and the plate's photo are then still there after a reload. About 90 s of game
// time, in real time, so it is a file of its own and runs beside the others.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {firstFrame, lineSaid, openPage, sharedBrowserAndServer, shotDir, storedPrefs} from './harness.mjs';

// Small, so that SwiftShader keeps up with 60 frames a second on a slow machine.
const small = {viewport: {width: 640, height: 360}, deviceScaleFactor: 1, hasTouch: true, isMobile: true};

const web = sharedBrowserAndServer();

test('the built-in player cooks dish 4 and finishes a round, and the unlock and its photo stay after a reload', async () => {
  const context = await web.browser.newContext(small);
  const {page, said} = await openPage(context);
  await page.goto(web.server.url + '?autoplay=1&dish=4&rounds=1&seed=7');
  await lineSaid(page, said, /info autoplay: Making, stage 1/, 60000);
  await page.waitForTimeout(20000);
  await page.screenshot({path: join(shotDir, 'autoplay-cooking-640x360.png')});
  await page.waitForFunction(() => document.body.classList.contains('goodbye'), null, {timeout: 240000, polling: 500});
  assert.equal(await page.evaluate(() => document.body.dataset.exitCode), '0', said.lines.slice(-15).join('\n'));
  await lineSaid(page, said, /Rewarded ad full screen content closed/, 0);
  await lineSaid(page, said, /info making done$/, 0);
  await lineSaid(page, said, /info autoplay: 1 round played, back at the main menu$/, 0);
  assert.deepEqual(said.errors, []);
  assert.match(await storedPrefs(page), /"PrivacyPanelShownOnce" 1/);

  // After a reload the player goes straight from the selection to cooking dish 4: had the
  // unlock been lost, it would first sit through the video offer.
  said.lines.length = 0;
  await page.goto(web.server.url + '?scene=Selection&dish=4&autoplay=1&seed=7');
  await firstFrame(page);
  await lineSaid(page, said, /info autoplay: LoadingScene, its start/, 20000);
  await page.screenshot({path: join(shotDir, 'loading-after-selection-640x360.png')});
  assert.ok(!said.lines.some((l) => /Rewarded ad full screen content closed/.test(l)), said.lines.join('\n'));
  assert.match(await storedPrefs(page), /"videoAdPanel" 1/);
  assert.deepEqual(said.errors, []);

  // The round's plate hangs on the fridge on the next visit.
  await page.goto(web.server.url + '?scene=Fridge&seed=7');
  await lineSaid(page, said, /info photos on the fridge: 1$/, 20000);
  await page.screenshot({path: join(shotDir, 'fridge-after-the-round-640x360.png')});
  await context.close();
});
