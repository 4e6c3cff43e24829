// The browser build's online boards, as a player meets them: the page asks once whether to show
// runs online; a run given up while the boards' server is down waits in the outbox in the
// page's stored files across a reload, and is sent once when the server answers again; the
// boards screen reads the online board. The boards' server here is a small stand-in on
// 127.0.0.1 that answers CORS for the page's origin, as the real one does.
import { createServer } from 'node:http';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

function boardsServer(origin) {
  const state = { down: true, registrations: 0, posts: 0, runs: [], boardReads: 0, refusedOrigins: 0 };
  const server = createServer((request, response) => {
    const cors = request.headers.origin === origin
      ? { 'Access-Control-Allow-Origin': origin, 'Access-Control-Allow-Headers': 'Authorization, Content-Type',
          'Access-Control-Allow-Methods': 'GET, POST', Vary: 'Origin' }
      : {};
    if (request.headers.origin && request.headers.origin !== origin) state.refusedOrigins += 1;
    const answer = (status, body) => {
      response.writeHead(status, { ...cors, 'Content-Type': 'application/json' });
      response.end(JSON.stringify(body));
    };
    if (request.method === 'OPTIONS') { response.writeHead(204, cors).end(); return; }
    let text = '';
    request.on('data', (chunk) => { text += chunk; });
    request.on('end', () => {
      const url = new URL(request.url, 'http://127.0.0.1');
      if (request.method === 'POST' && url.pathname === '/v1/players') {
        state.registrations += 1;
        return answer(201, { player: 7, name: JSON.parse(text).name, token: 'b'.repeat(64) });
      }
      if (request.method === 'POST' && url.pathname === '/v1/runs') {
        state.posts += 1;
        if (request.headers.authorization !== `Bearer 7.${'b'.repeat(64)}`) return answer(401, { error: 'token' });
        if (state.down) return answer(503, { error: 'database unreachable' });
        const body = JSON.parse(text);
        const known = state.runs.findIndex((r) => r.log === body.log);
        if (known >= 0) return answer(200, { run: known + 1, state: 'verified' });
        state.runs.push(body);
        return answer(202, { run: state.runs.length, state: 'pending' });
      }
      if (request.method === 'GET' && url.pathname.startsWith('/v1/boards/')) {
        state.boardReads += 1;
        const rows = state.runs.map((r, i) => ({ rank: i + 1, player: 7, name: 'Web Player',
          score: r.claim.score, stage: r.claim.stage, run: i + 1, verified: true }));
        return answer(200, { board: url.pathname.slice(11), rows });
      }
      answer(404, { error: 'no such route' });
    });
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok({
    state, url: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((done) => server.close(done)) })));
}

export async function testOnline({ webUrl, chromium, browserArgs, check, playToBattle, tap, buttons,
                                   scene, sleep }) {
  const origin = new URL(webUrl).origin;
  const boards = await boardsServer(origin);
  const profileDir = mkdtempSync(join(tmpdir(), 'velmora-web-online-'));
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true,
                                           args: browserArgs, userDataDir: profileDir });
  const waitFor = async (what, timeout = 20000) => {
    for (const until = Date.now() + timeout; Date.now() < until; await sleep(200)) {
      if (await what()) return true;
    }
    return false;
  };
  const pressNamed = async (page, name) => {
    const button = (await buttons(page)).find((b) => b.name === name);
    if (button) await tap(page, button);
    return Boolean(button);
  };
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 600, height: 900 });
    const address = `${webUrl}?server=${encodeURIComponent(boards.url)}`;
    await page.goto(address, { waitUntil: 'load' });
    await page.waitForFunction(() => window.velmoraReady === true, { timeout: 30000 });
    check(await waitFor(() => pressNamed(page, 'Yes')),
          'online: the page asks once whether to show runs on the online boards, and a tap says yes');
    check(await waitFor(() => boards.state.registrations === 1),
          'online: the game registers with the boards\' server through the page\'s fetch');
    check(await playToBattle(page, false), 'online: a run reaches a battle');
    await sleep(1500);
    // Suspended to the title, then a new run: the first is given up and ends in the history.
    // Past any talk at the battle's start, the pause menu, then "Suspend to title".
    const suspended = await waitFor(async () => {
      if ((await scene(page)) === 'TitleScene') return true;
      for (const name of ['BackToTitle', 'Skip', 'Next', 'OK', 'TalkRightButton', 'Pause']) {
        if (await pressNamed(page, name)) break;
      }
      await sleep(400);
      return false;
    }, 40000);
    check(suspended, 'online: the run is paused and suspended to the title' +
          (suspended ? '' : ` (shown: ${(await buttons(page)).map((b) => b.name).join(' ')}; scene ${await scene(page)})`));
    await sleep(1500);
    // Start, then the mode's Start, until the new run leaves the title.
    await waitFor(async () => {
      if ((await scene(page)) !== 'TitleScene') return true;
      await pressNamed(page, 'Start');
      await sleep(700);
      return false;
    });
    const sent = await waitFor(() => boards.state.posts >= 1);
    check(sent, 'online: the given-up run is sent at its end' + (sent ? '' :
          ` (shown: ${(await buttons(page)).map((b) => b.name).join(' ')}; scene ${await scene(page)})`));
    check(boards.state.runs.length === 0, 'online: a server that is down takes nothing');
    await sleep(2000);  // past the page's copy of the profile folder to its storage

    boards.state.down = false;
    await page.goto(address, { waitUntil: 'load' });
    await page.waitForFunction(() => window.velmoraReady === true, { timeout: 30000 });
    check(await waitFor(() => boards.state.runs.length === 1, 30000),
          'online: after a reload the run kept in the page\'s stored files is sent');
    await sleep(3000);
    check(boards.state.runs.length === 1 && boards.state.registrations === 1,
          `online: sent once, one registration (runs: ${boards.state.runs.length}, posts: ${boards.state.posts})`);
    const claim = boards.state.runs[0]?.claim ?? {};
    check(claim.result === 'given_up' && claim.mode === 'normal' && claim.daily === null &&
          /^velmora-actions 2\n/.test(boards.state.runs[0]?.log ?? ''),
          `online: the run's claim and its version-2 log (${JSON.stringify(claim)})`);

    await waitFor(async () => (await scene(page)) === 'TitleScene');
    await sleep(1500);
    check(await waitFor(() => pressNamed(page, 'Ranking')), 'online: the boards open from the title');
    check(await waitFor(() => boards.state.boardReads >= 1), 'online: the boards screen reads the online board');
    await sleep(1000);
    await page.screenshot({ path: 'web-online-boards.png' });
    check(boards.state.refusedOrigins === 0, 'online: every request came from the page\'s own origin');
  } finally {
    await browser.close();
    await boards.close();
    rmSync(profileDir, { recursive: true, force: true });
  }
}
