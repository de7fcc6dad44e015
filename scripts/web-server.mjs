// Serves the built page (build/web) over plain HTTP, for ./play --web and the browser tests.
//   node scripts/web-server.mjs DIR [--host 127.0.0.1] [--port 8080]
// Bound to 127.0.0.1 unless told otherwise; files outside DIR are never served.
import {createServer} from 'node:http';
import {createReadStream, statSync} from 'node:fs';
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
    response.writeHead(200, {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      // The service worker decides what is cached; the browser always asks again.
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') response.end();
    else createReadStream(file).pipe(response);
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
