// A tiny static file server for the web build, on 127.0.0.1 only. It serves the compressed
// twin of a file (.br, then .gz) when the browser accepts it, as a real host would, and counts
// the bytes it sends so the test can report the download size.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.json': 'application/json',
};

export async function serve(folder) {
  const root = resolve(folder);
  let bytesSent = 0;
  const server = createServer(async (request, response) => {
    try {
      let path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(root, path));
      if (!file.startsWith(root + '/')) { response.writeHead(403).end(); return; }
      const accepts = request.headers['accept-encoding'] || '';
      let body = null, encoding = null;
      for (const [suffix, name] of [['.br', 'br'], ['.gz', 'gzip']]) {
        if (!accepts.includes(name)) continue;
        try { body = await readFile(file + suffix); encoding = name; break; } catch { /* none */ }
      }
      if (!body) { await stat(file); body = await readFile(file); }
      const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                        'Content-Length': body.length, 'Cache-Control': 'no-cache' };
      if (encoding) headers['Content-Encoding'] = encoding;
      response.writeHead(200, headers);
      response.end(body);
      bytesSent += body.length;
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    bytesSent: () => bytesSent,
    resetCount: () => { bytesSent = 0; },
    close: () => new Promise((ok) => server.close(ok)),
  };
}
