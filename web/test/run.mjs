// Plays the web build in headless Chromium, the way a phone does: touch events
// only. Serves build-web/www on localhost, then
//   1. opens the game, times page load to the first menu frame and takes a
//      picture of the first-visit menu (with the grown-ups' notice);
//   2. shows that a second finger is ignored, then answers the grown-ups'
//      question and dismisses the notice with one finger, and waits until the
//      settings are in the browser's storage;
//   3. loads the page again and checks that the game read them back;
//   4. turns the phone upright for the portrait hint;
//   5. plays the round through the autoplay, every press of its player sent
//      back to the game as a touch event, with a picture of every scene;
//   6. stops the server and loads the page again: the service worker's copy plays.
//
//   node web/test/run.mjs WEB-DIR SHOT-DIR
import { createServer } from 'node:http';
import { mkdirSync, readFileSync, writeFileSync, statSync } from 'node:fs';
import { extname, join, resolve, sep } from 'node:path';
import { Browser } from './cdp.mjs';

const [webDir = 'build-web/www', shotDir = 'build-web/shots'] = process.argv.slice(2);
const ROOT = resolve(webDir);
const GAME_W = 1280, GAME_H = 720;  // the game's own screen, in canvas pixels
// On the 1280x720 first-visit menu: the grown-ups' advertising question's tick
// ("Accept"), then the notice's tick under it ("PopUpOkay"); and a bare spot.
const CONSENT_YES = [833, 550];
const NOTICE_OK = [727, 550];
const EMPTY_SPOT = [60, 360];
const SETTINGS = '/libsdl/Frosting/Frosting/settings.json';
const verbose = !!process.env.FROSTING_WEB_VERBOSE;

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.svg': 'image/svg+xml' };

function serve() {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = resolve(ROOT, '.' + (path.endsWith('/') ? path + 'index.html' : path));
    let body;
    try {
      if (file !== ROOT && !file.startsWith(ROOT + sep)) throw new Error('outside');
      body = readFileSync(file);
    } catch {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'content-type': TYPES[extname(file)] || 'application/octet-stream',
      'cache-control': 'no-cache' });
    res.end(body);
  });
  return new Promise((r) => server.listen(0, '127.0.0.1', () => r(server)));
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/`;
mkdirSync(shotDir, { recursive: true });
const b = await Browser.launch();
const lines = [];
const pageErrors = [];
b.on((method, p) => {
  if (method === 'Runtime.consoleAPICalled') {
    const text = p.args.map((a) => a.value ?? a.description ?? '').join(' ');
    lines.push(text);
    if (verbose) console.log(`  page: ${text}`);
  } else if (method === 'Runtime.exceptionThrown') {
    const d = p.exceptionDetails;
    const text = d.exception?.description || d.text;
    // emscripten leaves main() this way when the browser takes over the loop.
    if (!/unwind/.test(text)) pageErrors.push(text);
  }
});
/// A tab that reports its console and takes touches, held like a phone on its side.
async function phonePage() {
  await b.send('Runtime.enable');
  await b.send('Page.enable');
  await b.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await landscape();
}

async function landscape() {
  await b.send('Emulation.setDeviceMetricsOverride', { width: GAME_W, height: GAME_H, deviceScaleFactor: 1,
    mobile: true, screenOrientation: { type: 'landscapePrimary', angle: 90 } });
}
async function portrait() {
  await b.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 1,
    mobile: true, screenOrientation: { type: 'portraitPrimary', angle: 0 } });
}
async function shot(name) {
  const { data } = await b.send('Page.captureScreenshot', { format: 'png' });
  writeFileSync(join(shotDir, name), Buffer.from(data, 'base64'));
  if (verbose) console.log(`  picture ${name}`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// Game screen pixels to the page's CSS pixels, through the canvas's place on the page.
async function toPage([x, y]) {
  const r = await b.evaluate(`(() => { const r = canvas.getBoundingClientRect();
    return [r.left, r.top, r.width, r.height]; })()`);
  return { x: r[0] + (x * r[2]) / GAME_W, y: r[1] + (y * r[3]) / GAME_H };
}
async function touch(type, points) {
  await b.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}
async function tap(at, id = 0) {
  const p = { ...(await toPage(at)), id, radiusX: 8, radiusY: 8, force: 1 };
  await touch('touchStart', [p]);
  await sleep(80);
  await touch('touchEnd', []);
  await sleep(300);
}
async function load(query) {
  lines.length = 0;
  const navigated = b.send('Page.navigate', { url: base + query });
  await navigated;
  await b.waitFor('window.frostingFirstFrameMs', 60000, 'the first frame');
  return b.evaluate('window.frostingFirstFrameMs');
}
const settingsText = () => b.evaluate(`(() => { try { return FS.readFile('${SETTINGS}', { encoding: 'utf8' }); }
  catch (e) { return ''; } })()`);
const setting = async (key) => { try { return JSON.parse(await settingsText())[key]; } catch { return undefined; } };

const LATER_FRAMES = 120;
const TOUCH_TYPES = { down: 'touchStart', move: 'touchMove', up: 'touchEnd' };
const relayTimeoutMs = Number(process.env.FROSTING_WEB_TOUCH_MS || 60000);  // one touch never takes this long, even on a loaded machine

/// Serves the game's touch relay until the autoplay ends: reads each action,
/// touches the page there, and waits for the game to take it.
async function playByTouch() {
  const until = Date.now() + 20 * 60 * 1000;
  let last = 0, seen = 0, scenes = 0, touches = 0, done = null, shotFor = null, laterShot = null;
  let lastSent = 0;
  const errors = [];
  const recent = [];  // the last touches sent, for the message when one goes astray
  const inScene = () => String(scenes).padStart(2, '0');
  while (!done) {
    while (seen < lines.length) {
      const line = lines[seen++];
      const playing = /autoplay: playing '([^']+)'/.exec(line);
      if (playing) {
        scenes++;
        shotFor = `autoplay-${inScene()}-${playing[1].replace(/[^A-Za-z0-9]+/g, '_')}`;
        laterShot = null;
        // The loading screen asks no touch: its picture at once.
        if (playing[1] === 'LoadingScene') { await shot(shotFor + '.png'); shotFor = null; }
      }
      if (/^\[error\] (autoplay|input relay):/.test(line)) errors.push(line);
    }
    if (Date.now() > until) { done = 'timed out'; break; }
    const action = await b.evaluate(
      `typeof Module === 'object' && Module.touchRelay ? Module.touchRelay.next(${last}, 200) : null`);
    if (action) {
      // Pictures at the scene's first touch and at its first touch two
      // seconds of play later: fixed points of the game, whatever the machine's speed.
      if (shotFor) {
        await shot(shotFor + '.png');
        laterShot = { name: shotFor + '-later.png', frame: action.frame + LATER_FRAMES };
        shotFor = null;
      } else if (laterShot && action.frame >= laterShot.frame) {
        await shot(laterShot.name);
        laterShot = null;
      }
      await sendTouch(action);
      recent.push(`${action.id} ${action.action} ${action.x.toFixed(1)},${action.y.toFixed(1)}`);
      if (recent.length > 8) recent.shift();
      last = action.id;
      touches++;
      lastSent = Date.now();
      continue;
    }
    const waiting = await b.evaluate(`typeof Module === 'object' && Module.touchRelay
      ? Module.touchRelay.pending() : null`);
    if (waiting && waiting.id === last && Date.now() - lastSent > relayTimeoutMs)
      done = `touch ${last} (${waiting.action} at ${waiting.x.toFixed(0)},${waiting.y.toFixed(0)}) ` +
        `was sent but never reached the game (the touches before it: ${recent.join('; ')})`;
    const status = await b.evaluate('window.frostingExit');
    if (status !== undefined && status !== null) done = status === 0 ? 'complete' : `exit status ${status}`;
    if (pageErrors.length) done = 'page error: ' + pageErrors[0];
  }
  return { done, scenes, touches, errors };
}

/// One relayed action as the browser's own touch event, at its place on the page.
async function sendTouch(a) {
  const at = { x: a.page.left + (a.x * a.page.width) / a.width,
    y: a.page.top + (a.y * a.page.height) / a.height, id: 0, radiusX: 8, radiusY: 8, force: 1 };
  const params = { type: TOUCH_TYPES[a.action], touchPoints: a.action === 'up' ? [] : [at] };
  for (let attempt = 1; ; attempt++) {
    try {
      await b.send('Input.dispatchTouchEvent', params);
      return;
    } catch (e) {
      // Only the browser refusing the event is tried again; a touch it took is never sent twice.
      if (attempt === 3) throw new Error(`the browser refused touch ${a.id} three times: ${e.message}`);
      console.log(`  the browser refused touch ${a.id} (${e.message}); sending it again`);
      await sleep(500);
    }
  }
}

const started = Date.now();
try {
  // 1. First visit.
  await phonePage();
  const firstMs = await load('?timing');
  console.log(`page load to first menu frame: ${firstMs.toFixed(0)} ms`);
  await sleep(2500);  // the menu's entrance and the notice
  await shot('01-menu-first-visit.png');
  check((await setting('ConsentSet')) !== 1, 'first visit: the grown-ups have not answered yet');

  // 2. A second finger on the tick while the first rests elsewhere does nothing.
  const rest = { ...(await toPage(EMPTY_SPOT)), id: 1, radiusX: 8, radiusY: 8, force: 1 };
  const second = { ...(await toPage(CONSENT_YES)), id: 2, radiusX: 8, radiusY: 8, force: 1 };
  await touch('touchStart', [rest]);
  await sleep(80);
  await touch('touchStart', [rest, second]);
  await sleep(80);
  await touch('touchEnd', [rest]);
  await sleep(80);
  await touch('touchEnd', []);
  await sleep(800);
  check((await setting('ConsentSet')) !== 1, 'a second finger on the tick is ignored');

  // One finger answers the question, then dismisses the notice; each is saved.
  for (const [at, key] of [[CONSENT_YES, 'ConsentSet'], [NOTICE_OK, 'Consent']]) {
    const before = await b.evaluate('Module.persisted');
    await tap(at);
    await b.waitFor(`Module.persisted > ${before}`, 5000, 'the settings to reach browser storage')
      .catch((e) => check(false, e.message));
    check((await setting(key)) === 1, `one finger on the tick saves ${key}`);
    await sleep(700);
  }
  await shot('02-menu.png');
  check(await b.evaluate(`Module.SDL2?.audioContext?.state`) === 'running', 'sound is on after the first touch');

  // 3. The next visit reads the settings back from the browser's storage.
  await load('');
  check((await setting('ConsentSet')) === 1 && (await setting('Consent')) === 1,
    'the next page load reads the saved settings');
  await sleep(6000);  // the menu's entrance, the play button and the banner
  await shot('03-menu-second-visit.png');

  // 4. Held upright: the page asks to turn the phone.
  await portrait();
  await sleep(500);
  await shot('04-portrait.png');
  check(await b.evaluate(`getComputedStyle(document.getElementById('turn')).display !== 'none'`),
    'upright, the page shows the picture asking to turn the phone');
  await landscape();

  // 5. The autoplay, played by touch: each press, move and release of its
  // player waits in the page (the game's clock holding) until it comes back
  // as a touch event through the browser. Pictures of each scene just before
  // touches at fixed frames, so the same run gives the same pictures.
  // In a tab of its own: the two-finger touch above leaves the old tab deaf
  // to the touches of later page loads.
  await b.freshPage();
  await phonePage();
  lines.length = 0;
  await b.send('Page.navigate', { url: base + '?autoplay=touch&shots&fast' });
  const played = await playByTouch();
  check(played.done === 'complete' && !played.errors.length,
    `autoplay plays the round to the end by touch (${played.done}, ${played.scenes} scenes, ` +
    `${played.touches} touches${played.errors.length ? '; ' + played.errors.join('; ') : ''})`);
  // The game's own pictures of each finished scene, read out of its memory files.
  const own = await b.evaluate(`(() => { try { return FS.readdir('/shots').filter((f) => f.endsWith('.png'))
    .map((f) => [f, btoa(Array.from(FS.readFile('/shots/' + f), (c) => String.fromCharCode(c)).join(''))]); }
    catch (e) { return []; } })()`);
  for (const [name, data] of own) writeFileSync(join(shotDir, 'game-' + name), Buffer.from(data, 'base64'));

  // 6. Offline: with the server gone, the service worker's copy starts the game.
  check(await b.evaluate(`navigator.serviceWorker.ready.then(() => caches.open('frosting'))
    .then((c) => c.match('frosting.wasm')).then((r) => !!r)`), 'the service worker keeps the game');
  server.closeAllConnections?.();
  await new Promise((r) => server.close(r));
  await b.send('Page.navigate', { url: base });
  await sleep(500);
  await b.waitFor('window.frostingFirstFrameMs', 60000, 'the first frame offline')
    .then(() => check(true, 'offline, the kept copy of the game starts'))
    .catch((e) => check(false, `offline: ${e.message}`));
  await sleep(3000);
  await shot('05-menu-offline.png');
  check(pageErrors.length === 0, `no page errors${pageErrors.length ? ': ' + pageErrors.join('; ') : ''}`);
} catch (e) {
  check(false, e.message);
} finally {
  await b.close();
  if (server.listening) server.close();
}

const sizes = ['frosting.wasm', 'frosting.data', 'frosting.js'].map((f) => {
  try { return `${f} ${(statSync(join(ROOT, f)).size / 1e6).toFixed(2)} MB`; } catch { return `${f} missing`; }
});
console.log(`download: ${sizes.join(', ')}`);
console.log(`pictures in ${shotDir}; ${((Date.now() - started) / 1000).toFixed(0)} s in the browser`);
if (failures.length) {
  console.log(`web test FAILED: ${failures.length} check(s)`);
  process.exit(1);
}
console.log('web test passed');
