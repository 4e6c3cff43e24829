/*
 * Shows first-time hints one at a time and holds the game still while one is up. notice() queues
 * an unseen hint, showNextWhenUncovered() decides when the front of the queue may appear, and
 * dismiss() marks it seen, drops it and lets the game run on. While showing_ is set the queue's
 * front is the hint on show, so the queue, the panel and the pause have to change together. The
 * functions in hints build the widgets and register a display that finds or makes a board when a
 * hint is asked for.
 */
#include "screens/hint_board.h"

#include "battle/battle_game_manager.h"
#include "battle/pause_holds.h"

#include <algorithm>

#include "core/game_context.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/back_key.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/widgets.h"
#include "play/action_layer.h"
#include "presentation/fade_panel.h"
#include "presentation/safe_area_canvas.h"
#include "presentation/scene_players.h"
#include "screens/screen_widgets.h"
#include "screens/ui_refs.h"

namespace {

namespace ui = engine::ui;
namespace anchor = ui::anchor;
namespace palette = ui::palette;
using engine::Color;

/// Over the battle's and the shop's panels, under the settings.
constexpr int kSortingOrder = 80;

}  // namespace

// The texts are function statics, built when first needed and kept until the program ends, so
// callers may hold on to the returned reference.
const HintBoard::Words& HintBoard::words(HintId id) {
  static const Words kFlyer{{"空を飛ぶ敵", "A flying enemy"},
                            {"格闘タイプは空の敵に届きません。\n射撃タイプや魔法で落としましょう。",
                             "Fighters cannot reach a flyer.\nBring shooters or magic."}};
  static const Words kBack{{"背後から攻撃!", "Back attack!"},
                           {"敵の後ろから当てると\nダメージが1.5倍になります。",
                            "A hit from behind an enemy\ndeals 1.5 times the damage."}};
  static const Words kChest{{"宝箱", "A treasure chest"},
                            {"仲間で叩いて壊すと\n中身が手に入ります。",
                             "Break it with your units\nto win what is inside."}};
  static const Words kMagic{{"魔法のカード", "A magic card"},
                            {"魔法は場所に落とすと\nその場ですぐ効きます。",
                             "Drop a magic card on the field:\nit works at once, right there."}};
  static const Words kShop{
      {"お店", "The shop"},
      {"ゴールドで道具やカードを買えます。\n品物をタップして「購入」で買います。",
       "Spend gold on tools and cards.\nTap an offer, then press Buy."}};
  static const Words kRubyShop{
      {"ルビーのお店", "The ruby shop"},
      {"ルビーでこの冒険の品を買えます。\n品物をタップして「購入」で買います。",
       "Spend rubies on this run's goods.\nTap an offer, then press Buy."}};
  static const Words kLastEnemy{
      {"最後の敵", "The last enemy"},
      {"最後の敵を倒すとステージクリア。\n宝箱はしばらくすると消えます。",
       "The stage is won when its last enemy\nfalls. The chest leaves soon after."}};
  switch (id) {
    case HintId::Flyer:
      return kFlyer;
    case HintId::BackAttack:
      return kBack;
    case HintId::Chest:
      return kChest;
    case HintId::MagicCard:
      return kMagic;
    case HintId::RubyShop:
      return kRubyShop;
    case HintId::LastEnemy:
      return kLastEnemy;
    case HintId::Shop:
      // The shop's words double as the fallback after the switch, so a value outside the enum
      // still gets a valid reference.
      break;
  }
  return kShop;
}

bool HintBoard::notice(HintId id) {
  if (seen(context_.store, id)) return false;
  // The hint on show stays at the front of the queue until it is dismissed, so this one search
  // covers both a waiting hint and the visible one. It answers true without queuing a second copy.
  if (std::find(queue_.begin(), queue_.end(), id) != queue_.end()) return true;
  queue_.push_back(id);
  // Tried at once, so with nothing in the way the hint is up, and the game paused, before this
  // call returns.
  showNextWhenUncovered();
  return true;
}

// Nothing here is told when a cover clears, a drag ends or a talk finishes, so the conditions are
// tested again on each update.
void HintBoard::update() { showNextWhenUncovered(); }

void HintBoard::dismiss() {
  if (queue_.empty()) return;
  // A hint that is still waiting must not be marked seen: the player has not read it yet.
  if (!showing_) return;
  // The key comes from the queue's front, so this has to run before the erase. Committing straight
  // away keeps the hint from coming back if the game closes soon after.
  context_.store.setInt(storeKey(queue_.front()), 1);
  context_.store.commit();
  queue_.erase(queue_.begin());
  showing_ = false;
  ui_refs::setActive(panel, false);
  // The pause is given back before the next hint is tried. pauseGame() does nothing while
  // pausedByMe_ is set, so in the other order the next hint would lose its pause.
  resumeGame();
  showNextWhenUncovered();
}

void HintBoard::showNextWhenUncovered() {
  if (showing_ || queue_.empty()) return;
  // A scene without a fade panel gives null here and counts as uncovered.
  if (auto* cover = ScenePlayers::of(engine()).fade.get(); cover && cover->isCovering()) return;
  // Nor while the player holds a card on its way to the field: the hint would take the drop
  // and the card would go back to the hand. It shows once the finger lifts.
  if (auto* input = engine().getSystem<engine::Input>(); input && input->pointer().dragging) return;
  // A hint never talks over a talk, nor before a newcomer's first battle has taught the drag.
  if (auto* battle = engine().firstListed<BattleGameManager>();
      battle && (battle->isPaused || battle->lessonPending()))
    return;
  showing_ = true;
  const Words& w = words(queue_.front());
  ui_refs::setWords(titleText, context_.words(w.title));
  ui_refs::setWords(bodyText, context_.words(w.body));
  ui_refs::setActive(panel, true);
  pauseGame();
}

void HintBoard::pauseGame() {
  // Taking the pause twice would store the stopped clock's 0 as the scale to return to.
  if (pausedByMe_) return;
  pausedByMe_ = true;
  // The game's one pause owner where the scene has it (the battle), so a hint and the pause
  // menu or the deck list never fight over the time scale.
  if (auto* holds = PauseHolds::of(engine())) {
    holds->hold(PauseHolds::kHint);
    return;
  }
  // Without a pause owner the board stops the clock itself and remembers the scale it found.
  resumeScale_ = time().timeScale;
  time().timeScale = 0;
}

void HintBoard::resumeGame() {
  if (!pausedByMe_) return;
  pausedByMe_ = false;
  if (auto* holds = PauseHolds::of(engine()); holds && holds->held(PauseHolds::kHint)) {
    holds->release(PauseHolds::kHint);
    return;
  }
  // Only a clock still at 0 is restarted, so a scale set by other code in the meantime is kept. A
  // remembered 2 comes back as 2, and a remembered 0 becomes 1.
  if (time().timeScale == 0) time().timeScale = resumeScale_ > 0 ? resumeScale_ : 1;
}

namespace hints {

HintBoard& buildHintBoard(engine::Engine& engine, GameContext& context) {
  // The pause owner is installed only outside a frame. A board built during a frame uses the owner
  // that is already there, or else the time scale.
  if (!engine.inFrame()) PauseHolds::install(engine);
  auto& canvas = ui::createCanvas(engine, "HintCanvas", kSortingOrder);
  auto& root = engine.createObject("HintBoard", &canvas);
  ui::fillRect(root);
  root.addBehaviour<SafeAreaCanvas>();
  // The behaviour sits on the root, and only the child "Shown" is switched on and off. Hiding the
  // panel therefore leaves the object that carries update() active.
  auto& board = root.addBehaviour<HintBoard>(context);

  auto& shown = engine.createObject("Shown", &root);
  ui::fillRect(shown);
  // A tap anywhere puts the hint away.
  auto& shade = screen_widgets::dim(shown, "Dim", 0.55f);
  // The button's handler keeps this checked reference, so a press after the board is gone does
  // nothing.
  engine::Ref<HintBoard> ref(&board);
  // The same decision as its button, so it is one action.
  shade.addBehaviour<ui::EventTrigger>().pointerClick = [&engine](ui::PointerEventData&) {
    play::actionLayer(engine).issue(play::Press{"Card/Ok"});
  };
  ui::Image& card = ui::createPanel(shown, "Card", anchor::kCenter, {0, 120}, {1080, 620},
                                    Color::hex(0xFFF8EC), 40);
  card.outlineColor = palette::kPanelEdge;
  card.outlineWidth = 5;
  ui::createImage(card.gameObject(), "Icon", "icon.hint", anchor::kTopLeft, {40, -36}, {110, 110})
      .raycastTarget = false;
  ui::Text& title = screen_widgets::label(card.gameObject(), "Title", "", 64, anchor::kTopLeft,
                                          {170, -36}, {860, 110}, palette::kAccentDark);
  title.bold = true;
  title.alignment = ui::TextAnchor::MiddleLeft;
  ui::Text& body = screen_widgets::label(card.gameObject(), "Body", "", 48, anchor::kTop, {0, -170},
                                         {980, 260}, palette::kInk);
  body.alignment = ui::TextAnchor::UpperLeft;
  screen_widgets::button(
      card.gameObject(), "Ok", context.words("わかった", "Got it"), anchor::kBottom, {0, 36},
      {420, 130},
      [ref] {
        if (ref) ref->dismiss();
      },
      palette::kGood, "icon.check")
      .gameObject()
      .addBehaviour<ui::BackKey>();
  board.panel = shown;
  board.titleText = title.gameObject();
  board.bodyText = body.gameObject();
  // Hidden last, which matches the new board's state: nothing queued and showing_ false.
  shown.setActive(false);
  return board;
}

namespace {

// Keeps the engine but no board. Each show() looks the board up again, so one that has gone is
// replaced by a new one instead of being used through a stale pointer.
class BoardDisplay : public HintDisplay {
 public:
  explicit BoardDisplay(engine::Engine& engine) : engine_(engine) {}
  bool show(GameContext& context, HintId id) override {
    auto* board = engine_.findBehaviour<HintBoard>();
    if (!board) board = &buildHintBoard(engine_, context);
    return board->notice(id);
  }

 private:
  engine::Engine& engine_;
};

}  // namespace

void installBoard(engine::Engine& engine) {
  // Any display already registered stays in place, whatever its type.
  if (engine.getSystem<HintDisplay>()) return;
  installDisplay(engine, std::make_unique<BoardDisplay>(engine));
}

}  // namespace hints
