// The calm screen follows the browser: where it reports reduced motion (Chromium's emulated
// prefers-reduced-motion) the game starts calm by itself, without it the game moves as usual,
// and neither writes the choice into the stored preferences.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {firstFrame, openPage, sharedBrowserAndServer, storedPrefs} from './harness.mjs';

const small = {viewport: {width: 640, height: 360}, deviceScaleFactor: 1};

const web = sharedBrowserAndServer();

for (const reducedMotion of ['reduce', 'no-preference']) {
  test(`with prefers-reduced-motion: ${reducedMotion} the calm screen is ${reducedMotion === 'reduce' ? 'on' : 'off'}`,
      async () => {
        const context = await web.browser.newContext({...small, reducedMotion});
        const {page, said} = await openPage(context);
        await page.goto(web.server.url + '?seed=5');
        await firstFrame(page);
        assert.equal(await page.evaluate(() => matchMedia('(prefers-reduced-motion: reduce)').matches),
            reducedMotion === 'reduce');
        // The first scene says so as it starts, before its first frame; a moment for the console.
        await page.waitForTimeout(1000);
        const calm = said.lines.filter((l) => /info calm screen: on$/.test(l));
        assert.equal(calm.length, reducedMotion === 'reduce' ? 1 : 0, said.lines.slice(0, 30).join('\n'));
        assert.doesNotMatch(await storedPrefs(page) ?? '', /CalmScreen/);
        assert.deepEqual(said.errors, []);
        await context.close();
      });
}
