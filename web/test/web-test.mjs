// The web build in a real browser: Debian's Chromium, headless, driven by puppeteer-core, with
// the files served from 127.0.0.1 by serve.mjs. Checks that the page loads and shows the
// title laid out as the desktop draws it, that a tap starts a run and reaches a battle, that a
// reload keeps the profile, that the service worker serves the page offline, and that a phone's
// viewport shows the whole portrait canvas. Prints the figures it measured as JSON.
//
// Usage: node web-test.mjs WEB_DIR DESKTOP_TITLE_PNG
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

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
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args,
                                         userDataDir: profileDir });

const scene = (page) => page.evaluate(() => UTF8ToString(Module._velmora_scene()));
const frames = (page) => page.evaluate(() => Module._velmora_frames());
const profile = (page) => page.evaluate(() => UTF8ToString(Module._velmora_profile()));
const buttons = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._velmora_buttons())));
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

async function openGame(page, timeout = 30000) {
  const started = Date.now();
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.velmoraReady === true, { timeout });
  await page.waitForFunction(() => Module._velmora_frames() > 2, { timeout });
  return Date.now() - started;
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

try {
  // A desktop-shaped window.
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('page error:', e.message));
  await page.setViewport({ width: 600, height: 900 });
  server.resetCount();
  figures.pageOpenToTitleMs = await openGame(page);
  figures.downloadBytes = server.bytesSent();
  check(figures.downloadBytes > 0, `the page loads (${(figures.downloadBytes / 1048576).toFixed(2)} MB sent)`);
  check((await scene(page)) === 'TitleScene', 'the title shows');
  await sleep(3000);  // the title's entrance settles, as in the desktop picture
  const canvasShot = await (await page.$('#canvas')).screenshot();
  figures.titleLayoutDifference = await layoutDifference(page, canvasShot, readFileSync(desktopTitle));
  check(figures.titleLayoutDifference < 24,
        `the title is laid out as on the desktop (difference ${figures.titleLayoutDifference.toFixed(1)})`);

  const fresh = await profile(page);
  check(await playToBattle(page, false), 'a tap starts a run and a battle is reached');
  const played = await profile(page);
  check(played !== fresh, 'starting a run changed the profile');
  await sleep(1500);  // past the next sync
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.velmoraReady === true, { timeout: 30000 });
  check((await profile(page)) === played, 'a reload keeps the profile');

  // Offline: the service worker alone serves the page.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  try {
    await openGame(page);
    check((await scene(page)) === 'TitleScene', 'the service worker serves the game offline');
  } catch (e) {
    check(false, `the service worker serves the game offline (${e.message})`);
  }
  await page.setOfflineMode(false);
  await page.close();

  // A phone: 390×844 points, touch.
  const phone = await browser.newPage();
  await phone.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                                    hasTouch: true },
                        userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  await openGame(phone);
  const box = await (await phone.$('#canvas')).boundingBox();
  const whole = box.x >= 0 && box.y >= 0 && box.x + box.width <= 390.5 && box.y + box.height <= 844.5;
  check(whole && box.width >= 385 && Math.abs(box.width / box.height - 2 / 3) < 0.01,
        `the phone shows the whole portrait canvas (${box.width.toFixed(0)}×${box.height.toFixed(0)} at ${box.x.toFixed(0)},${box.y.toFixed(0)})`);
  check(await playToBattle(phone, true), 'a touch reaches a battle on the phone');
  const before = await frames(phone);
  await sleep(3000);
  figures.phoneBattleFps = ((await frames(phone)) - before) / 3;
  check(figures.phoneBattleFps >= 30, `the phone's battle runs at ${figures.phoneBattleFps.toFixed(1)} fps`);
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
