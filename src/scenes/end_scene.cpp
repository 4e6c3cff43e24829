/*
 * Shows the ending as a tall column of text that scrolls up once between two dark bands, with a
 * bobbing cast and a button back to the title below. Three helpers turn the context into strings
 * for the column: the story's close and the run summary depend on the mode just played, while the
 * credits vary only by language. Creation order sets the layering: backdrop, shade and roll come
 * first, then the bands that hide the roll's ends, then the cast, title and button on top of the
 * bands.
 */
#include "scenes/end_scene.h"

#include <memory>

#include "core/game_context.h"
#include "core/stage_table.h"
#include "engine/engine.h"
#include "engine/tween.h"
#include "engine/ui/rect_transform.h"
#include "rules/modes.h"
#include "rules/rewards.h"
#include "scenes/scene_view.h"
#include "screens/screen_widgets.h"

namespace scenes {

namespace {

namespace ui = engine::ui;
namespace anchor = ui::anchor;
namespace palette = ui::palette;
using engine::Color;
using screen_widgets::actionButton;

using screen_widgets::label;

/// Seconds the credits take to roll past.
constexpr float kRollSeconds = 40;

// Only the opening lines depend on hard mode; the rest is shared. Both openings end in a blank
// line, so the joined text keeps its paragraph gap.
std::string closing(const GameContext& context) {
  const Mode m = context.run.mode();
  const bool hard = rules::isHardMode(m);
  const std::string first =
      hard ? context.text("ひつじも、はじまりの者も、\nもう君の前には立たない。\n\n",
                          "Neither the sheep nor the Origin\nstands in your way now.\n\n")
           : context.text("ひつじとの戦いは終わった。\n\n",
                          "The battle with the sheep is over.\n\n");
  return first + context.text(
                     "カードに宿った仲間たちは\nそれぞれの森へ帰っていく。\n\n"
                     "うさぎの店の灯りは\n今日もどこかで旅人を待っている。\n\n"
                     "そして君の冒険は\nまた新しいデッキから始まる。",
                     "The friends who lived in your cards\nwalk home to their forests.\n\n"
                     "Somewhere, the rabbit's shop\nkeeps its lantern lit for travellers.\n\n"
                     "And your next adventure\nbegins with a fresh deck.");
}

// Both languages run to 20 lines, counting the blank ones, so one text box serves either. Keep
// them level when adding an entry.
std::string credits(const GameContext& context) {
  return context.text(
      "スタッフ\n\n"
      "ゲームデザイン\nヴェルモラ チーム\n\n"
      "プログラム\nエンジン・バトル・画面・会話・音\nヴェルモラ チーム\n\n"
      "絵\nNoto Color Emoji をもとに\nヴェルモラ チーム\n\n"
      "音楽・効果音\nヴェルモラ チーム（自作シンセ）\n\n"
      "文字\nNoto Sans CJK JP\n\n"
      "遊んでくれて ありがとう！",
      "Staff\n\n"
      "Game design\nThe Velmora team\n\n"
      "Programming\nEngine, battle, screens, dialogue, sound\nThe Velmora team\n\n"
      "Pictures\nBuilt on Noto Color Emoji\nby the Velmora team\n\n"
      "Music and sound\nThe Velmora team, on its own synthesizer\n\n"
      "Lettering\nNoto Sans CJK JP\n\n"
      "Thank you for playing!");
}

// Yields four lines: heading, mode, score and deck size. The mode is read from the computed score,
// so the label and the total describe the same run.
std::string runSummary(const GameContext& context) {
  const rules::RunScore s = rules::scoreOf(context.run);
  const bool hard = rules::isHardMode(s.mode);
  const bool noPower = rules::isWithoutRelease(s.mode);
  std::string mode = hard ? context.text("ハード", "Hard") : context.text("ノーマル", "Normal");
  // A suffix to the name chosen above, for example "Hard" becomes "Hard, no power".
  if (noPower) mode += context.text(" 力の解放なし", ", no power");
  return context.text("今回の冒険", "This adventure") + "\n" + mode + "\n" +
         context.text("スコア ", "Score ") + std::to_string(s.total()) + "\n" +
         context.text("デッキ ", "Deck ") + std::to_string(context.run.deck().size()) +
         context.text("枚", " cards");
}

}  // namespace

void buildEndScene(engine::Engine& engine, GameContext& context) {
  addSceneBasics(engine, context, "エンディング", "Ending");
  auto& canvas = ui::createCanvas(engine, "EndCanvas", 0);
  ui::Image& sky =
      ui::createImage(canvas, "Backdrop", "bg.field3", anchor::kCenter, {0, 0}, {0, 0});
  sky.preserveAspect = false;
  ui::fillRect(sky.gameObject());
  screen_widgets::dim(canvas, "Shade", 0.35f);

  // The roll: the story's close, the run, the credits, rising from below the screen.
  auto& roll = engine.createObject("Roll", &canvas);
  auto& rollRect = ui::placeRect(roll, anchor::kBottom, {0, 0}, {1200, 2200});
  // Anchored to the screen's bottom edge but held by its own top, the roll starts wholly below the
  // screen.
  rollRect.pivot = {0.5f, 1};
  ui::Text& story =
      label(roll, "Story", closing(context), 50, anchor::kTop, {0, 0}, {1160, 900}, Color::white());
  story.lineSpacing = 1.25f;
  story.outlineWidth = 4;
  story.outlineColor = Color::hex(0x1E1A2E);
  // Offsets are measured down from the roll's top: the story takes 0 to 900, this block 940 to
  // 1300, and the credits start at 1340, leaving gaps of 40.
  ui::Text& run = label(roll, "Run", runSummary(context), 52, anchor::kTop, {0, -940}, {1000, 360},
                        Color::hex(0xFFD98A));
  run.bold = true;
  run.outlineWidth = 4;
  run.outlineColor = Color::hex(0x1E1A2E);
  ui::Text& staff = label(roll, "Credits", credits(context), 44, anchor::kTop, {0, -1340},
                          {1160, 1100}, Color::white());
  staff.lineSpacing = 1.2f;
  staff.outlineWidth = 3;
  staff.outlineColor = Color::hex(0x1E1A2E);
  // The distance is the roll's height, a 1920-unit screen and 200 to spare, 4320 in all. Its lower
  // edge goes from -2200 to 2120, past the top. Linear easing over 40 seconds gives a steady 108
  // units a second.
  engine::doLocalMoveY(roll, 2200 + 1920 + 200, kRollSeconds)
      ->setRelative()
      .setEase(engine::Ease::Linear)
      .setDelay(1.5f);

  // The words rise from behind the cast and button and leave behind the title, each on a
  // band of night, so no line is read half covered.
  const struct {
    const char* name;
    engine::Vec2 anchorAt;
    float height;
  } bands[] = {{"TopBand", anchor::kTop, 200}, {"BottomBand", anchor::kBottom, 430}};
  for (const auto& band : bands) {
    ui::Image& b = ui::createImage(canvas, band.name, "", band.anchorAt, {0, 0}, {0, band.height});
    auto* rect = b.gameObject().getBehaviour<ui::RectTransform>();
    // Anchors from 0 to 1 across, with no extra width, stretch the band over the full screen.
    // Using the edge's own y for both anchors and pivot makes the height grow inwards: down from
    // the top, up from the bottom.
    rect->anchorMin = {0, band.anchorAt.y};
    rect->anchorMax = {1, band.anchorAt.y};
    rect->pivot = {0.5f, band.anchorAt.y};
    rect->sizeDelta = {0, band.height};
    b.setColor(Color::hex(0x140E1C));
    b.raycastTarget = false;
  }

  // Everyone who came along waves goodbye from the bottom of the screen.
  const char* cast[] = {"card.Dog1", "card.Monkey1", "hero", "card.Pheasant1", "rabbit", "sheep"};
  // Six figures stand 200 apart, from x -500 to 500. They reach 230 + 170 = 400, or 426 at the top
  // of the bob, just inside the 430-high bottom band. Periods from 0.8 to 1.45 seconds keep them
  // from moving in step.
  for (int i = 0; i < 6; ++i) {
    ui::Image& who = ui::createImage(canvas, "Cast", cast[i], anchor::kBottom,
                                     {-500.f + i * 200.f, 230}, {170, 170});
    who.raycastTarget = false;
    engine::doLocalMoveY(who.gameObject(), 26, 0.8f + 0.13f * i)
        ->setRelative()
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::Yoyo);
  }

  ui::Text& title = label(canvas, "Fin", context.text("おしまい", "The End"), 96, anchor::kTop,
                          {0, -60}, {900, 140}, Color::hex(0xFFD98A));
  title.bold = true;
  title.outlineWidth = 8;
  title.outlineColor = Color::hex(0x4A2A10);

  // The flag is held by shared_ptr so that copies of the handler see the same value. The context
  // is captured by reference and must outlive the button.
  actionButton(
      canvas, "Restart", context.text("タイトルへ", "Back to the title"), anchor::kBottom, {0, 40},
      {640, 150}, play::FinishEnding{},
      [&context, done = std::make_shared<bool>(false)] {
        // One way back: a second tap during the fade must not start a second change.
        if (*done) return;
        *done = true;
        context.sceneFlow().backToTitle(false);
      },
      palette::kAccent, "icon.home");
}

}  // namespace scenes
