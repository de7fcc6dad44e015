// A first visit's first frame needs the first pack only: the code, the menu's own pages (the
// privacy panel it shows over the menu is packed there) and the font. With every other
// download held back until it is drawn, the first frame comes all the same.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {firstFrame, openPage, pageDir, sharedBrowserAndServer} from './harness.mjs';

const web = sharedBrowserAndServer();
const delivery = JSON.parse(readFileSync(join(pageDir, 'delivery.json'), 'utf8'));

test('the first frame of a first visit comes with everything but the first pack held back', async () => {
  const context = await web.browser.newContext({viewport: {width: 915, height: 412}, serviceWorkers: 'block'});
  const {page, said} = await openPage(context);
  // The backdrop's SVG is both tiers' (one download), in the first pack.
  const first = new Set(delivery.first.map((f) => f.url));
  const later = new Set([...delivery.rest, ...delivery.sounds, ...delivery.sharper].map((f) => f.url).filter((u) => !first.has(u)));
  const held = [];
  await page.route((url) => later.has(url.pathname.slice(1)), (route) => held.push(route));
  await page.goto(web.server.url + '?seed=2');
  await firstFrame(page, 90000);
  for (const route of held) await route.continue().catch(() => {});
  await page.unroute('**/*');
  assert.deepEqual(said.errors, []);
  await context.close();
});

test('the bundle holds the asset folder\'s settings, scenes and words as they read, without their whitespace', async () => {
  const context = await web.browser.newContext({viewport: {width: 640, height: 360}, serviceWorkers: 'block'});
  const {page} = await openPage(context);
  await page.goto(web.server.url + '?seed=2');
  await firstFrame(page, 90000);
  const assets = join(pageDir, '..', 'release', 'assets');
  for (const file of ['settings.json', 'strings/en.json', 'scenes/MainMenu.json', 'scenes/Making.json']) {
    const text = await page.evaluate((path) => new TextDecoder().decode(Module.FS.readFile(path)), `/assets/${file}`);
    assert.deepEqual(JSON.parse(text), JSON.parse(readFileSync(join(assets, file), 'utf8')), file);
    // Whitespace is left only inside strings.
    assert.doesNotMatch(text.replace(/"(\\.|[^"\\])*"/g, '""'), /\s/, file);
  }
  await context.close();
});
