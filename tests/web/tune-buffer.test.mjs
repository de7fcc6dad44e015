// The tune reaches the browser's audio a slice per frame, yet as one buffer: exactly the floats
// Emscripten's OpenAL would have made of the game's 16-bit samples (sample / 32768, channel by
// channel), at the WAV's rate, played by a source that loops it natively (no seam to hear).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {firstFrame, openPage, sharedBrowserAndServer} from './harness.mjs';

const web = sharedBrowserAndServer();

// In the page: the tune's WAV (under the Ogg's name), its AL buffer and the source playing it.
const tuneInAl = () => {
  const bytes = Module.FS.readFile('/assets/sounds/music.ogg');
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const word = (at) => String.fromCharCode(...bytes.subarray(at, at + 4));
  let at = 12, channels = 0, rate = 0, samples = null;
  while (!samples) {
    const size = view.getUint32(at + 4, true);
    if (word(at) === 'fmt ') [channels, rate] = [view.getUint16(at + 10, true), view.getUint32(at + 12, true)];
    if (word(at) === 'data') samples = new Int16Array(Uint8Array.from(bytes.subarray(at + 8, at + 8 + size)).buffer);
    at += 8 + size + (size & 1);
  }
  const frames = samples.length / channels;
  const buffer = Object.values(AL.buffers).find((b) => b && b.audioBuf && b.audioBuf.length === frames);
  if (!buffer) return null;
  let wrong = -1;
  for (let c = 0; c < channels && wrong < 0; ++c) {
    const got = buffer.audioBuf.getChannelData(c);
    for (let i = 0; i < frames; ++i)
      if (got[i] !== Math.fround(samples[i * channels + c] * 0.000030517578125)) {
        wrong = i * channels + c;
        break;
      }
  }
  const source = Object.values(AL.currentCtx.sources).find((s) => s.bufQueue.includes(buffer));
  return {
    channels, rate, frames, wrong,
    kept: [buffer.audioBuf.numberOfChannels, buffer.channels, buffer.frequency, buffer.length, buffer.bytesPerSample],
    looping: source ? [source.looping, source.bufQueue.length, source.audioQueue.map((node) => node.loop && node.buffer === buffer.audioBuf)] : null,
  };
};

test('the tune is one buffer of exactly its samples, at its rate, looped by the browser itself', async () => {
  const context = await web.browser.newContext({viewport: {width: 640, height: 360}});
  const {page, said} = await openPage(context);
  await page.goto(web.server.url + '?seed=3');
  await firstFrame(page);
  await page.waitForFunction(() => Module.FS.analyzePath('/assets/sounds/music.ogg').exists, null, {timeout: 120000});
  await page.mouse.click(398, 286); // the privacy notice's OK: a touch, so sound may play
  await page.waitForFunction(tuneInAl, null, {timeout: 60000, polling: 500});
  const tune = await page.evaluate(tuneInAl);
  assert.ok(tune.frames > 44100, `the tune is ${tune.frames} frames`);
  assert.equal(tune.wrong, -1, `sample ${tune.wrong} is not the game's`);
  assert.deepEqual(tune.kept, [tune.channels, tune.channels, tune.rate, tune.frames, 2]);
  assert.deepEqual(tune.looping, [true, 1, [true]], 'one buffer, looped natively');
  assert.deepEqual(said.errors, []);
  await context.close();
});
