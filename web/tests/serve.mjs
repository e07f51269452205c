// A tiny static file server for the built site, on 127.0.0.1 only (a secure context, so the
// service worker and IndexedDB behave as on a real host).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.data': 'application/octet-stream',
};

// Resolves to { url, close }. Only files under root are ever read.
export function serve(root, port = 0) {
  const base = path.resolve(root);
  const server = createServer(async (request, response) => {
    try {
      const url = new URL(request.url, 'http://127.0.0.1');
      let relative = decodeURIComponent(url.pathname);
      if (relative.endsWith('/')) relative += 'index.html';
      const file = path.resolve(base, '.' + relative);
      if (file !== base && !file.startsWith(base + path.sep)) {
        response.writeHead(403).end();
        return;
      }
      // A stored brotli or gzip copy beside the file goes out as it is, when the browser takes it.
      const accepted = String(request.headers['accept-encoding'] || '');
      let body = null, encoding = null;
      for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
        if (!new RegExp(`\\b${name}\\b`).test(accepted)) continue;
        try {
          body = await readFile(file + suffix);
          encoding = name;
          break;
        } catch {
          // no stored copy in this encoding
        }
      }
      if (!body) body = await readFile(file);
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port: chosen } = server.address();
      resolve({ url: `http://127.0.0.1:${chosen}/`, close: () => new Promise((done) => server.close(done)) });
    });
  });
}

// `node serve.mjs [folder] [port]` serves a folder by hand (default: build/web on 8080).
if (import.meta.url === `file://${process.argv[1]}`) {
  const root = process.argv[2] || path.join(path.dirname(new URL(import.meta.url).pathname), '../../build/web');
  const { url } = await serve(root, Number(process.argv[3] || 8080));
  console.log(`serving ${root} at ${url}`);
}
