// The page in the other engines families use: Firefox ESR through puppeteer-core over
// WebDriver BiDi, and WebKitGTK (the engine of every iPhone and iPad browser) through
// selenium-webdriver and Debian's WebKitWebDriver. Both are Debian's own browsers, shown on
// a virtual display of our own (Firefox has no WebGL headless on a software GL, WebKitGTK
// needs a display), so the tests need no DISPLAY. Each session answers the same few calls.
import puppeteer from 'puppeteer-core';
import {Builder} from 'selenium-webdriver';
import {Origin, Pointer} from 'selenium-webdriver/lib/input.js';
import {spawn} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {pageDir} from './harness.mjs';

const firefoxBinary = process.env.LG_FIREFOX || '/usr/bin/firefox-esr';
const webkitDriver = process.env.LG_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const miniBrowser = process.env.LG_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
// How long one WebDriver call to WebKitGTK may take on a slow machine.
const driverPatience = 120000;

// Big enough for a tablet-sized window and the browser's own bars.
const screen = '2400x1800x24';

// A display for the browsers: Xvfb on the first free number, which it writes to fd 3.
export async function virtualDisplay() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', screen, '-nolisten', 'tcp'],
                     {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(':' + text.trim());
    });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb exited with ${code} before it had a display`)));
  });
  return {display, close: () => xvfb.kill()};
}

// The built page, with a recorder that keeps what the page says in window.said (WebDriver
// classic cannot read a page's console). Served from a copy so the build stays as it is.
const recorder = `<script>
  window.said = {lines: [], errors: []};
  for (const type of ['log', 'info', 'warn', 'error']) {
    const original = console[type].bind(console);
    console[type] = (...args) => {
      const text = args.map(String).join(' ');
      window.said.lines.push(text);
      if (type === 'error') window.said.errors.push(text);
      original(...args);
    };
  }
  addEventListener('error', (e) => window.said.errors.push('uncaught: ' + e.message));
  addEventListener('unhandledrejection', (e) => window.said.errors.push('unhandled: ' + e.reason));
</script>`;

export function recordedPageDir() {
  const dir = mkdtempSync(join(tmpdir(), 'lg-web-page-'));
  cpSync(pageDir, dir, {recursive: true});
  const index = join(dir, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<head>', '<head>\n' + recorder));
  // Its compressed twins would go out in its place.
  for (const twin of ['.br', '.gz']) rmSync(index + twin, {force: true});
  // The server sends a compressed twin in place of the page when there is one: these are stale.
  for (const twin of ['.br', '.gz']) rmSync(index + twin, {force: true});
  return {dir, remove: () => rmSync(dir, {recursive: true, force: true})};
}

function freePort() {
  return new Promise((resolve) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// --- Firefox ---------------------------------------------------------------------------

class FirefoxSession {
  static async open(display, viewport) {
    const browser = await puppeteer.launch({
      browser: 'firefox', executablePath: firefoxBinary, headless: false,
      env: {...process.env, DISPLAY: display},
      // A software GL is on Firefox's block list; the game needs WebGL2 all the same.
      extraPrefsFirefox: {'webgl.force-enabled': true},
    });
    const page = await browser.newPage();
    await page.setViewport(viewport);
    return new FirefoxSession(browser, page);
  }

  constructor(browser, page, owner = true) {
    this.browser = browser;
    this.page = page;
    this.owner = owner;
  }

  // Another tab of the same browser (its storage shared); closing it closes the tab only.
  async another(viewport) {
    const page = await this.browser.newPage();
    await page.setViewport(viewport);
    return new FirefoxSession(this.browser, page, false);
  }

  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }
  resize(viewport) { return this.page.setViewport(viewport); }
  screenshot() { return this.page.screenshot(); }
  // A real touch. Puppeteer's own touchscreen sends a contact size Firefox refuses.
  tap(x, y) {
    return this.page.mainFrame().browsingContext.performActions([{
      type: 'pointer', id: 'finger', parameters: {pointerType: 'touch'},
      actions: [{type: 'pointerMove', x: Math.round(x), y: Math.round(y)}, {type: 'pointerDown', button: 0},
                {type: 'pause', duration: 60}, {type: 'pointerUp', button: 0}],
    }]);
  }
  close() { return this.owner ? this.browser.close() : this.page.close(); }
}

// --- WebKitGTK -------------------------------------------------------------------------

class WebKitSession {
  static async open(display, viewport) {
    const port = await freePort();
    const server = spawn(webkitDriver, [`--port=${port}`], {stdio: 'ignore', env: {...process.env, DISPLAY: display}});
    const exited = new Promise((resolve) => server.on('exit', resolve));
    try {
      const driver = await connect(port, exited);
      const session = new WebKitSession(driver, server, await driver.getWindowHandle());
      await session.resize(viewport);
      return session;
    } catch (error) {
      server.kill();
      throw error;
    }
  }

  constructor(driver, server, handle) {
    this.driver = driver;
    this.server = server;
    this.handle = handle;
  }

  // Another window of the same browser (its storage shared); closing it closes the window.
  // WebDriver acts in one window at a time, so each call first turns to its own.
  async another(viewport) {
    const handle = await this.call('a new window', async () => {
      await this.driver.switchTo().newWindow('window');
      return this.driver.getWindowHandle();
    });
    const other = new WebKitSession(this.driver, null, handle);
    await other.resize(viewport);
    return other;
  }
  focus() { return this.driver.switchTo().window(this.handle); }
  // Each call turns to this window first.
  call(what, fn) { return answered(what, this.focus().then(fn)); }

  goto(url) { return this.call(`loading ${url}`, () => this.driver.get(url)); }
  reload() { return this.call('a reload', () => this.driver.navigate().refresh()); }
  evaluate(fn, ...args) {
    return this.call('a script', () => this.driver.executeAsyncScript(
        `const done = arguments[arguments.length - 1];
         Promise.resolve((${fn}).apply(null, Array.from(arguments).slice(0, -1))).then(done, (e) => done({lgThrown: String(e)}));`,
        ...args)).then((value) => {
      if (value && value.lgThrown) throw new Error(value.lgThrown);
      return value;
    });
  }
  // The window is the viewport plus the browser's own bars.
  resize({width, height}) {
    return this.call('a resize', async () => {
      const [outerWidth, outerHeight, innerWidth, innerHeight] =
          await this.driver.executeScript('return [outerWidth, outerHeight, innerWidth, innerHeight]');
      await this.driver.manage().window().setRect({width: width + outerWidth - innerWidth,
                                                   height: height + outerHeight - innerHeight});
    });
  }
  screenshot() {
    return this.call('a screenshot', async () => Buffer.from(await this.driver.takeScreenshot(), 'base64'));
  }
  // WebKitGTK's driver gives a touch pointer as the pointer events and mouse events of a tap.
  tap(x, y) {
    const finger = new Pointer('finger', Pointer.Type.TOUCH);
    return this.call('a tap', () => this.driver.actions({devices: [finger]})
        .move({x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT}).press().pause(60).release().perform());
  }
  async close() {
    if (!this.server) { // another window of the browser
      await this.call('closing a window', () => this.driver.close());
      return;
    }
    try {
      await answered('quitting', this.driver.quit());
    } finally {
      this.server.kill();
    }
  }
}

// A driver that stops answering fails the call, named, instead of holding the test until the
// runner gives up.
async function answered(what, promise) {
  let timer;
  const silence = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`WebKitGTK's driver did not answer ${what} in ${driverPatience / 1000} s`)),
                       driverPatience);
  });
  try {
    return await Promise.race([promise, silence]);
  } finally {
    clearTimeout(timer);
  }
}

// The driver takes a moment to listen.
async function connect(port, exited) {
  let gone = false;
  exited.then(() => { gone = true; });
  for (let attempt = 0;; ++attempt) {
    try {
      return await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': {binary: miniBrowser, args: ['--automation']},
      }).build();
    } catch (error) {
      if (gone || attempt >= 50) throw error;
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
  }
}

export const engines = {
  firefox: {name: 'Firefox ESR', open: FirefoxSession.open},
  webkit: {name: 'WebKitGTK', open: WebKitSession.open},
};

// Waits until `fn` (run in the page) gives a true value, and returns it. With `quiet`, a
// long wait goes on for as long as the game keeps talking (a slow machine plays slowly) and
// fails once its log has been silent that long; `timeout` is the limit either way. A failure
// says what the game said last.
export async function waitInPage(session, fn, {timeout = 30000, quiet = 0, what = String(fn), args = []} = {}) {
  const start = Date.now();
  let heardAt = start;
  let heard = -1;
  for (;;) {
    const value = await session.evaluate(fn, ...args).catch(() => undefined);
    if (value) return value;
    const now = Date.now();
    if (quiet) {
      const lines = await session.evaluate(() => window.said.lines.length).catch(() => heard);
      if (lines !== heard) [heard, heardAt] = [lines, now];
    }
    const silent = quiet && now - heardAt > quiet;
    if (now - start > timeout || silent) {
      const last = await session.evaluate(() => window.said.lines.slice(-12)).catch(() => []);
      const why = silent ? `the game was silent for ${quiet} ms` : `waited ${timeout} ms`;
      throw new Error(`${why} for ${what}; its last lines:\n${last.join('\n')}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}
