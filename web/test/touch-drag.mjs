// A finger drag in a battle, through the browser's own touch events (the DevTools touch API, as
// a phone's screen sends them): a card of the hand dragged up onto the field must put its unit
// there and spend its energy. Also counts the frames the browser draws in the fight.

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
// The battle's own buttons; anything else shown (a first-time hint, a talk's choices) stands
// in front of the field and is answered first.
const HUD = ['Speed', 'Pause', 'TreasureButton', 'DeckIcon'];

const battle = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._velmora_battle())));
const buttons = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._velmora_buttons())));

async function pointOf(page, rect) {
  const box = await (await page.$('#canvas')).boundingBox();
  return { x: box.x + (rect.x + rect.w / 2) * box.width, y: box.y + (rect.y + rect.h / 2) * box.height };
}

// Taps away whatever stands in front of the battle; true once only the battle's own buttons show.
async function clearTheField(page) {
  for (let k = 0; k < 30; ++k) {
    const front = (await buttons(page)).find((b) => !HUD.includes(b.name));
    if (!front) return true;
    const p = await pointOf(page, front);
    await page.touchscreen.tap(p.x, p.y);
    await sleep(500);
  }
  return false;
}

// Drags an affordable card of the hand a third of the screen up with a finger, once. Returns
// the battle before and after, or null when no card could be paid within the wait. (A hint
// that comes up meanwhile, as the first flyer's does, must wait for the finger to lift.)
export async function dragACardByTouch(page, { waitMs = 60000 } = {}) {
  const until = Date.now() + waitMs;
  while (Date.now() < until) {
    await clearTheField(page);
    const before = await battle(page);
    // A card that summons, so its units show the drop took; a spell may be all that is paid
    // for yet, and waiting lets the energy grow.
    const card = (before.hand || []).find((c) => c.affordable && c.summons);
    if (!card) {
      // Energy stands still while someone talks: a tap on the talk's bubble moves it on (and
      // on the open field it does nothing).
      const p = await pointOf(page, { x: 0.2, y: 0.6, w: 0.2, h: 0.05 });
      await page.touchscreen.tap(p.x, p.y);
      await sleep(500);
      continue;
    }
    const from = await pointOf(page, card);
    const box = await (await page.$('#canvas')).boundingBox();
    const rise = box.height / 3;
    await page.touchscreen.touchStart(from.x, from.y);
    for (let i = 1; i <= 10; ++i) {
      await page.touchscreen.touchMove(from.x, from.y - (rise * i) / 10);
      await sleep(30);
    }
    await page.touchscreen.touchEnd();
    await sleep(600);
    return { before, after: await battle(page), card };
  }
  return null;
}

// Frames the browser drew (requestAnimationFrame callbacks) per second over `ms`, with the
// game's own frame count over the same time.
export async function drawnFramesPerSecond(page, ms = 3000) {
  return page.evaluate((ms) => new Promise((done) => {
    let drawn = 0, start = 0, gameStart = 0;
    const step = (now) => {
      if (!start) {
        start = now;
        gameStart = Module._velmora_frames();
      } else {
        ++drawn;
      }
      if (now - start < ms) { requestAnimationFrame(step); return; }
      const seconds = (now - start) / 1000;
      done({ drawn: drawn / seconds, game: (Module._velmora_frames() - gameStart) / seconds });
    };
    requestAnimationFrame(step);
  }), ms);
}
