// The page's server answers as a real host: precompressed twins with their Content-Encoding,
// hashed names cached for good, the page itself with validators (304 when unchanged) and in a
// browsing context group of its own (Cross-Origin-Opener-Policy).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {mkdtempSync, mkdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync, brotliCompressSync, brotliDecompressSync, gunzipSync} from 'node:zlib';
import {request} from 'node:http';
import {startServer} from '../../scripts/web-server.mjs';

function folder() {
  const dir = mkdtempSync(join(tmpdir(), 'lg-server-'));
  const page = Buffer.from('<!doctype html><title>page</title>'.repeat(20));
  writeFileSync(join(dir, 'index.html'), page);
  writeFileSync(join(dir, 'index.html.br'), brotliCompressSync(page));
  writeFileSync(join(dir, 'index.html.gz'), gzipSync(page));
  const code = Buffer.from('var game = 1;'.repeat(50));
  writeFileSync(join(dir, 'littlegrill-0123456789.js'), code);
  writeFileSync(join(dir, 'littlegrill-0123456789.js.gz'), gzipSync(code));
  mkdirSync(join(dir, 'a'));
  writeFileSync(join(dir, 'a', 'atlas0-abcdef0123.png'), 'png bytes');
  return {dir, page, code};
}

// Raw HTTP, so no client adds or strips an encoding on its own.
function get(url, headers = {}) {
  return new Promise((done, fail) => {
    request(url, {headers}, (answer) => {
      const parts = [];
      answer.on('data', (part) => parts.push(part));
      answer.on('end', () => done({status: answer.statusCode, headers: answer.headers, body: Buffer.concat(parts)}));
    }).on('error', fail).end();
  });
}

test('each file goes out in the best encoding the browser takes, with the caching its name allows', async (t) => {
  const {dir, page, code} = folder();
  const server = await startServer(dir, {port: 0});
  t.after(async () => {
    await server.close();
    rmSync(dir, {recursive: true});
  });
  const cases = [
    {path: '', accept: 'gzip, deflate, br', encoding: 'br', body: page, unpack: brotliDecompressSync},
    {path: 'index.html', accept: 'gzip', encoding: 'gzip', body: page, unpack: gunzipSync},
    {path: '', accept: 'br;q=0, gzip', encoding: 'gzip', body: page, unpack: gunzipSync},
    {path: '', accept: '', encoding: undefined, body: page, unpack: (b) => b},
    {path: 'littlegrill-0123456789.js', accept: 'br, gzip', encoding: 'gzip', body: code, unpack: gunzipSync},
    {path: 'a/atlas0-abcdef0123.png', accept: 'br, gzip', encoding: undefined, body: Buffer.from('png bytes'),
     unpack: (b) => b},
  ];
  for (const c of cases) {
    const answer = await get(server.url + c.path, {'accept-encoding': c.accept});
    const what = `${c.path || '/'} with "${c.accept}"`;
    assert.equal(answer.status, 200, what);
    assert.equal(answer.headers['content-encoding'], c.encoding, what);
    assert.equal(answer.headers.vary, 'Accept-Encoding', what);
    assert.equal(Number(answer.headers['content-length']), answer.body.length, what);
    assert.deepEqual(c.unpack(answer.body), c.body, what);
    assert.equal(answer.headers['cross-origin-opener-policy'], /\.js$|\.png$/.test(c.path) ? undefined : 'same-origin', what);
    if (/-[0-9a-f]{10}\./.test(c.path)) {
      assert.equal(answer.headers['cache-control'], 'public, max-age=31536000, immutable', what);
      assert.equal(answer.headers.etag, undefined, what);
    } else {
      assert.equal(answer.headers['cache-control'], 'no-cache', what);
      assert.match(answer.headers.etag, /^"[0-9a-f]+"$/, what);
      assert.ok(answer.headers['last-modified'], what);
    }
  }
});

test('the page asked again with its validators is a 304 until it changes', async (t) => {
  const {dir} = folder();
  const server = await startServer(dir, {port: 0});
  t.after(async () => {
    await server.close();
    rmSync(dir, {recursive: true});
  });
  const first = await get(server.url, {'accept-encoding': 'br'});
  const byTag = await get(server.url, {'accept-encoding': 'br', 'if-none-match': first.headers.etag});
  assert.equal(byTag.status, 304);
  assert.equal(byTag.body.length, 0);
  assert.equal(byTag.headers.etag, first.headers.etag);
  const byDate = await get(server.url, {'accept-encoding': 'br', 'if-modified-since': first.headers['last-modified']});
  assert.equal(byDate.status, 304);
  const otherEncoding = await get(server.url, {'accept-encoding': 'gzip', 'if-none-match': first.headers.etag});
  assert.equal(otherEncoding.status, 200, 'the gzip twin is another body under another tag');

  const changed = Buffer.from('<!doctype html><title>a new build</title>');
  writeFileSync(join(dir, 'index.html.br'), brotliCompressSync(changed));
  const after = await get(server.url, {'accept-encoding': 'br', 'if-none-match': first.headers.etag,
                                       'if-modified-since': first.headers['last-modified']});
  assert.equal(after.status, 200, 'a changed tag wins over the date');
  assert.deepEqual(brotliDecompressSync(after.body), changed);
  assert.equal((await get(server.url + '../etc/passwd')).status, 404);
});
