// One switch in the page: a child who plays with a single key cooks a dish, pressing Space
// (or Enter) only when the highlight is on the right thing, and tapping it again and again to
// rub and grate; and again with the whole screen as the switch, by taps on the middle of the
// screen. The page's own key or touch events are the only input. About 75 s of game time each.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {lineSaid, openPage, sharedBrowserAndServer, shotDir} from './harness.mjs';

const small = {viewport: {width: 640, height: 360}, deviceScaleFactor: 1};

const web = sharedBrowserAndServer();

const highlight = /switch: the highlight is on "([^"]*)" \(([a-z ]+)\)/;
const stationButtons = new Set(['saucecover', 'next button']);

// Take, drop and rub whatever the station offers; of its buttons only the stage's own.
function isRight(name, kind) {
  if (kind === 'take' || kind === 'drop' || kind === 'rub') return true;
  return kind === 'press' && stationButtons.has(name);
}

// Cooks dish 1 pressing the switch by `press` when the highlight is on the right thing; the
// screenshots are named after `way`.
async function cookByOneSwitch(page, said, way, press) {
  let seen = 0;
  let presses = 0;
  let shots = 0;
  const deadline = Date.now() + 240000;
  while (!said.lines.some((l) => /info dish is ready for decoration$/.test(l))) {
    assert.ok(Date.now() < deadline, said.lines.slice(-20).join('\n'));
    const lines = said.lines.slice(seen);
    seen += lines.length;
    const last = lines.map((l) => l.match(highlight)).filter(Boolean).pop();
    if (!last) {
      await page.waitForTimeout(50);
      continue;
    }
    const [, name, kind] = last;
    if (!isRight(name, kind)) continue;
    if (shots < 3 && kind !== 'press') {
      await page.screenshot({path: join(shotDir, `switch-${way}-${kind}-${shots++}-640x360.png`)});
    }
    if (kind !== 'rub') {
      await press(presses++);
      continue;
    }
    // Rubbing and grating: a tap after a tap until the highlight moves on.
    while (!said.lines.slice(seen).some((l) => highlight.test(l))) {
      assert.ok(Date.now() < deadline, said.lines.slice(-20).join('\n'));
      await press(presses++);
      await page.waitForTimeout(120);
    }
  }
  await lineSaid(page, said, /info making done$/, 0);
  assert.ok(presses > 20, `only ${presses} presses`);
  assert.ok(!said.lines.some((l) => /autoplay/.test(l)), 'no built-in player took part');
  assert.deepEqual(said.errors, []);
}

test('a dish is cooked by one key alone, pressed when the highlight is on the right thing', async () => {
  const context = await web.browser.newContext(small);
  const {page, said} = await openPage(context);
  await page.goto(web.server.url + '?scene=Making&dish=1&switch=1&seed=3');
  await cookByOneSwitch(page, said, 'key', (n) => page.keyboard.press(n % 2 ? 'Enter' : 'Space'));
  await context.close();
});

test('with the whole screen as the switch, a dish is cooked by taps on the middle of the screen', async () => {
  const context = await web.browser.newContext({...small, hasTouch: true, isMobile: true});
  // A grown-up made the whole screen the switch in the play settings.
  await context.addInitScript(() => localStorage.setItem('littlegrill.prefs', 'lgprefs 1\n"SwitchByScreen" 1\n'));
  const {page, said} = await openPage(context);
  await page.goto(web.server.url + '?scene=Making&dish=1&switch=1&seed=3');
  const {width, height} = small.viewport;
  await cookByOneSwitch(page, said, 'screen', () => page.touchscreen.tap(width / 2, height * 0.7));
  await context.close();
});
