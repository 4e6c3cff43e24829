// The web build in a real browser: Debian's Chromium, headless, driven by puppeteer-core, with
// the files served from 127.0.0.1 by serve.mjs. Checks that the page loads and shows the
// title laid out as the desktop draws it, that a tap starts a run and reaches a battle, that a
// reload keeps the profile, that the service worker serves the page offline without fetching
// the build a second time, that a phone's viewport shows the whole portrait canvas and that a
// finger drags a card onto the field there; first of all it times a slow phone's first visit
// (network and processor throttled). Prints the figures it measured as JSON.
//
// Usage: node web-test.mjs WEB_DIR DESKTOP_TITLE_PNG
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';
import { checkPageHide } from './page-hide.mjs';
import { dragACardByTouch, drawnFramesPerSecond } from './touch-drag.mjs';

const [webDir, desktopTitle] = process.argv.slice(2);
if (!webDir || !desktopTitle) {
  console.error('usage: node web-test.mjs WEB_DIR DESKTOP_TITLE_PNG');
  process.exit(2);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (install the chromium package or set CHROMIUM)');
}

const figures = {};
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

const server = await serve(webDir);
const profileDir = mkdtempSync(join(tmpdir(), 'velmora-web-test-'));
const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update',
              '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
// Chromium refuses to start as root with its sandbox on; players never run it as root.
if (process.getuid?.() === 0) args.push('--no-sandbox');
const launch = () => puppeteer.launch({ executablePath: findChromium(), headless: true, args,
                                        userDataDir: profileDir });
let browser = await launch();

const scene = (page) => page.evaluate(() => UTF8ToString(Module._velmora_scene()));
const profile = (page) => page.evaluate(() => UTF8ToString(Module._velmora_profile()));
const buttons = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._velmora_buttons())));
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Opens the game and waits for its first frames; returns the milliseconds that took and the
// bytes the server sent until then.
async function openGame(page, timeout = 30000) {
  server.resetCount();
  const started = Date.now();
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.velmoraReady === true, { timeout });
  const bytes = server.bytesSent();
  await page.waitForFunction(() => Module._velmora_frames() > 2, { timeout });
  return { ms: Date.now() - started, bytes };
}

// Taps the middle of a button given as fractions of the canvas.
async function tap(page, button, touch) {
  const box = await (await page.$('#canvas')).boundingBox();
  const x = box.x + (button.x + button.w / 2) * box.width;
  const y = box.y + (button.y + button.h / 2) * box.height;
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

// From the title to a battle: the first run's start, the mode, then past any talk.
async function playToBattle(page, touch) {
  const wanted = ['Start', 'Normal', 'ModeNormal', 'Yes', 'OK', 'Next', 'Skip'];
  for (let step = 0; step < 120; ++step) {
    if ((await scene(page)) === 'BattleScene') return true;
    const shown = await buttons(page);
    const pick = wanted.map((n) => shown.find((b) => b.name === n)).find(Boolean);
    await tap(page, pick || { x: 0.4, y: 0.6, w: 0.2, h: 0.1 }, touch);
    await sleep(400);
  }
  return false;
}

// Mean difference (0–255) between two pictures, both scaled down to a coarse grid: the same
// layout gives a small figure, whatever the scaling and smoothing did to single pixels.
async function layoutDifference(page, pngA, pngB) {
  return page.evaluate(async (a, b) => {
    const load = (data) => new Promise((ok, fail) => {
      const img = new Image();
      img.onload = () => ok(img);
      img.onerror = fail;
      img.src = 'data:image/png;base64,' + data;
    });
    const grid = (img) => {
      const c = new OffscreenCanvas(20, 30);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0, 20, 30);
      return g.getImageData(0, 0, 20, 30).data;
    };
    const [ga, gb] = [grid(await load(a)), grid(await load(b))];
    let sum = 0, n = 0;
    for (let i = 0; i < ga.length; i += 4) {
      for (let k = 0; k < 3; ++k) { sum += Math.abs(ga[i + k] - gb[i + k]); ++n; }
    }
    return sum / n;
  }, pngA.toString('base64'), pngB.toString('base64'));
}

// A phone's first visit over a slow network: 9 Mbit/s, 60 ms each way, the processor four
// times slower than this machine's (Chromium's own throttling), in a browser context of its
// own so that nothing is cached yet. Returns the milliseconds to the title's first frames and
// the compressed bytes sent until the first frame.
async function slowPhoneStart() {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                                     hasTouch: true },
                         userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    const devtools = await page.createCDPSession();
    await devtools.send('Network.enable');
    const bytesPerSecond = 9e6 / 8;
    await devtools.send('Network.emulateNetworkConditions', {
      offline: false, latency: 60, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond });
    await devtools.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const start = await openGame(page, 60000);
    const title = (await scene(page)) === 'TitleScene';
    // The rest arrives behind the title: the emoji font (the package's last file) and the other
    // backdrops the build baked.
    await page.waitForFunction(() => {
      try { return FS.readdir('/usr/share/fonts/truetype/noto').includes('NotoColorEmoji.ttf'); } catch { return false; }
    }, { timeout: 60000 }).catch(() => {});
    const later = await page.evaluate(() => {
      try {
        return { font: FS.readdir('/usr/share/fonts/truetype/noto').includes('NotoColorEmoji.ttf'),
                 backdrops: FS.readdir('/cache/velmora').filter((f) => f.startsWith('bg.field')).length };
      } catch { return { font: false, backdrops: 0 }; }
    });
    return { ...start, title, later };
  } finally {
    await context.close();
  }
}

try {
  const slow = await slowPhoneStart();
  figures.slowPhoneToTitleMs = slow.ms;
  figures.slowPhoneBytesToFirstFrame = slow.bytes;
  check(slow.title, `a slow phone (9 Mbit/s, 60 ms, CPU ×4) shows the title in ${(slow.ms / 1000).toFixed(2)} s, ${(slow.bytes / 1e6).toFixed(2)} MB sent before its first frame`);
  figures.slowPhoneLaterBackdrops = slow.later.backdrops;
  check(slow.later.font, `the rest arrives behind the title (the emoji font and ${slow.later.backdrops} of 3 other backdrops)`);

  // A desktop-shaped window.
  const desk = await browser.newPage();
  desk.on('pageerror', (e) => console.log('page error:', e.message));
  await desk.setViewport({ width: 600, height: 900 });
  const first = await openGame(desk);
  figures.pageOpenToTitleMs = first.ms;
  figures.downloadBytesToFirstFrame = first.bytes;
  // The compression named is the one the server sent the program with.
  const program = server.answers().find((a) => a.path === '/velmora.wasm' && a.status === 200);
  const served = !program ? 'nothing' : { br: 'brotli', gzip: 'gzip' }[program.encoding] || 'uncompressed';
  figures.programEncoding = served;
  check(first.bytes > 0 && program,
        `the page loads (${(first.bytes / 1048576).toFixed(2)} MB sent, ${served} over plain http)`);
  check((await scene(desk)) === 'TitleScene', 'the title shows');
  // The service worker keeps the files the page has just loaded: with the server's validators
  // its fetches are answered from the browser's cache (304), not sent again.
  await desk.evaluate(() => navigator.serviceWorker.ready);
  await desk.waitForFunction(async () => (await caches.keys()).length > 0 &&
                             (await (await caches.open((await caches.keys())[0])).keys()).length >= 10,
                             { timeout: 30000 });
  const sentTwice = ['/velmora.wasm', '/velmora.data', '/velmora.js', '/velmora-later.data',
                     '/velmora-audio.data']
    .filter((path) => server.answers().filter((a) => a.path === path && a.status === 200).length > 1);
  figures.revalidatedAnswers = server.answers().filter((a) => a.status === 304).length;
  check(sentTwice.length === 0,
        `the service worker does not download the build twice (${sentTwice.join(', ') || 'each file sent once'}, ${figures.revalidatedAnswers} answered 304)`);
  await sleep(3000);  // the title's entrance settles, as in the desktop picture
  const canvasShot = await (await desk.$('#canvas')).screenshot();
  figures.titleLayoutDifference = await layoutDifference(desk, canvasShot, readFileSync(desktopTitle));
  check(figures.titleLayoutDifference < 24,
        `the title is laid out as on the desktop (difference ${figures.titleLayoutDifference.toFixed(1)})`);

  const clips = await desk.evaluate(() => {
    try { return FS.readdir('/cache/velmora/audio').filter((f) => f.endsWith('.ogg')).length; }
    catch { return 0; }
  });
  check(clips > 20, `the compressed music and sounds arrived after the first frame (${clips} clips)`);

  const fresh = await profile(desk);
  check(await playToBattle(desk, false), 'a tap starts a run and a battle is reached');
  const played = await profile(desk);
  check(played !== fresh, 'starting a run changed the profile');
  await sleep(1500);  // past the next sync
  await desk.reload({ waitUntil: 'load' });
  await desk.waitForFunction(() => window.velmoraReady === true, { timeout: 30000 });
  check((await profile(desk)) === played, 'a reload keeps the profile');

  // A killed browser: the profile was synced after its last commit.
  browser.process().kill('SIGKILL');
  await sleep(500);
  browser = await launch();
  let page2 = await browser.newPage();
  page2.on('console', (m) => { if (/velmora/.test(m.text())) console.log('  page:', m.text()); });
  await page2.setViewport({ width: 600, height: 900 });
  await openGame(page2);
  check((await page2.evaluate(() => UTF8ToString(Module._velmora_language()))) === 'en',
        'the game speaks the browser\'s language (English)');
  check((await profile(page2)) === played, 'a killed browser keeps the profile');

  // A profile file cut to nothing (a storage that lost its contents) is set aside and the game
  // starts afresh, as on the desktop.
  await page2.evaluate(() => {
    const path = '/profile/Velmora/velmora/velmora.sqlite3';
    FS.writeFile(path, new Uint8Array(0));
    return new Promise((ok) => FS.syncfs(false, ok));
  });
  await page2.reload({ waitUntil: 'load' });
  await page2.waitForFunction(() => window.velmoraReady === true, { timeout: 30000 });
  const kept = await page2.evaluate(() => FS.readdir('/profile/Velmora/velmora'));
  check((await scene(page2)) === 'TitleScene' && kept.some((f) => f.includes('damaged')),
        `an emptied profile file is set aside and the game starts (${kept.filter((f) => f[0] !== '.').join(', ')})`);
  await page2.close();

  // Offline: the service worker alone serves the page.
  const page = await browser.newPage();
  await page.setViewport({ width: 600, height: 900 });
  await openGame(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  try {
    await openGame(page);
    check((await scene(page)) === 'TitleScene', 'the service worker serves the game offline');
  } catch (e) {
    check(false, `the service worker serves the game offline (${e.message})`);
  }
  await page.setOfflineMode(false);

  // A wide desktop window keeps the game's 2:3 column, as tall as the window.
  await page.setViewport({ width: 1200, height: 800 });
  await sleep(300);
  const wide = await (await page.$('#canvas')).boundingBox();
  check(Math.abs(wide.height - 800) < 1 && Math.abs(wide.width / wide.height - 2 / 3) < 0.01,
        `a wide window shows a 2:3 column (${wide.width.toFixed(0)}×${wide.height.toFixed(0)})`);
  await page.close();

  browser = await checkPageHide({ browser, launch, check, openGame, playToBattle, scene, buttons, tap });

  // A phone in Japanese: 390×844 points, touch, a fresh browser profile.
  await browser.close();
  browser = await puppeteer.launch({ executablePath: findChromium(), headless: true,
                                     args: [...args, '--lang=ja-JP'],
                                     userDataDir: mkdtempSync(join(tmpdir(), 'velmora-web-ja-')) });
  const phone = await browser.newPage();
  // Headless Chromium keeps its own languages whatever --lang says; a phone set to Japanese
  // reports these.
  await phone.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'languages', { get: () => ['ja-JP', 'ja'] });
    Object.defineProperty(navigator, 'language', { get: () => 'ja-JP' });
  });
  await phone.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                                    hasTouch: true },
                        userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  await openGame(phone);
  check((await phone.evaluate(() => UTF8ToString(Module._velmora_language()))) === 'ja',
        'the game speaks the browser\'s language (Japanese)');
  const box = await (await phone.$('#canvas')).boundingBox();
  const fills = Math.abs(box.x) < 0.5 && Math.abs(box.y) < 0.5 && Math.abs(box.width - 390) < 0.5 &&
                Math.abs(box.height - 844) < 0.5;
  check(fills, `the canvas fills the phone's screen (${box.width.toFixed(0)}×${box.height.toFixed(0)} at ${box.x.toFixed(0)},${box.y.toFixed(0)})`);
  const phoneButtons = await buttons(phone);
  const inside = phoneButtons.length > 0 && phoneButtons.every((b) => b.x >= 0 && b.y >= 0 &&
                 b.x + b.w <= 1.001 && b.y + b.h <= 1.001);
  check(inside, `every title button lies on the phone's screen (${phoneButtons.length} buttons)`);
  await phone.screenshot({ path: 'phone-title-ja.png' });
  // Japanese breaks between phrases from the table the build made with ICU: a line of the
  // script, and a text put together from pieces (a label and a number).
  const phraseBreaks = (text) => phone.evaluate((t) => Module.ccall('velmora_phrase_breaks', 'string', ['string'], [t]), text);
  const scriptBreaks = await phraseBreaks('仲間を呼ぶにはエナジーが必要なんだ。');
  check(scriptBreaks === '9,21,36,42', `the page breaks Japanese between ICU's phrases (仲間を|呼ぶには|エナジーが|必要|なんだ。: ${scriptBreaks})`);
  const pieceBreaks = await phraseBreaks('ステージ 12  スコア 1290');
  check(pieceBreaks === '13,17,27', `a composed text breaks at its pieces and spaces (${pieceBreaks})`);
  check(await playToBattle(phone, true), 'a touch reaches a battle on the phone');
  await phone.screenshot({ path: 'phone-battle-ja.png' });
  // A finger drags a card of the hand onto the field: its unit appears and its energy is spent.
  const drag = await dragACardByTouch(phone);
  const cardPlayed = drag && drag.after.friends > drag.before.friends &&
                 drag.after.energy < drag.before.energy;
  check(cardPlayed, drag ? `a finger drag plays a card (units ${drag.before.friends} → ${drag.after.friends}, energy ${drag.before.energy.toFixed(1)} → ${drag.after.energy.toFixed(1)}, cost ${drag.card.cost})`
                     : 'a finger drag plays a card (no card could be paid)');
  await phone.screenshot({ path: 'phone-card-played-ja.png' });
  // The fight is on (past the stage's title card and the first hints): the frames the browser
  // drew, not the game's steps. A figure, not a bar to pass: headless Chromium draws with its
  // software renderer, at the speed of whatever else the machine is doing.
  const rate = await drawnFramesPerSecond(phone);
  figures.phoneBattleFps = rate.drawn;
  figures.phoneBattleGameStepsPerSecond = rate.game;
  check(rate.drawn > 1 && rate.game > 1,
        `the phone's battle keeps drawing: ${rate.drawn.toFixed(1)} frames a second drawn (${rate.game.toFixed(1)} game steps)`);
  await (await import('./online.mjs')).testOnline({ webUrl: server.url, chromium: findChromium(), browserArgs: args, check, playToBattle, tap, buttons, scene, sleep });
} finally {
  await browser.close();
  await server.close();
  rmSync(profileDir, { recursive: true, force: true });
}

console.log(JSON.stringify(figures));
if (failures.length) {
  console.error(`web-test: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('web-test: all checks passed');
