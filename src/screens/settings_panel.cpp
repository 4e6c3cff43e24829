/*
 * Shows the player's settings as rows of sliders and choice buttons, and carries a tap through to
 * the engine, the context and the store. A choice button calls a setter, which updates its state
 * and rebuilds the whole box so that the lit button matches. The volume sliders take another path:
 * their setters move the existing fill, knob and number, because a rebuild would destroy the track
 * under the finger. openSettings() finds or builds the panel, and open() reloads the stored values
 * before the rows are made.
 */
#include "screens/settings_panel.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/game_context.h"
#include "core/save_data.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/ui/back_key.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/text_size.h"
#include "engine/ui/widgets.h"
#include "presentation/audio/game_audio.h"
#include "presentation/localized_text.h"
#include "presentation/safe_area_canvas.h"
#include "presentation/sound_levels.h"
#include "screens/screen_widgets.h"
#include "services/platform_services.h"

namespace {

namespace ui = engine::ui;
namespace anchor = ui::anchor;
namespace palette = ui::palette;
using engine::Color;

constexpr int kSortingOrder = 90;
constexpr float kBoxWidth = 1160, kBoxHeight = 1660;
constexpr float kLabelX = 50, kLabelWidth = 380;
// The columns fill the box: captions end at 50 + 380 = 430, controls start at 440 and end at 440 +
// 670 = 1110, which leaves the same margin of 50 on the right of the 1160 wide box.
constexpr float kControlX = 440, kControlWidth = 670;
constexpr float kRowHeight = 170, kFirstRowY = -210;
constexpr Color kChosen = palette::kAccent;
constexpr Color kNotChosen = Color::hex(0x8A7F99);

/// A row's caption on the left.
void caption(engine::GameObject& box, const std::string& text, float y) {
  ui::Text& t = screen_widgets::label(box, "Caption", text, 46, anchor::kTopLeft, {kLabelX, y},
                                      {kLabelWidth, 120}, Color::white());
  t.alignment = ui::TextAnchor::MiddleLeft;
  t.bold = true;
}

/// One button of a row of choices: its label, and the end of its name that tells it from the
/// row's others.
struct Choice {
  std::string key;
  std::string label;
};

/// Buttons side by side, the chosen one lit. Each is named after its row and its choice
/// ("LanguageJapanese"), so each issues an action of its own.
void choices(engine::GameObject& box, const std::string& row, float y,
             const std::vector<Choice>& options, int chosen, const std::function<void(int)>& pick) {
  const float gap = 16;
  const auto n = static_cast<float>(options.size());
  // The gaps are taken out before dividing, so a row fills the control column whatever its number
  // of choices: two buttons get (670 - 16) / 2 = 327 each, three get (670 - 32) / 3, about 213. An
  // empty list would divide by zero.
  const float w = (kControlWidth - (n - 1) * gap) / n;
  for (size_t i = 0; i < options.size(); ++i) {
    const int index = static_cast<int>(i);
    // The handler copies `pick` and the index, since it runs long after this function's arguments
    // are gone.
    ui::Button& b = screen_widgets::button(
        box, row + options[i].key, options[i].label, anchor::kTopLeft,
        {kControlX + static_cast<float>(i) * (w + gap), y}, {w, 120},
        [pick, index] { pick(index); }, index == chosen ? kChosen : kNotChosen);
    if (index == chosen) b.gameObject().getBehaviour<ui::Image>()->outlineWidth = 6;
  }
}

}  // namespace

/// A volume slider: a tap or a drag along the track picks the step under the finger.
SettingsPanel::SliderView slider(engine::GameObject& box, float y, int step,
                                 const std::function<void(int)>& set) {
  // The 130 taken off holds the number beside the track: a gap of 20 and a label 110 wide. The
  // track is then 540 wide.
  const float trackWidth = kControlWidth - 130;
  // The touch area is a full row high; the drawn track is a thin bar inside it.
  ui::Image& hit =
      ui::createImage(box, "Slider", "", anchor::kTopLeft, {kControlX, y}, {trackWidth, 120});
  // Nearly transparent, as this image is there to take touches and the parts below do the drawing.
  hit.setColor(Color::hex(0xFFFFFF, 0.01f));
  auto& bar =
      ui::createImage(hit.gameObject(), "Track", "", anchor::kLeft, {0, 0}, {trackWidth, 28});
  bar.setColor(Color::hex(0x3A3350));
  bar.cornerRadius = 14;
  // Bar, fill and knob all refuse raycasts, so a press on any of them lands on the full-height
  // touch area that carries the trigger.
  bar.raycastTarget = false;
  // The cast keeps this from being an integer division, which would give 0 for every step below
  // the highest.
  const float fraction = static_cast<float>(step) / Settings::kVolumeSteps;
  // At least as wide as it is high, so the rounded ends of radius 14 keep their shape at step 0.
  auto& fill = ui::createImage(hit.gameObject(), "Fill", "", anchor::kLeft, {0, 0},
                               {std::max(28.f, trackWidth * fraction), 28});
  fill.setColor(palette::kAccent);
  fill.cornerRadius = 14;
  fill.raycastTarget = false;
  // The knob is anchored at the track's centre, so its offset runs from minus half to plus half
  // the width: on a 540 track, fraction 0 gives -270, 0.5 gives 0 and 1 gives 270.
  auto& knob = ui::createImage(hit.gameObject(), "Knob", "", anchor::kCenter,
                               {trackWidth * (fraction - 0.5f), 0}, {76, 76});
  knob.setColor(Color::white());
  knob.cornerRadius = 38;
  knob.outlineWidth = 5;
  knob.outlineColor = palette::kAccentDark;
  knob.raycastTarget = false;
  ui::Text& value =
      screen_widgets::label(box, "Value", std::to_string(step), 50, anchor::kTopLeft,
                            {kControlX + trackWidth + 20, y}, {110, 120}, Color::white());
  value.bold = true;

  auto* rect = hit.gameObject().getBehaviour<ui::RectTransform>();
  // The handlers are kept by the trigger, so they hold a checked reference instead of the bare
  // pointer.
  engine::Ref<ui::RectTransform> rectRef(rect);
  auto pickAt = [rectRef, set](ui::PointerEventData& e) {
    if (!rectRef) return;
    const engine::Rect r = rectRef->screenRect();
    // Guards the division below against a rectangle without width.
    if (r.w <= 0) return;
    // A drag can run past either end of the track; clamping holds it at the first or last step,
    // and the rounding then picks the nearest step in between.
    const float f = std::clamp((e.position.x - r.x) / r.w, 0.f, 1.f);
    set(static_cast<int>(std::lround(f * Settings::kVolumeSteps)));
  };
  // Press, drag start and drag share one handler, so the value jumps to the finger at once and
  // then follows it.
  auto& trigger = hit.gameObject().addBehaviour<ui::EventTrigger>();
  trigger.pointerDown = pickAt;
  trigger.beginDrag = pickAt;
  trigger.drag = pickAt;
  return {fill.gameObject(), knob.gameObject(), value.gameObject(), trackWidth};
}

namespace {

// Position of a speed in the row of buttons. A stored value that is not in the list lights the
// first button.
int speedIndex(int percent) {
  const auto& speeds = Settings::kSpeedsPercent;
  auto it = std::find(speeds.begin(), speeds.end(), percent);
  return it == speeds.end() ? 0 : static_cast<int>(it - speeds.begin());
}

}  // namespace

SettingsPanel::SettingsPanel(GameContext& context)
    : context_(context), settings_(Settings::load(context.store)) {}

void SettingsPanel::open() {
  // Settings are read again at each opening, so values stored by other code since the last time
  // are shown and not overwritten with old ones.
  settings_ = Settings::load(context_.store);
  // Full screen may have changed by F11 since the panel last showed.
  if (auto* screen = engine().getSystem<engine::Screen>())
    settings_.fullscreen = screen->fullscreenRequested();
  gameObject().setActive(true);
  build();
}

void SettingsPanel::close() {
  // Hidden before the callback runs, so onClosed already sees isOpen() as false.
  gameObject().setActive(false);
  if (onClosed) onClosed();
}

void SettingsPanel::update() {
  const auto* screen = engine().getSystem<engine::Screen>();
  // The comparison keeps the rows from being destroyed and remade on every update. A difference is
  // copied into settings_ but not stored here.
  if (!screen || screen->fullscreenRequested() == settings_.fullscreen) return;
  settings_.fullscreen = screen->fullscreenRequested();
  build();
}

bool SettingsPanel::isOpen() const { return gameObject().activeSelf(); }

// The common end of the setters behind the choice buttons that store a setting. The new value must
// be in settings_ by now, because both the save and the rebuilt rows read it from there.
void SettingsPanel::changed() {
  settings_.save(context_.store);
  build();
}

// Repeats the arithmetic of slider(), so the minimum of 28 and the centred knob offset must stay
// the same in both places. The handles are checked because the objects they name may have been
// destroyed.
void SettingsPanel::showVolume(SliderView& view, int step) {
  const float fraction = static_cast<float>(step) / Settings::kVolumeSteps;
  if (auto* fill = view.fill.get())
    fill->getBehaviour<ui::RectTransform>()->sizeDelta.x = std::max(28.f, view.width * fraction);
  if (auto* knob = view.knob.get())
    knob->getBehaviour<ui::RectTransform>()->setAnchoredPosition(
        {view.width * (fraction - 0.5f), 0});
  if (auto* value = view.value.get())
    value->getBehaviour<ui::Text>()->setText(std::to_string(step));
}

void SettingsPanel::setMusicVolume(int step) {
  step = std::clamp(step, 0, Settings::kVolumeSteps);
  // A drag reports many positions within one step; leaving here spares the mixer and the store a
  // write for each of them.
  if (step == settings_.musicVolume) return;
  settings_.musicVolume = step;
  // The levels are worked out from settings_, so the field is set first. The profile's mute flag
  // goes along with it, so moving a slider does not lose sight of the sound switch.
  sound::applyLevels(sound::audioOf(engine()).mixer(), settings_,
                     context_.profile().getSoundMute());
  settings_.save(context_.store);
  showVolume(music_, step);
}

void SettingsPanel::setEffectsVolume(int step) {
  step = std::clamp(step, 0, Settings::kVolumeSteps);
  // After clamping, so a request beyond the last step also counts as no change once that step is
  // reached.
  if (step == settings_.effectsVolume) return;
  settings_.effectsVolume = step;
  sound::applyLevels(sound::audioOf(engine()).mixer(), settings_,
                     context_.profile().getSoundMute());
  settings_.save(context_.store);
  showVolume(effects_, step);
}

// The context's language is replaced before changed(), because build() takes its words from the
// context. Two choices can resolve to one language, for instance System and Japanese on a Japanese
// device; the choice is then stored and its button lit, but the relabelling and the callback are
// skipped.
void SettingsPanel::setLanguage(LanguageChoice choice) {
  settings_.language = choice;
  const Language before = context_.language;
  context_.language = resolveLanguage(choice, languageFromCode(engine().device().language()));
  services::platform(engine()).language = context_.language;
  changed();
  if (context_.language == before) return;
  // Every kept label of the open screen follows at once; computed texts follow their owners.
  relabel(engine(), context_.language);
  if (onLanguageChanged) onLanguageChanged();
}

void SettingsPanel::setSpeed(int percent) {
  const auto& speeds = Settings::kSpeedsPercent;
  // A percentage outside the list is dropped without a save, since no button could show it.
  if (std::find(speeds.begin(), speeds.end(), percent) == speeds.end()) return;
  settings_.speedPercent = percent;
  changed();
}

void SettingsPanel::setLargeText(bool large) {
  settings_.largeText = large;
  // Set before changed(), so the rebuilt rows are made with the new scale already in place.
  ui::TextSize::of(engine()).scale = large ? ui::TextSize::kLarge : 1;
  changed();
}

void SettingsPanel::setReducedMotion(bool reduced) {
  settings_.reducedMotion = reduced;
  changed();
}

void SettingsPanel::setFullscreen(bool fullscreen) {
  settings_.fullscreen = fullscreen;
  // Without a Screen system the choice is still stored. With one, update() finds nothing to do
  // once the screen reports the requested state.
  if (auto* screen = engine().getSystem<engine::Screen>()) screen->requestFullscreen(fullscreen);
  changed();
}

// The games client holds this switch, not Settings, so there is nothing to save and a rebuild is
// enough. It needs a games client, which is also the condition for building the row that calls it.
void SettingsPanel::setOnlineBoards(bool on) {
  services::platform(engine()).games->setOnlineBoards(on);
  build();
}

void SettingsPanel::applyAtStart(engine::Engine& engine, engine::KeyValueStore& store) {
  const Settings s = Settings::load(store);
  sound::applyStoredLevels(sound::audioOf(engine).mixer(), store);
  ui::TextSize::of(engine).scale = s.largeText ? ui::TextSize::kLarge : 1;
  if (auto* screen = engine.getSystem<engine::Screen>()) screen->requestFullscreen(s.fullscreen);
}

void SettingsPanel::build() {
  // The title, rows and close button all hang from this box, so destroying it clears the old
  // content in one go. The slider handles are replaced further down.
  if (content_) engine().destroy(*content_.get());
  const GameContext& c = context_;
  engine::Ref<SettingsPanel> self(this);
  // Each control acts through a reference, so a tap after the panel is gone does nothing.
  auto act = [self](auto method) {
    // Turns a lambda on the panel into the plain int callback that slider() and choices() expect.
    return [self, method](int value) {
      if (auto* p = self.get()) method(*p, value);
    };
  };

  ui::Image& box = ui::createPanel(gameObject(), "Box", anchor::kCenter, {0, 0},
                                   {kBoxWidth, kBoxHeight}, Color::hex(0x2A2040, 0.98f), 44);
  box.outlineColor = Color::hex(0xF8C8DC);
  box.outlineWidth = 4;
  content_ = box.gameObject();
  auto& b = box.gameObject();
  ui::Text& title = screen_widgets::label(b, "Title", c.text("設定", "Settings"), 72, anchor::kTop,
                                          {0, -40}, {900, 120}, Color::white());
  title.bold = true;

  float y = kFirstRowY;
  // Eight rows fit above the close button when they stand a little closer.
  const auto& games = services::platform(engine()).games;
  // With eight rows at 170 the last would span -1400 to -1520 and run into the close button, whose
  // top is at -1460. At 148 it spans -1246 to -1366.
  const float rowHeight = games && games->offersOnlineBoards() ? kRowHeight - 22 : kRowHeight;
  auto nextRow = [&y, rowHeight] {
    const float at = y;
    y -= rowHeight;
    return at;
  };
  float row = nextRow();
  caption(b, c.text("音楽", "Music"), row);
  music_ = slider(b, row, settings_.musicVolume,
                  act([](SettingsPanel& p, int v) { p.setMusicVolume(v); }));
  row = nextRow();
  caption(b, c.text("効果音", "Effects"), row);
  effects_ = slider(b, row, settings_.effectsVolume,
                    act([](SettingsPanel& p, int v) { p.setEffectsVolume(v); }));
  row = nextRow();
  caption(b, c.text("言語", "Language"), row);
  // The chosen index is cast straight to LanguageChoice and back, so these options must stand in
  // the order of its values.
  choices(b, "Language", row,
          {{"System", c.text("端末", "System")}, {"Japanese", "日本語"}, {"English", "English"}},
          static_cast<int>(settings_.language),
          act([](SettingsPanel& p, int v) { p.setLanguage(static_cast<LanguageChoice>(v)); }));
  row = nextRow();
  caption(b, c.text("ゲーム速度", "Game speed"), row);
  // The index picked here is looked up in Settings::kSpeedsPercent, so the buttons must match that
  // list in order and number.
  choices(b, "Speed", row, {{"100", "1×"}, {"150", "1.5×"}, {"200", "2×"}},
          speedIndex(settings_.speedPercent), act([](SettingsPanel& p, int v) {
            p.setSpeed(Settings::kSpeedsPercent[static_cast<size_t>(v)]);
          }));
  row = nextRow();
  caption(b, c.text("文字の大きさ", "Text size"), row);
  choices(
      b, "Text", row, {{"Normal", c.text("標準", "Normal")}, {"Large", c.text("大きい", "Large")}},
      settings_.largeText ? 1 : 0, act([](SettingsPanel& p, int v) { p.setLargeText(v == 1); }));
  // Shared by the switch rows: index 0 is off and 1 is on, which is why their handlers test for 1.
  const std::vector<Choice> offOn{{"Off", c.text("オフ", "Off")}, {"On", c.text("オン", "On")}};
  row = nextRow();
  caption(b, c.text("動きを減らす", "Reduce motion"), row);
  choices(b, "Motion", row, offOn, settings_.reducedMotion ? 1 : 0,
          act([](SettingsPanel& p, int v) { p.setReducedMotion(v == 1); }));
  row = nextRow();
  caption(b, c.text("全画面", "Full screen"), row);
  choices(b, "FullScreen", row, offOn, settings_.fullscreen ? 1 : 0,
          act([](SettingsPanel& p, int v) { p.setFullscreen(v == 1); }));
  // Only a build with online boards has the row; off means nothing leaves the machine.
  if (const auto& games = services::platform(engine()).games;
      games && games->offersOnlineBoards()) {
    row = nextRow();
    caption(b, c.text("オンライン\nランキング", "Online boards"), row);
    choices(b, "Online", row, offOn, games->onlineBoardsOn() ? 1 : 0,
            act([](SettingsPanel& p, int v) { p.setOnlineBoards(v == 1); }));
  }

  screen_widgets::button(
      b, "Close", c.text("閉じる", "Close"), anchor::kBottom, {0, 50}, {520, 150},
      [self] {
        if (auto* p = self.get()) p->close();
      },
      palette::kSky, "icon.back")
      .gameObject()
      .addBehaviour<ui::BackKey>();
}

SettingsPanel& buildSettingsPanel(engine::Engine& engine, GameContext& context) {
  auto& canvas = ui::createCanvas(engine, "SettingsCanvas", kSortingOrder);
  auto& root = engine.createObject("SettingsPanel", &canvas);
  ui::fillRect(root);
  root.addBehaviour<SafeAreaCanvas>();
  screen_widgets::dim(root, "Dim", 0.75f);
  auto& panel = root.addBehaviour<SettingsPanel>(context);
  root.setActive(false);
  return panel;
}

SettingsPanel& openSettings(engine::Engine& engine, GameContext& context) {
  // If the scene holds more than one panel, the last one found is used.
  SettingsPanel* panel = nullptr;
  // A hidden panel is still found: findBehaviour looks at every live object.
  for (auto* p : engine.findBehaviours<SettingsPanel>()) panel = p;
  if (!panel) panel = &buildSettingsPanel(engine, context);
  panel->open();
  return *panel;
}
