/*
 * Assembles the battle's overlay interface from widgets and hands the parts to the behaviours that
 * drive them. buildBattlePanels installs the pause holds, then builds the result panel, the
 * game-over panel, the treasure controls and the deck icon, on canvases whose sorting orders
 * decide what covers what. Each panel builder stores the objects it makes in the fields of its
 * panel behaviour, and leaves the panel inactive until something activates it. Callbacks reach the
 * panels through refs that they test at the time of the press. The treasure pop-up takes a pause
 * hold when it opens and gives it back when it closes.
 */
#include "screens/battle_panels.h"

#include <utility>

#include "battle/pause_holds.h"
#include "battle/unit.h"
#include "core/game_context.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/store.h"
#include "engine/ui/back_key.h"
#include "engine/ui/event_trigger.h"
#include "play/action_layer.h"
#include "play/action_log.h"
#include "play/run_log.h"
#include "presentation/safe_area_canvas.h"
#include "screens/card_detail_panel.h"
#include "screens/deck_panel.h"
#include "screens/game_over_panel.h"
#include "screens/hit_recap.h"
#include "screens/result_panel.h"
#include "screens/screen_widgets.h"
#include "screens/treasure_panel.h"

namespace {

namespace ui = engine::ui;
namespace anchor = ui::anchor;
namespace palette = ui::palette;
using engine::Color;
using screen_widgets::actionButton;
using screen_widgets::button;
using screen_widgets::label;

// Above the battle's interface and its dialogue (20); the deck list opens over everything.
constexpr int kPanelOrder = 30;
// The strip, the treasure button and the deck icon lie under the dialogue (20) and both panels (30
// and 31). The treasure pop-up adds 24 to this value: 12 + 24 = 36 covers the panels but stays
// below the deck list at 40, so a change here moves the pop-up too.
constexpr int kStripOrder = 12;
constexpr int kDeckOrder = 40;

}  // namespace

// Returns the panel with its root inactive; the caller decides when to show it. `healHero` is
// moved into the panel, which keeps it for later.
ResultPanel& buildResultPanel(engine::Engine& engine, GameContext& context, int sortingOrder,
                              std::function<void(int)> healHero) {
  auto& canvas = ui::createCanvas(engine, "ResultCanvas", sortingOrder);
  auto& root = engine.createObject("ResultPanel", &canvas);
  ui::fillRect(root);
  root.addBehaviour<SafeAreaCanvas>();
  screen_widgets::dim(root, "Dim", 0.55f);
  auto& panel = ui::createPanel(root, "Panel", anchor::kCenter, {0, 0}, {1220, 1780}).gameObject();
  auto& p = root.addBehaviour<ResultPanel>(context);
  p.healHero = std::move(healHero);
  // The callbacks below are kept after this function returns, so they capture this ref and test it
  // on each press. A plain reference would dangle if the panel were destroyed first.
  engine::Ref<ResultPanel> ref(&p);

  ui::Text& headline = label(panel, "Headline", "", 60, anchor::kTop, {0, -40}, {1100, 300});
  headline.bold = true;
  headline.lineSpacing = 1.1f;
  p.clearText = headline.gameObject();
  for (int i = 0; i < 3; ++i) {
    // The factor (i - 1) centres the row: the tiles stand at x -360, 0 and 360, and at 300 wide
    // they leave gaps of 60. A tap passes on the tile object itself, not its index.
    p.selectablePanel[static_cast<size_t>(i)] =
        screen_widgets::tile(panel, "Reward" + std::to_string(i), anchor::kTop,
                             {(i - 1) * 360.f, -380}, {300, 300}, [ref](engine::GameObject& t) {
                               if (ref) ref->onClickCardPanel(t);
                             });
  }
  p.cardDetailRoot =
      screen_widgets::detailPanel(context, panel, "Detail", anchor::kTop, {0, -740}, {1140, 400})
          .gameObject();

  ui::Image& bubble = ui::createPanel(panel, "TipBubble", anchor::kBottom, {0, 250}, {1140, 330},
                                      Color::hex(0xFFFDF6), 60);
  // The bubble stays active but fully transparent. With raycastTarget off, the unseen image cannot
  // catch taps meant for what lies under it.
  bubble.setAlpha(0);
  bubble.raycastTarget = false;
  p.speechBubbleObject = bubble.gameObject();
  auto& rabbit =
      ui::createImage(bubble.gameObject(), "Keeper", "rabbit", anchor::kLeft, {24, 0}, {150, 150});
  rabbit.raycastTarget = false;
  ui::Text& tip =
      ui::createText(bubble.gameObject(), "Tip", "", 40, anchor::kRight, {-30, 0}, {920, 290});
  tip.alignment = ui::TextAnchor::MiddleLeft;
  tip.shrinkToFit = true;
  tip.lineSpacing = 1.2f;
  p.speechBubbleTextObject = tip.gameObject();

  actionButton(
      panel, "Skip", context.words("スキップ", "Skip"), anchor::kBottomLeft, {40, 60}, {360, 150},
      play::SkipReward{},
      [ref] {
        if (ref) ref->onClickSkipButton();
      },
      palette::kSky, "icon.play");
  auto& suspend = actionButton(
      panel, "Suspend", context.words("中断", "Suspend"), anchor::kBottom, {0, 60}, {360, 150},
      play::ToggleSuspend{},
      [ref] {
        if (ref) ref->onClickSuspendButton();
      },
      Color::hex(0x8A7BA8), "icon.suspend");
  // The lookup depends on the button's text object being named "Label". The panel keeps that
  // object, not the button.
  p.suspendButtonText = suspend.gameObject().findChild("Label");
  p.suspendNote = ResultPanel::buildSuspendNote(panel, context, {0, 220});
  // Take is built without a callback, because its listener is added below, and it starts disabled
  // since no offer is selected yet.
  auto& confirm = button(panel, "Confirm", context.words("決定", "Take"), anchor::kBottomRight,
                         {-40, 60}, {360, 150}, nullptr, palette::kGood, "icon.check");
  confirm.interactable = false;
  p.confirmButton = confirm.gameObject();
  // Take issues the selected offer; the layer takes offer k while Take could be pressed.
  engine::Engine* e = &engine;
  // The press does not call takeReward itself. It issues an action, so a press on Take and a
  // TakeReward from elsewhere run through the one handler below. A negative selectedIndex means
  // there is nothing to take, and the press is then ignored.
  confirm.onClick.addListener([ref, e] {
    if (ref && ref->selectedIndex() >= 0)
      play::actionLayer(*e).issue(play::TakeReward{ref->selectedIndex()});
  });
  engine::ObjectRef confirmRef = confirm.gameObject();
  // The handler has two halves: the first carries out a TakeReward and reports whether it
  // succeeded, the second lists the TakeReward actions possible at this moment. Both ask whether
  // Take is reachable, so what is listed and what is accepted follow the same condition.
  play::actionLayer(engine).addHandler<play::TakeReward>(
      root,
      [ref, confirmRef](const play::Action& action) {
        // The order of the tests matters: both refs are checked before they are used, and
        // takeReward, which has effects, runs last and only if the button is reachable.
        return ref && confirmRef && play::reachable(*confirmRef.get()) &&
               ref->takeReward(std::get<play::TakeReward>(action).index);
      },
      [ref, confirmRef](std::vector<play::Action>& out) {
        if (!ref || !confirmRef || !play::reachable(*confirmRef.get())) return;
        for (int i = 0; i < 3; ++i) {
          // Each offer is asked separately. If canTake holds for 0 and 2 only, the list gains
          // TakeReward{0} and TakeReward{2}.
          if (ref->canTake(i)) out.emplace_back(play::TakeReward{i});
        }
      });
  // Hidden last, once the children, the panel's fields and the action handler are all in place.
  root.setActive(false);
  return p;
}

// Built like the result panel: the parts go into the fields of the GameOverPanel, whose own code
// fills the empty texts, and the root is returned inactive.
GameOverPanel& buildGameOverPanel(engine::Engine& engine, GameContext& context, int sortingOrder) {
  auto& canvas = ui::createCanvas(engine, "GameOverCanvas", sortingOrder);
  auto& root = engine.createObject("GameOverPanel", &canvas);
  ui::fillRect(root);
  root.addBehaviour<SafeAreaCanvas>();
  screen_widgets::dim(root, "Dim", 0.7f);
  auto& panel = ui::createPanel(root, "Panel", anchor::kCenter, {0, 0}, {1220, 1800}).gameObject();
  auto& p = root.addBehaviour<GameOverPanel>(context);
  engine::Ref<GameOverPanel> ref(&p);

  ui::Text& head = label(panel, "Headline", "", 62, anchor::kTop, {0, -36}, {1120, 190});
  head.bold = true;
  p.gameoverText = head.gameObject();
  ui::Text& score = label(panel, "Score", "", 72, anchor::kTop, {0, -236}, {1120, 110});
  score.bold = true;
  p.scoreText = score.gameObject();
  // Two text columns side by side: they start at x 60 and 620 and are 540 wide, so the first ends
  // at 600 and the second at 1160, inside the 1220 panel.
  for (int i = 0; i < 2; ++i) {
    ui::Text& d = label(panel, "Details" + std::to_string(i), "", 36, anchor::kTopLeft,
                        {60.f + i * 560.f, -370}, {540, 330});
    d.alignment = ui::TextAnchor::UpperLeft;
    d.lineSpacing = 1.15f;
    p.scoreDetails[static_cast<size_t>(i)] = d.gameObject();
  }
  auto& deck =
      ui::createPanel(panel, "Deck", anchor::kTop, {0, -720}, {1120, 520}, Color::hex(0xF3E6D0), 24)
          .gameObject();
  p.haveCard = deck;
  label(deck, "DeckTitle", context.words("デッキ", "Deck"), 34, anchor::kTop, {0, -10}, {600, 44},
        palette::kAccentDark);
  // Columns start at x 30, 390 and 750; the last ends at 1090, within the deck's 1120. They are
  // appended in order, so the index in ownedCardColumns runs from left to right.
  for (int i = 0; i < 3; ++i) {
    ui::Text& col = label(deck, "Column" + std::to_string(i), "", 30, anchor::kTopLeft,
                          {30.f + i * 360.f, -56}, {340, 450});
    col.alignment = ui::TextAnchor::UpperLeft;
    p.ownedCardColumns.emplace_back(col.gameObject());
  }
  // The recap gets the same position and size as the deck panel above, so either can stand in the
  // other's place. Move or resize them together.
  p.recap = &hit_recap::build(context, panel, {0, -720}, {1120, 520});
  // Each run keeps its own actions with its row ("watch" plays them back).
  p.actionLog = [e = &engine] {
    const auto* log = e->getSystem<play::RunLog>();
    // Without a RunLog system, or when the log has nothing taken, the result is an empty string,
    // not an error.
    const auto taken = log ? log->taken() : std::nullopt;
    return taken ? play::writeLog(*taken) : std::string();
  };
  p.recapToggle = button(
                      panel, "RecapToggle", context.words("敗因 / デッキ", "Recap / Deck"),
                      anchor::kTopRight, {-40, -580}, {320, 120},
                      [ref] {
                        if (ref) ref->toggleRecap();
                      },
                      palette::kSky)
                      .gameObject();
  // The ruby row starts at 1262, just under the deck and recap area, which ends at 720 + 520 =
  // 1240.
  auto& rubyRow = ui::createImage(panel, "RubyIcon", "ruby", anchor::kTop, {-330, -1262}, {96, 96});
  rubyRow.raycastTarget = false;
  ui::Text& rubies = label(panel, "Ruby", "", 56, anchor::kTop, {60, -1262}, {700, 96});
  rubies.bold = true;
  p.ruby = rubies.gameObject();

  // The ruby bonus stands above the back button: after a cleared run, when the restart and
  // the continue are hidden, the two left form one column.
  p.rubyBonusButton = actionButton(
                          panel, "RubyBonus", context.words("広告でルビー2倍", "Ad: double rubies"),
                          anchor::kBottomRight, {-40, 220}, {550, 150}, play::DoubleRubies{},
                          [ref] {
                            if (ref) ref->clickRubyBonus();
                          },
                          Color::hex(0xC2185B), "icon.ad")
                          .gameObject();
  // Continue stands above Restart on the left: Restart covers 40 to 190 from the bottom and this
  // button starts at 220. Each column takes 40 + 550 = 590 of the 1220 width, which leaves 40
  // between left and right.
  p.continueButton = actionButton(
                         panel, "Continue", context.words("広告でコンティニュー", "Ad: continue"),
                         anchor::kBottomLeft, {40, 220}, {550, 150}, play::ContinueAfterAdvert{},
                         [ref] {
                           if (ref) ref->clickContinue();
                         },
                         palette::kGood, "icon.retry")
                         .gameObject();
  p.restartButton = actionButton(
                        panel, "Restart", context.words("もう一度", "Restart"), anchor::kBottomLeft,
                        {40, 40}, {550, 150}, play::Restart{},
                        [ref] {
                          if (ref) ref->clickRestartButton();
                        },
                        palette::kAccent, "icon.play")
                        .gameObject();
  // Unlike the other buttons here, Back is not stored in a field of the panel.
  actionButton(
      panel, "Back", context.words("戻る", "Back"), anchor::kBottomRight, {-40, 40}, {550, 150},
      play::BackToTitle{},
      [ref] {
        if (ref) ref->clickBackTitleButton();
      },
      palette::kSky, "icon.home");
  root.setActive(false);
  return p;
}

// Builds three canvases: the strip, the pop-up list and the button that opens it. The strip and
// the pop-up each have their own TreasurePanel with its own icons, both working from the same
// context.
void buildTreasureStrip(engine::Engine& engine, GameContext& context, int sortingOrder) {
  // The strip is for reading at a glance; it never takes a touch, so cards still drop on the
  // field beneath it.
  auto& canvas = ui::createCanvas(engine, "TreasureStripCanvas", sortingOrder);
  auto& strip = engine.createObject("TreasureStrip", &canvas);
  ui::fillRect(strip);
  strip.addBehaviour<SafeAreaCanvas>();
  auto& glance = strip.addBehaviour<TreasurePanel>(context);
  glance.saysWhenEmpty = false;  // the field beneath shows through: nothing to say there
  // A fixed pool of 30 inactive icons, 18 to a row. Icon 20 gets column 2 and row 1, so x = 12 + 2
  // * 64 = 140 and y = -184 - 64 = -248. The order in treasureIcons is the reading order.
  for (int i = 0; i < 30; ++i) {
    const int col = i % 18, row = i / 18;
    ui::Image& icon = ui::createImage(strip, "Treasure" + std::to_string(i), "", anchor::kTopLeft,
                                      {12.f + col * 64.f, -184.f - row * 64.f}, {60, 60});
    icon.raycastTarget = false;
    icon.gameObject().setActive(false);
    glance.treasureIcons.emplace_back(icon.gameObject());
  }

  // The list to tap: a button opens every owned treasure as a large tile with its description.
  // The battle waits while it is open, as it does for the deck list.
  auto& popCanvas = ui::createCanvas(engine, "TreasureListCanvas", sortingOrder + 24);
  auto& popUp = engine.createObject("TreasureList", &popCanvas);
  ui::fillRect(popUp);
  popUp.addBehaviour<SafeAreaCanvas>();
  screen_widgets::dim(popUp, "Dim", 0.82f);
  screen_widgets::popUpTitle(popUp, context.words("おたから", "Treasures"));
  auto& panel = popUp.addBehaviour<TreasurePanel>(context);
  engine::Ref<TreasurePanel> ref(&panel);
  // The same count as the strip, in 6 columns and 5 rows. The last tile, 29, has column 5 and row
  // 4, which puts it at x 1060 and y -976. A pitch of 204 leaves 24 between tiles of 180.
  for (int i = 0; i < 30; ++i) {
    const int col = i % 6, row = i / 6;
    auto& t = screen_widgets::tile(popUp, "Treasure" + std::to_string(i), anchor::kTopLeft,
                                   {40.f + col * 204.f, -160.f - row * 204.f}, {180, 180},
                                   [ref](engine::GameObject& tapped) {
                                     if (ref) ref->clickTreasurePanelChild(tapped);
                                   });
    t.setActive(false);
    panel.treasureIcons.emplace_back(t);
  }
  auto& detail = screen_widgets::detailPanel(context, popUp, "TreasureDetail", anchor::kBottom,
                                             {0, 230}, {1200, 420});
  // With this flag set, the detail panel closes itself on the next press, as
  // CardDetailPanel::update does.
  detail.isTreasurePanelDetail = true;
  panel.treasureDetailPanel = detail.gameObject();

  engine::ObjectRef popRef = popUp;
  // Does nothing if the pop-up is gone or already closed, so the hold is released only when an
  // open list closes. The key must be the one that the opening button holds, or the battle would
  // stay paused.
  auto close = [popRef] {
    auto* o = popRef.get();
    if (!o || !o->activeSelf()) return;
    o->setActive(false);
    if (auto* holds = PauseHolds::of(o->engine())) holds->release(PauseHolds::kTreasures);
  };
  actionButton(popUp, "Close", context.words("閉じる", "Close"), anchor::kBottomLeft, {40, 50},
               {560, 150}, play::CloseTreasures{}, close, palette::kSky, "icon.close")
      .gameObject()
      .addBehaviour<ui::BackKey>();
  // Set inactive directly, not through `close`: no hold has been taken at this point, so none may
  // be released.
  popUp.setActive(false);

  auto& buttonCanvas = ui::createCanvas(engine, "TreasureButtonCanvas", sortingOrder);
  auto& buttonArea = engine.createObject("TreasureButtonArea", &buttonCanvas);
  ui::fillRect(buttonArea);
  buttonArea.addBehaviour<SafeAreaCanvas>();
  actionButton(
      buttonArea, "TreasureButton", "", anchor::kTopRight, {-24, -190}, {140, 140},
      play::OpenTreasures{},
      [popRef] {
        // The counterpart of `close`: an open list is left alone, so a repeated action does not
        // take the hold a second time. The hold is taken before the list appears. Without a
        // PauseHolds in the engine, the list still opens but nothing is paused.
        auto* o = popRef.get();
        if (!o || o->activeSelf()) return;
        if (auto* holds = PauseHolds::of(o->engine())) holds->hold(PauseHolds::kTreasures);
        o->setActive(true);
      },
      palette::kPanel, "treasure_box");
}

// The returned pointers do not own the objects, which live in the engine. The treasure and deck
// controls are not returned; they work through their own buttons.
BattlePanels buildBattlePanels(engine::Engine& engine, GameContext& context,
                               std::function<void(int)> healHero) {
  BattlePanels out;
  PauseHolds::install(engine);
  // `healHero` is moved away here and must not be used after this line.
  out.resultPanel =
      &buildResultPanel(engine, context, kPanelOrder, std::move(healHero)).gameObject();
  out.gameoverPanel = &buildGameOverPanel(engine, context, kPanelOrder + 1).gameObject();
  buildTreasureStrip(engine, context, kStripOrder);
  // The list is built before the icon because deckIcon needs the list it belongs to.
  auto& list = screen_widgets::deckPanel(engine, context, kDeckOrder, {});
  auto& iconCanvas = ui::createCanvas(engine, "DeckIconCanvas", kStripOrder);
  auto& iconArea = engine.createObject("DeckIconArea", &iconCanvas);
  ui::fillRect(iconArea);
  iconArea.addBehaviour<SafeAreaCanvas>();
  screen_widgets::deckIcon(iconArea, list);
  return out;
}
