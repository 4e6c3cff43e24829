// A run survives the page going away: in a battle, the page is hidden (as a phone does when
// another app comes up) and the browser is then killed without another word; the next visit's
// title offers Resume, and Resume goes back into the battle. A page hidden and shown again goes
// on with its run and keeps nothing extra.
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Makes the page believe it was hidden (or shown again) and tells it, as the browser would.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible',
                                                         configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const suspended = (page) => page.evaluate(() => {
  const p = JSON.parse(UTF8ToString(Module._velmora_profile()) || '{}');
  return Boolean(p.suspensionData && p.suspensionData.haveSuspension);
});

// Returns the browser to go on with (this one is killed and another launched).
export async function checkPageHide({ browser, launch, check, openGame, playToBattle, scene,
                                      buttons, tap }) {
  const page = await browser.newPage();
  await page.setViewport({ width: 600, height: 900 });
  await openGame(page);
  check(await playToBattle(page, false), 'page hide: a battle is reached');

  await setHidden(page, true);
  check(await suspended(page), 'page hide: the hidden page keeps the run as suspended');
  await setHidden(page, false);
  check(!(await suspended(page)) && (await scene(page)) === 'BattleScene',
        'page hide: shown again, the battle goes on and nothing extra is kept');

  await setHidden(page, true);
  await page.waitForFunction(() => window.velmoraLastSync > Date.now() - 2000, { timeout: 10000 });
  await sleep(300);
  browser.process().kill('SIGKILL');
  await sleep(500);
  const next = await launch();
  const again = await next.newPage();
  await again.setViewport({ width: 600, height: 900 });
  await openGame(again);
  await sleep(2500);  // the title's entrance
  const resume = (await buttons(again)).find((b) => b.name === 'Resume');
  check(Boolean(resume), 'page hide: after the browser was killed, the title offers Resume');
  if (resume) {
    await tap(again, resume, false);
    let inBattle = false;
    for (let i = 0; i < 40 && !inBattle; ++i) {
      await sleep(250);
      inBattle = (await scene(again)) === 'BattleScene';
    }
    check(inBattle, 'page hide: Resume goes back into the battle');
  }
  await again.close();
  return next;
}
