// A question the page asks WebGL that only the GPU can answer (is this texture there, was there
// an error) waits until the GPU has drawn every frame it was given: on a phone's slow GPU a whole
// frame or more. The art filling its textures band by band under the loading screen asks none,
// or the frames of the wait are that long.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {firstFrame, lineSaid, openPage, sharedBrowserAndServer} from './harness.mjs';

const small = {viewport: {width: 640, height: 360}, deviceScaleFactor: 1, hasTouch: true, isMobile: true};

const web = sharedBrowserAndServer();

// Counts the calls by name from the moment it is asked.
const countGlCalls = (names) => {
  window.glCalls = Object.fromEntries(names.map((name) => [name, 0]));
  const calls = WebGL2RenderingContext.prototype;
  for (const name of names) {
    const call = calls[name];
    calls[name] = function(...args) {
      ++window.glCalls[name];
      return call.apply(this, args);
    };
  }
};

describe('filling the art textures', () => {
  test('asks the GPU nothing, from the menu to the station', async () => {
    const context = await web.browser.newContext(small);
    const {page, said} = await openPage(context);
    await page.goto(web.server.url + '?autoplay=1&dish=1&seed=7');
    await firstFrame(page);
    await page.evaluate(countGlCalls, ['isTexture', 'getError', 'texStorage2D', 'texImage2D', 'texSubImage2D']);
    await lineSaid(page, said, /info autoplay: Making, stage 1/, 120000);
    const calls = await page.evaluate(() => window.glCalls);
    assert.ok(calls.texSubImage2D > calls.texStorage2D, `the art went up whole, not in bands: ${JSON.stringify(calls)}`);
    assert.equal(calls.isTexture, 0, JSON.stringify(calls));
    // The game's own textures (a photo, a font) are made whole and checked once each.
    assert.ok(calls.getError <= calls.texImage2D, JSON.stringify(calls));
    assert.deepEqual(said.errors, []);
    await context.close();
  });
});
