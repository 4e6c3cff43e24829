// A tiny static file server for the web build, on 127.0.0.1 only. It serves the compressed
// twin of a file (.br, then .gz) when the browser accepts it, as a real host would, with the
// validators a real host sends (ETag, Last-Modified), answering a request that names the copy
// the browser already holds with 304 and no body. It counts the bytes it sends and keeps a
// line per answer, so the test can report the download size, the compression it served and
// which files went out twice.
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
  let answers = [];
  const server = createServer(async (request, response) => {
    let path = '';
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(root, path));
      if (!file.startsWith(root + '/')) { response.writeHead(403).end(); return; }
      const accepts = request.headers['accept-encoding'] || '';
      let served = null, encoding = null;
      for (const [suffix, name] of [['.br', 'br'], ['.gz', 'gzip']]) {
        if (!accepts.includes(name)) continue;
        try { served = { path: file + suffix, info: await stat(file + suffix) }; encoding = name; break; } catch { /* none */ }
      }
      if (!served) served = { path: file, info: await stat(file) };
      // The validator names the very bytes sent: the variant's size and change time.
      const etag = `"${served.info.size.toString(16)}-${Math.floor(served.info.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
      const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache', 'ETag': etag,
                        'Last-Modified': served.info.mtime.toUTCString(), 'Vary': 'Accept-Encoding' };
      if (encoding) headers['Content-Encoding'] = encoding;
      const known = (request.headers['if-none-match'] || '').split(',').map((t) => t.trim());
      if (known.includes(etag)) {
        response.writeHead(304, headers).end();
        answers.push({ path, status: 304, encoding, bytes: 0 });
        return;
      }
      const body = await readFile(served.path);
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(body);
      bytesSent += body.length;
      answers.push({ path, status: 200, encoding, bytes: body.length });
    } catch {
      response.writeHead(404).end();
      answers.push({ path, status: 404, encoding: null, bytes: 0 });
    }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    bytesSent: () => bytesSent,
    // Every answer since the last reset: { path, status, encoding, bytes }.
    answers: () => answers.slice(),
    resetCount: () => { bytesSent = 0; answers = []; },
    close: () => new Promise((ok) => server.close(ok)),
  };
}
