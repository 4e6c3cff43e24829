#include "screens/pause_panel.h"

#include "battle/pause_holds.h"
#include "core/game_context.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/back_key.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "play/action_layer.h"
#include "presentation/safe_area_canvas.h"
#include "screens/screen_widgets.h"

namespace {
namespace ui = engine::ui;
namespace anchor = ui::anchor;
namespace palette = ui::palette;
using screen_widgets::button;
// The menu is one row of buttons over the card bar, so the field above stays in sight.
constexpr float kRowY = -150;
constexpr engine::Vec2 kButtonSize{390, 150};
constexpr float kColumnStep = 405;
constexpr engine::Vec2 kMenuSize{1260, 360};
constexpr float kDimAlpha = 0.35f;
}  // namespace

bool PausePanel::isOpen() const { return panelObject && panelObject->activeSelf(); }

bool PausePanel::canOpen() const {
  return !isOpen() && !leaving_ && panelObject && (!canPause || canPause());
}

void PausePanel::onDestroy() {
  // A panel destroyed while open would otherwise leave its hold behind, with nobody left to
  // release it.
  if (auto* holds = PauseHolds::of(engine())) holds->release(PauseHolds::kMenu);
}

void PausePanel::open() {
  if (!canOpen()) return;
  // The layout is redone at each opening because openSettings is a public callback that can be set
  // or cleared after the panel is built.
  layOut(bool(openSettings));
  if (auto* holds = PauseHolds::of(engine())) holds->hold(PauseHolds::kMenu);
  panelObject->setActive(true);
}

void PausePanel::layOut(bool withSettings) {
  // Without a settings panel its button goes, and the way back takes its row.
  if (settingsButton) settingsButton->setActive(withSettings);
  auto rectOf = [](const engine::ObjectRef& o) {
    return o ? o->getBehaviour<engine::ui::RectTransform>() : nullptr;
  };
  auto* resume = rectOf(resumeButton);
  auto* back = rectOf(backButton);
  auto* settings = rectOf(settingsButton);
  if (!resume || !back || !settings) return;
  // Three buttons left to right; two sit either side of the middle.
  const float half = withSettings ? kColumnStep : kColumnStep / 2;
  resume->setAnchoredPosition({-half, kRowY});
  settings->setAnchoredPosition({0, kRowY});
  back->setAnchoredPosition({half, kRowY});
}

void PausePanel::resume() {
  // While leaving, the menu stays up although its hold is released, so a late resume must not
  // close it.
  if (!isOpen() || leaving_) return;
  panelObject->setActive(false);
  if (auto* holds = PauseHolds::of(engine())) holds->release(PauseHolds::kMenu);
}

void PausePanel::toggle() {
  if (isOpen()) {
    resume();
  } else {
    open();
  }
}

void PausePanel::clickSettings() {
  if (openSettings) openSettings();
}

void PausePanel::clickBackToTitle() {
  if (leaving_ || !backToTitle) return;
  // Set before the callback so that a second press, or a call back into this panel, finds the exit
  // already taken. Without a backToTitle callback the flag stays false and the menu remains
  // usable.
  leaving_ = true;
  // The battle stops itself for good; time must run again for the fade to the title.
  backToTitle();
  // Released only after backToTitle has run, so that game time does not restart before the battle
  // has been told to stop. The panel must still exist at this point, since engine() is called on
  // it.
  if (auto* holds = PauseHolds::of(engine())) holds->release(PauseHolds::kMenu);
}

PausePanel& buildPausePanel(engine::Engine& engine, GameContext& context, int sortingOrder) {
  PauseHolds::install(engine);
  auto& canvas = ui::createCanvas(engine, "PauseCanvas", sortingOrder);
  auto& control = engine.createObject("PauseControl", &canvas);
  auto& pause = control.addBehaviour<PausePanel>();
  engine::Ref<PausePanel> ref(&pause);

  auto& root = engine.createObject("PausePanel", &canvas);
  ui::fillRect(root);
  root.addBehaviour<SafeAreaCanvas>();
  // The field stays in sight while paused, to read the fight before resuming: a light dim,
  // and the menu over the card bar rather than over the field.
  screen_widgets::dim(root, "Dim", kDimAlpha);
  auto& panel = ui::createPanel(root, "Panel", anchor::kBottom, {0, 20}, kMenuSize).gameObject();
  pause.menuObject = panel;
  ui::Text& head = screen_widgets::label(panel, "Headline", context.words("ポーズ中", "Paused"), 64,
                                         anchor::kTop, {0, -20}, {800, 100});
  head.bold = true;
  // The keys and the window's focus are read where a replay applies its actions: at the start
  // of a frame, as actions.
  play::ActionLayer& layer = play::actionLayer(engine);
  layer.addFrameHook(control, [ref, &layer, &engine] {
    auto* input = engine.getSystem<engine::Input>();
    if (!ref || !input) return;
    if (input->focusWasLost()) {
      layer.issue(play::PauseBattle{});
    } else if (input->pausePressed()) {
      layer.issue(ref->isOpen() ? play::Action(play::ResumeBattle{}) : play::PauseBattle{});
    }
  });
  layer.addHandler<play::PauseBattle>(
      control,
      [ref](const play::Action&) {
        if (!ref || !ref->canOpen()) return false;
        ref->open();
        return true;
      },
      [ref](std::vector<play::Action>& out) {
        if (ref && ref->canOpen()) out.emplace_back(play::PauseBattle{});
      });
  auto resumable = [ref] { return ref && ref->isOpen() && !ref->leaving(); };
  layer.addHandler<play::ResumeBattle>(
      control,
      [ref, resumable](const play::Action&) {
        if (!resumable()) return false;
        ref->resume();
        return true;
      },
      [resumable](std::vector<play::Action>& out) {
        if (resumable()) out.emplace_back(play::ResumeBattle{});
      });
  auto& resumeButton = screen_widgets::actionButton(
      panel, "Resume", context.words("つづける", "Resume"), anchor::kTop, {-kColumnStep, kRowY},
      kButtonSize, play::ResumeBattle{},
      [ref] {
        if (ref) ref->resume();
      },
      palette::kGood, "icon.play");
  resumeButton.gameObject().addBehaviour<ui::BackKey>();
  pause.resumeButton = resumeButton.gameObject();
  pause.settingsButton = button(
                             panel, "Settings", context.words("設定", "Settings"), anchor::kTop,
                             {0, kRowY}, kButtonSize,
                             [ref] {
                               if (ref) ref->clickSettings();
                             },
                             palette::kSky, "icon.hint")
                             .gameObject();
  pause.backButton =
      button(
          panel, "BackToTitle", context.words("中断してタイトルへ", "Suspend to title"),
          anchor::kTop, {kColumnStep, kRowY}, kButtonSize,
          [ref] {
            if (ref) ref->clickBackToTitle();
          },
          palette::kAccent, "icon.home")
          .gameObject();
  pause.panelObject = root;
  root.setActive(false);
  return pause;
}
