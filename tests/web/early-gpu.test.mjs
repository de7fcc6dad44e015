// While the game's code downloads, the page makes its WebGL2 context at the canvas's size and
// has the sprite programs compiled and linked: the game then takes them, compiles nothing and
// sizes nothing again. Whatever happens to the GPU before the code is here (no WebGL2 at all, a
// context lost and given back, a context still lost when the code starts) ends as it does later.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {firstFrame, lineSaid, openPage, sharedBrowserAndServer} from './harness.mjs';

const small = {viewport: {width: 640, height: 360}, deviceScaleFactor: 1.5, hasTouch: true, isMobile: true,
               serviceWorkers: 'block'};

const web = sharedBrowserAndServer();

// The game's code held back until `release()`; the GL calls that matter counted by who made
// them: the page before the game took the context, or the game.
async function pageWithCodeHeld(init) {
  const context = await web.browser.newContext(small);
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await context.route((url) => url.pathname.endsWith('.wasm'), async (route) => {
    await held;
    await route.continue();
  });
  await context.addInitScript(() => {
    window.glCalls = {page: {}, game: {}};
    const count = (name) => {
      const who = window.Module && Module.gpuClaimed ? 'game' : 'page';
      window.glCalls[who][name] = (window.glCalls[who][name] || 0) + 1;
    };
    const calls = WebGL2RenderingContext.prototype;
    for (const name of ['compileShader', 'linkProgram', 'getError', 'drawElements']) {
      const call = calls[name];
      calls[name] = function (...args) { count(name); return call.apply(this, args); };
    }
    // A canvas given a size makes its drawing buffer again.
    for (const side of ['width', 'height']) {
      const property = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, side);
      Object.defineProperty(HTMLCanvasElement.prototype, side, {
        get: property.get,
        set(value) { count(`canvas ${side}`); property.set.call(this, value); },
      });
    }
  });
  if (init) await context.addInitScript(init);
  const {page, said} = await openPage(context);
  await page.goto(web.server.url + '?seed=2');
  return {context, page, said, release};
}

const programsLinked = (page) => page.waitForFunction(() => {
  const prepared = window.Module && Module.preparedGpu;
  return prepared && prepared.programs.length === 3 &&
         prepared.programs.every((p) => prepared.gl.getProgramParameter(p.program, prepared.gl.LINK_STATUS));
}, null, {timeout: 30000});

const loseContext = (page) => page.evaluate(() => {
  window.loser = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
  window.loser.loseContext();
});
const restoreContext = (page) => page.evaluate(() => window.loser.restoreContext());

describe('the GPU made ready while the code downloads', () => {
  test('has the three programs linked before the code; the game compiles none and sizes no canvas', async () => {
    const {context, page, said, release} = await pageWithCodeHeld();
    await programsLinked(page);
    assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [960, 540]);
    release();
    await firstFrame(page);
    const {calls, taken} = await page.evaluate(() => ({calls: window.glCalls,
                                                       taken: Module.preparedGpu.programs.map((p) => p.taken)}));
    assert.deepEqual(taken, [true, true, true]);
    assert.deepEqual(calls.page, {'canvas width': 1, 'canvas height': 1, compileShader: 6, linkProgram: 3});
    assert.equal(calls.game.compileShader, undefined, JSON.stringify(calls.game));
    assert.equal(calls.game['canvas width'], undefined, JSON.stringify(calls.game));
    assert.equal(calls.game.getError, undefined, 'the start asks the GPU for no errors');
    assert.deepEqual(said.errors, []);
    await context.close();
  });

  const troubles = [
    {name: 'no WebGL2 in the browser: the game says so and ends on its goodbye picture',
     init: () => {
       const getContext = HTMLCanvasElement.prototype.getContext;
       HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
         return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
       };
     },
     before: async () => {},
     after: async (page, said) => {
       await lineSaid(page, said, /the game cannot draw in this page: this browser gives the page no WebGL2 context/);
       await page.waitForFunction(() => document.body.classList.contains('goodbye'));
       assert.equal(said.errors.filter((e) => !/no WebGL2 context/.test(e)).length, 0, said.errors.join('\n'));
     }},
    {name: 'lost and given back before the code: the game starts on it with programs of its own',
     before: async (page) => {
       await programsLinked(page);
       await loseContext(page);
       await restoreContext(page);
       await page.waitForFunction(() => !Module.preparedGpu.gl.isContextLost());
     },
     after: async (page, said) => {
       await firstFrame(page);
       const calls = await page.evaluate(() => window.glCalls.game);
       assert.equal(calls.compileShader, 6, JSON.stringify(calls));
       assert.deepEqual(said.errors, []);
     }},
    {name: 'still lost when the code starts: the game waits, and draws once it is back',
     before: async (page) => {
       await programsLinked(page);
       await loseContext(page);
     },
     after: async (page, said) => {
       await lineSaid(page, said, /the page lost its GPU context; the game waits until the browser gives it back$/);
       await page.waitForTimeout(500);
       assert.equal(await page.evaluate(() => window.glCalls.game.drawElements), undefined, 'drawn while lost');
       await restoreContext(page);
       await lineSaid(page, said, /the page's GPU context is back; the renderer made its shaders, buffers and textures again$/);
       await page.waitForFunction(() => window.glCalls.game.drawElements > 0);
       assert.deepEqual(said.errors, []);
     }},
  ];
  for (const {name, init, before, after} of troubles) {
    test(name, async () => {
      const {context, page, said, release} = await pageWithCodeHeld(init);
      await before(page);
      release();
      await after(page, said);
      await context.close();
    });
  }
});
