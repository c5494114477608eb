// Opens the engine benchmark page in headless Chromium and prints its figure.
//   node web/test/bench.mjs WEB-DIR
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { extname, resolve, sep } from 'node:path';
import { Browser } from './cdp.mjs';

const ROOT = resolve(process.argv[2] || 'build-web/www');
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = resolve(ROOT, '.' + (path.endsWith('/') ? path + 'index.html' : path));
  try {
    if (!file.startsWith(ROOT + sep)) throw new Error('outside');
    const body = readFileSync(file);
    res.writeHead(200, { 'content-type': TYPES[extname(file)] || 'application/octet-stream' }).end(body);
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const b = await Browser.launch();
let result = null;
b.on((method, p) => {
  if (method !== 'Runtime.consoleAPICalled') return;
  const text = p.args.map((a) => a.value ?? '').join(' ');
  if (/^bench:/.test(text)) result = text;
});
await b.send('Runtime.enable');
await b.send('Page.navigate', { url: `http://127.0.0.1:${server.address().port}/bench/` });
const until = Date.now() + 300000;
while (!result && Date.now() < until) await new Promise((r) => setTimeout(r, 200));
await b.close();
server.close();
console.log(result || 'bench: no figure within 5 minutes');
process.exit(result && !/cannot/.test(result) ? 0 : 1);
