// Serves the built page (build/web) over plain HTTP as a real host would, for ./play --web and
// the browser tests:
//   node scripts/web-server.mjs DIR [--host 127.0.0.1] [--port 8080]
// A file's brotli or gzip twin (FILE.br, FILE.gz, made by the build) goes out in its place with
// its Content-Encoding, when the browser takes it. Files under hashed names (NAME-0123456789.EXT)
// never change, so they are cached for good; the others (the page, its worker, the manifest)
// carry an ETag and Last-Modified and are asked for again each time, answered 304 when the
// browser has them; the page goes with Cross-Origin-Opener-Policy: same-origin. Bound to
// 127.0.0.1 unless told otherwise; files outside DIR are never served.
import {createHash} from 'node:crypto';
import {createServer} from 'node:http';
import {createReadStream, readFileSync, statSync} from 'node:fs';
import {extname, join, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.svg': 'image/svg+xml',
};

function fileFor(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://page').pathname);
  } catch {
    return null;
  }
  const full = resolve(join(root, path.endsWith('/') ? path + 'index.html' : path));
  if (full !== root && !full.startsWith(root + sep)) return null;
  try {
    return statSync(full).isFile() ? full : null;
  } catch {
    return null;
  }
}

const LASTING = /-[0-9a-f]{10}\.[a-z]+$/;

// Which twin to send: brotli first, then gzip, then the file itself.
function encodingFor(file, accepted) {
  const takes = (name) => new RegExp(`(^|[,\\s])${name}(;q=(?!0(\\.0*)?([,\\s]|$))[0-9.]+)?([,\\s]|$)`).test(accepted || '');
  for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!takes(name)) continue;
    try {
      if (statSync(file + suffix).isFile()) return {name, path: file + suffix};
    } catch {}
  }
  return {name: null, path: file};
}

// ETags by file and modification time, so a file is hashed once per change.
const tags = new Map();
function etagOf(path, stat) {
  const key = `${path}:${stat.mtimeMs}:${stat.size}`;
  if (!tags.has(key)) tags.set(key, `"${createHash('sha1').update(readFileSync(path)).digest('hex').slice(0, 20)}"`);
  return tags.get(key);
}

function unchanged(request, etag, modified) {
  const tagsAsked = request.headers['if-none-match'];
  if (tagsAsked) return tagsAsked.split(',').some((t) => t.trim().replace(/^W\//, '') === etag);
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(modified / 1000) <= Math.floor(since / 1000);
}

function answer(request, response, file) {
  const encoding = encodingFor(file, request.headers['accept-encoding']);
  const stat = statSync(encoding.path);
  const headers = {
    'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
    'Vary': 'Accept-Encoding',
  };
  if (encoding.name) headers['Content-Encoding'] = encoding.name;
  // The page in a browsing context group of its own: no other site's window holds on to it,
  // and the page the tab showed before (about:blank of a new tab, another site) is not torn
  // down on its main thread a second into the start.
  if (extname(file) === '.html') headers['Cross-Origin-Opener-Policy'] = 'same-origin';
  if (LASTING.test(file)) {
    headers['Cache-Control'] = 'public, max-age=31536000, immutable';
  } else {
    const etag = etagOf(encoding.path, stat);
    Object.assign(headers, {'Cache-Control': 'no-cache', 'ETag': etag, 'Last-Modified': stat.mtime.toUTCString()});
    if (unchanged(request, etag, stat.mtimeMs)) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
  }
  headers['Content-Length'] = stat.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') response.end();
  else createReadStream(encoding.path).pipe(response);
}

// Every answer as {path, status, bytes}, bytes as they crossed the socket (headers too), for
// the tests and the figures.
function countTraffic(traffic, request, response) {
  const socket = request.socket;
  const before = socket.bytesWritten;
  response.on('finish', () => traffic.push({
    path: new URL(request.url, 'http://page').pathname, status: response.statusCode,
    bytes: socket.bytesWritten - before}));
}

// Resolves to {url, traffic, close()} once listening; port 0 picks a free one.
export function startServer(dir, {host = '127.0.0.1', port = 8080} = {}) {
  const root = resolve(dir);
  const traffic = [];
  const server = createServer((request, response) => {
    countTraffic(traffic, request, response);
    const file = request.method === 'GET' || request.method === 'HEAD' ? fileFor(root, request.url) : null;
    if (!file) {
      response.writeHead(404, {'Content-Type': 'text/plain'});
      response.end('not found\n');
      return;
    }
    answer(request, response, file);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => {
      const address = server.address();
      done({
        traffic,
        url: `http://${host.includes(':') ? `[${host}]` : host}:${address.port}/`,
        close: () => new Promise((closed) => {
          server.closeAllConnections();
          server.close(closed);
        }),
      });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const dir = args[0];
  const port = Number(option('--port', '8080'));
  if (!dir || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node scripts/web-server.mjs DIR [--host ADDRESS] [--port N]');
    process.exit(2);
  }
  startServer(dir, {host: option('--host', '127.0.0.1'), port}).then(
    ({url}) => console.log(`serving ${resolve(dir)} at ${url} (Ctrl+C stops)`),
    (error) => {
      console.error(`web-server: ${error.message}`);
      process.exit(1);
    });
}
