// A phone takes the page's WebGL context when the child switches apps, the screen locks or the
// GPU resets. Here WEBGL_lose_context takes it and gives it back mid-scene: the page must come
// back by itself, drawing the same scene where it was, with no error and no GL call on the lost
// context.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {decodePng} from './png.mjs';
import {firstFrame, lineSaid, openPage, screenOf, sharedBrowserAndServer, shotDir} from './harness.mjs';

// Small, so that SwiftShader keeps up beside the other test files.
const small = {viewport: {width: 640, height: 360}, deviceScaleFactor: 1, hasTouch: true, isMobile: true};

const web = sharedBrowserAndServer();

// What a screenshot shows, in a few figures: the share of pixels that are not near black, and
// the mean difference per channel from another screenshot of the same size.
function lit(png) {
  const image = decodePng(png);
  let bright = 0, total = 0;
  for (let y = 0; y < image.height; y += 4)
    for (let x = 0; x < image.width; x += 4, ++total) {
      const [r, g, b] = image.pixel(x, y);
      if (r + g + b > 60) ++bright;
    }
  return bright / total;
}

function difference(a, b) {
  const one = decodePng(a), other = decodePng(b);
  let sum = 0, count = 0;
  for (let y = 0; y < one.height; y += 4)
    for (let x = 0; x < one.width; x += 4, count += 3) {
      const p = one.pixel(x, y), q = other.pixel(x, y);
      sum += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
    }
  return sum / count;
}

const gameSeconds = (line) => Number(line.split(' ')[0]);

// The first magnet of the fridge, where the newest plate's photo hangs.
const magnet = screenOf(small.viewport, -3.975, 1.85);

const cases = [
  {name: 'the main menu', shot: 'context-back-menu',
   open: async (page) => {
     await page.goto(web.server.url + '?seed=5');
     await firstFrame(page);
   }},
  // Lost after the salt, given back before the cheese: the station goes on from there.
  {name: 'the cooking station, mid-way', shot: 'context-back-station', then: /info mixing done$/,
   open: async (page, said) => {
     await page.goto(web.server.url + '?scene=Making&dish=2&autoplay=1&seed=7');
     await lineSaid(page, said, /info salt bottle$/, 60000);
   }},
  // A photo's texture is the game's own, made from the photo store rather than the atlas.
  {name: "the fridge with a plate's photo", shot: 'context-back-fridge', spot: magnet,
   open: async (page, said) => {
     await page.goto(web.server.url + '?scene=Decor&dish=1&autoplay=1&seed=7');
     await lineSaid(page, said, /info plate photo plate-000001 kept for the fridge$/, 60000);
     await page.waitForFunction(() => document.body.classList.contains('goodbye'), null, {timeout: 60000});
     await page.goto(web.server.url + '?scene=Fridge&seed=7');
     await lineSaid(page, said, /info photos on the fridge: 1$/);
   }},
];

describe('a lost WebGL context', () => {
  for (const {name, shot, open, then, spot} of cases) {
    test(`comes back by itself on ${name}, drawing the same scene with no error`, async () => {
      const context = await web.browser.newContext(small);
      const {page, said} = await openPage(context);
      await open(page, said);
      await page.waitForTimeout(1500);
      const before = await page.screenshot({path: join(shotDir, `${shot}-before.png`)});

      await page.evaluate(() => {
        // Every WebGL2 call the page makes while the context is gone, by name.
        window.callsWhileLost = [];
        const calls = WebGL2RenderingContext.prototype;
        for (const name of Object.getOwnPropertyNames(calls)) {
          const call = Object.getOwnPropertyDescriptor(calls, name).value;
          if (typeof call !== 'function' || name === 'isContextLost' || name === 'constructor') continue;
          calls[name] = function(...args) {
            if (this.isContextLost()) window.callsWhileLost.push(name);
            return call.apply(this, args);
          };
        }
        const gl = document.getElementById('canvas').getContext('webgl2');
        window.loseContext = gl.getExtension('WEBGL_lose_context');
        window.loseContext.loseContext();
      });
      const lost = await lineSaid(page, said, /info the page lost its GPU context/);
      // Frames keep coming while the context is gone.
      await page.waitForTimeout(1000);
      await page.evaluate(() => window.loseContext.restoreContext());
      const back = await lineSaid(page, said, /info the page's GPU context is back; /);
      assert.deepEqual(await page.evaluate(() => [...new Set(window.callsWhileLost)]), [],
                       'GL calls on the lost context');
      await page.waitForTimeout(1500);
      const shown = await page.screenshot({path: join(shotDir, `${shot}-after.png`)});

      assert.equal(gameSeconds(back), gameSeconds(lost), 'the game waits while it cannot be seen');
      assert.ok(lit(shown) > 0.5, `the page is dark after the context came back (${shot}-after.png)`);
      // The same scene, not white shapes where the art was (a moving tool or a pulsing arrow
      // differs a little).
      const changed = difference(before, shown);
      assert.ok(changed < 20, `the scene looks different after the context came back: ${changed.toFixed(1)}`);
      if (spot) {
        const at = (png) => decodePng(png).pixel(Math.round(spot.x), Math.round(spot.y));
        const [was, is] = [at(before), at(shown)];
        assert.ok(was.every((c, i) => Math.abs(c - is[i]) < 12), `at ${spot.x}, ${spot.y}: ${was} before, ${is} after`);
      }
      if (then) await lineSaid(page, said, then, 60000);
      assert.deepEqual(said.errors, []);
      await context.close();
    });
  }
});
