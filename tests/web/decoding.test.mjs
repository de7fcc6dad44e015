// After the first frame the page decodes its pictures in a worker: Chromium finishes a picture
// decoded on the main thread with a task of its own there, which for a large page of art is a
// long one. Where no worker can decode, the main thread does, and the road goes on the same.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {firstFrame, lineSaid, openPage, sharedBrowserAndServer} from './harness.mjs';

const small = {viewport: {width: 640, height: 360}, deviceScaleFactor: 1, hasTouch: true, isMobile: true};

const web = sharedBrowserAndServer();

// Counts the main thread's decodes of downloaded pictures (a Blob) from the first frame on.
const countMainDecodes = () => {
  window.mainDecodes = 0;
  const decode = window.createImageBitmap;
  window.createImageBitmap = function (source, ...rest) {
    if (document.body.dataset.firstFrame && source instanceof Blob) ++window.mainDecodes;
    return decode.call(this, source, ...rest);
  };
};

// Workers that cannot decode, each its own way.
const workers = {
  'none at all': () => { delete window.Worker; },
  'one that fails as it starts': () => {
    const RealWorker = window.Worker;
    window.Worker = function () {
      return new RealWorker(URL.createObjectURL(new Blob(['throw new Error("no workers here")'], {type: 'text/javascript'})));
    };
  },
  'one that cannot decode': () => {
    const RealWorker = window.Worker;
    const refuse = 'onmessage = (e) => postMessage({id: e.data.id, error: "no decoder here"});';
    window.Worker = function () {
      return new RealWorker(URL.createObjectURL(new Blob([refuse], {type: 'text/javascript'})));
    };
  },
};

// The road from the menu to the selection (its art is decoded under the loading screen, which
// waits for it): the main thread's decodes after the first frame.
async function walkToSelection(breakWorkers) {
  const context = await web.browser.newContext(small);
  await context.addInitScript(countMainDecodes);
  if (breakWorkers) await context.addInitScript(breakWorkers);
  const {page, said} = await openPage(context);
  try {
    await page.goto(web.server.url + '?autoplay=1&dish=1&seed=7');
    await firstFrame(page);
    await lineSaid(page, said, /info autoplay: Selection/, 60000);
    return {mainDecodes: await page.evaluate(() => window.mainDecodes), errors: said.errors};
  } finally {
    await context.close();
  }
}

describe('decoding the art after the first frame', () => {
  test('leaves the main thread to a worker', async () => {
    const {mainDecodes, errors} = await walkToSelection(null);
    assert.equal(mainDecodes, 0);
    assert.deepEqual(errors, []);
  });

  for (const [name, breakWorkers] of Object.entries(workers))
    test(`falls back to the main thread with a worker ${name}`, async () => {
      const {mainDecodes, errors} = await walkToSelection(breakWorkers);
      assert.ok(mainDecodes > 0, 'the pictures were decoded on the main thread');
      assert.deepEqual(errors, []);
    });
});
