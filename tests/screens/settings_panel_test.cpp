// The settings panel: every change is stored and applied at once, comes back after a restart,
// and a language change relabels the screen that is open.
#include "screens/settings_panel.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/scene_names.h"
#include "engine/platform/window.h"
#include "engine/screen.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_size.h"
#include "engine/ui/widgets.h"
#include "play/action_layer.h"
#include "presentation/audio/game_audio.h"
#include "presentation/button_sound_option.h"
#include "scenes/scenes.h"
#include "support/frontend_fixture.h"

namespace {

// Starts each test on the title scene with its fade-in over, so that the panel opens above a live
// screen whose texts can be checked. The helpers look objects up again on each call, since a
// language change may replace them.
class SettingsPanelTest : public testing_support::FrontendFixture {
 protected:
  // withPictures is set before the base SetUp runs so that the base can act on it, and the scenes
  // are registered before one is loaded by name.
  void SetUp() override {
    withPictures = false;
    FrontendFixture::SetUp();
    scenes::registerAll(engine, context());
    engine.loadSceneNow(scene_names::kTitleScene);
    engine.stepFrames(120);  // past the fade-in, whose cover takes taps
  }
  float level(engine::Engine& e, const std::string& group) {
    // 999 is a marker that matches none of the levels expected here, so a failed lookup is not
    // mistaken for a real one. EXPECT is used because ASSERT needs a void function.
    float db = 999;
    EXPECT_TRUE(sound::audioOf(e).mixer().getFloat(group, db));
    return db;
  }
  /// True when a shown text of the scene reads `text`.
  bool showing(const std::string& text) {
    for (auto* t : engine.findBehaviours<engine::ui::Text>()) {
      // The whole string must match, and a text under an inactive parent does not count as shown.
      if (t->gameObject().activeInHierarchy() && t->getText() == text) return true;
    }
    return false;
  }
  std::vector<engine::GameObject*> named(const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (auto* o : engine.objects()) {
      // Objects already marked for destruction are skipped. After a rebuild the old copy could
      // otherwise still be counted, and the checks for exactly one match would fail.
      if (o->name() == name && !o->destroyPending()) out.push_back(o);
    }
    return out;
  }
  /// A tap at a fraction of the way along the named slider.
  void tapSlider(int index, float fraction) {
    // The index follows the engine's object order, in which the tests use 0 for music and 1 for
    // effects. A failed ASSERT leaves this helper but not the test that called it.
    auto sliders = named("Slider");
    ASSERT_GT(sliders.size(), static_cast<size_t>(index));
    const engine::Rect r = sliders[static_cast<size_t>(index)]
                               ->getBehaviour<engine::ui::RectTransform>()
                               ->screenRect();
    // A slider at x 100 and 200 wide, tapped at 0.3, is pressed at x 160, halfway up its height.
    // The frame after the release comes before the caller reads any setting.
    frontend->input().press({r.x + r.w * fraction, r.y + r.h / 2});
    frontend->input().release();
    engine.stepFrames(1);
  }
};

// Follows each change through three places: the panel's own settings, the running engine, and the
// store as a second engine reads it.
TEST_F(SettingsPanelTest, ChangesAreStoredAppliedAndComeBackAfterARestart) {
  SettingsPanel& panel = openSettings(engine, context());
  engine.stepFrames(1);
  // A tap at 0.3 must land on step 3 and one at the right end on the top step, which is 0 dB for
  // the effects group.
  tapSlider(0, 0.3f);  // music
  tapSlider(1, 1.0f);  // effects
  EXPECT_EQ(panel.settings().musicVolume, 3);
  EXPECT_EQ(panel.settings().effectsVolume, Settings::kVolumeSteps);
  EXPECT_EQ(level(engine, sound::kAudioMixerBgmTag), Settings::volumeDb(3));
  EXPECT_EQ(level(engine, sound::kAudioMixerSeTag), 0.f);
  // The accepted 150 comes first, so the 150 read back after the restart shows that 175 neither
  // replaced it nor reset it.
  panel.setSpeed(150);
  panel.setSpeed(175);  // not offered: ignored
  panel.setLargeText(true);
  panel.setReducedMotion(true);
  panel.setFullscreen(true);
  EXPECT_EQ(engine::ui::TextSize::of(engine).scale, engine::ui::TextSize::kLarge);
  EXPECT_TRUE(engine.getSystem<engine::Screen>()->fullscreenRequested());

  // A restart: a new engine over the same store.
  engine::Engine again;
  // The Screen is added before the settings are applied, so that the stored full screen choice has
  // a system to reach. No panel is opened in this engine: applyAtStart must do the work alone.
  engine::Screen& screen = again.addSystem(std::make_unique<engine::Screen>());
  SettingsPanel::applyAtStart(again, store_);
  // Loaded separately from applyAtStart, so a value that was stored but not applied, or the
  // reverse, shows up as its own failure.
  const Settings stored = Settings::load(store_);
  EXPECT_EQ(stored.musicVolume, 3);
  EXPECT_EQ(stored.effectsVolume, Settings::kVolumeSteps);
  EXPECT_EQ(stored.speedPercent, 150);
  EXPECT_TRUE(stored.largeText);
  EXPECT_TRUE(stored.reducedMotion);
  EXPECT_EQ(level(again, sound::kAudioMixerBgmTag), Settings::volumeDb(3));
  EXPECT_EQ(engine::ui::TextSize::of(again).scale, engine::ui::TextSize::kLarge);
  EXPECT_TRUE(screen.fullscreenRequested());
}

// The mute and the volumes are kept apart: a volume set while muted is remembered but not heard
// until the switch is turned on again.
TEST_F(SettingsPanelTest, TheSoundSwitchWinsOverTheVolumesAndRestoresThem) {
  SettingsPanel& panel = openSettings(engine, context());
  auto* option = engine.findBehaviour<ButtonSoundOption>();
  ASSERT_NE(option, nullptr);
  option->onClick();  // off
  panel.setMusicVolume(6);
  EXPECT_EQ(level(engine, sound::kAudioMixerBgmTag), engine::audio::Mixer::kSilentDb)
      << "a volume change while muted stays silent";
  // Started while the switch is still off, so the new engine has to find the mute in the store.
  // The effects group is checked here and the music group above, which covers both.
  engine::Engine again;
  SettingsPanel::applyAtStart(again, store_);
  EXPECT_EQ(level(again, sound::kAudioMixerSeTag), engine::audio::Mixer::kSilentDb);
  // The music returns at step 6, the value set during the mute, and not at the level it had
  // before.
  option->onClick();  // on
  EXPECT_EQ(level(engine, sound::kAudioMixerBgmTag), Settings::volumeDb(6));
}

TEST_F(SettingsPanelTest, ALanguageChangeRelabelsTheOpenScreenAndThePanel) {
  // Checked first so that the later EXPECT_FALSE on the same words proves they went away, not that
  // they were never there.
  ASSERT_TRUE(showing("Start adventure"));
  SettingsPanel& panel = openSettings(engine, context());
  engine.stepFrames(1);
  ASSERT_TRUE(showing("Settings"));
  panel.setLanguage(LanguageChoice::Japanese);
  // The title is replaced by a new one in these frames, while the panel reference taken above is
  // used again afterwards. The panel therefore has to outlive the change.
  engine.stepFrames(2);
  EXPECT_EQ(context().language, Language::Japanese);
  EXPECT_TRUE(showing("冒険に出る"));
  EXPECT_TRUE(showing("設定"));
  EXPECT_FALSE(showing("Start adventure"));
  EXPECT_FALSE(showing("Settings"));
  EXPECT_TRUE(panel.isOpen()) << "the panel stays open over the relabelled title";
  EXPECT_EQ(named("TitleMenu").size(), 1u) << "the old title is gone";

  // System follows the device, which speaks English here.
  panel.setLanguage(LanguageChoice::System);
  engine.stepFrames(2);
  EXPECT_TRUE(showing("Start adventure"));
  // The store must hold the choice System itself, not the English it resolves to, or the game
  // would stop following the device.
  EXPECT_EQ(Settings::load(store_).language, LanguageChoice::System);
}

TEST_F(SettingsPanelTest, LargeTextGrowsEveryTextAndKeepsItInsideItsBox) {
  // The pointer is taken before the change and read after it, so the test also relies on texts
  // being resized in place and not rebuilt.
  auto* start = engine.find("Start")->findChild("Label")->getBehaviour<engine::ui::Text>();
  const float normal = start->fontSize;
  openSettings(engine, context()).setLargeText(true);
  engine.stepFrames(1);
  EXPECT_FLOAT_EQ(start->fontSize, normal * engine::ui::TextSize::kLarge);
  for (auto* t : engine.findBehaviours<engine::ui::Text>())
    EXPECT_TRUE(t->shrinkToFit) << t->gameObject().name() << ": a grown text must fit its box";
  // Opening the panel again while it is open serves here to reach it. Going back to exactly the
  // first size shows that the scale is taken from the normal size and does not build up.
  openSettings(engine, context()).setLargeText(false);
  engine.stepFrames(1);
  EXPECT_FLOAT_EQ(start->fontSize, normal);
}

/// The chosen button of a row is drawn in the accent colour.
bool lit(const engine::GameObject& button) {
  // The button itself must carry an Image, as the pointer is used without a check.
  return button.getBehaviour<engine::ui::Image>()->color() == engine::ui::palette::kAccent;
}

/// The settings a choice button may change, compared as one value.
auto chosen(const Settings& s) {
  // The volumes are left out because no button in the table changes them. The tuple gives a
  // field-by-field comparison in one step.
  return std::tuple(s.language, s.speedPercent, s.largeText, s.reducedMotion, s.fullscreen);
}

// Presses each choice twice, first by tap and then by key, and compares the stored settings with a
// copy in which one field was changed by hand.
TEST_F(SettingsPanelTest, EveryChoiceChangesItsOwnSettingByTapAndByEnter) {
  auto& navigator = engine.addSystem(std::make_unique<engine::ui::FocusNavigator>(engine));
  openSettings(engine, context());
  engine.stepFrames(1);
  struct Case {
    const char* button;
    std::function<void(Settings&)> expect;
  };
  // The order matters. Each entry differs from the one before it in its row, and the first pass
  // ends on System, 100 and the off choices, so in the second pass the first press of each row is
  // again a real change.
  const Case cases[] = {
      {"LanguageJapanese", [](Settings& s) { s.language = LanguageChoice::Japanese; }},
      {"LanguageEnglish", [](Settings& s) { s.language = LanguageChoice::English; }},
      {"LanguageSystem", [](Settings& s) { s.language = LanguageChoice::System; }},
      {"Speed200", [](Settings& s) { s.speedPercent = 200; }},
      {"Speed150", [](Settings& s) { s.speedPercent = 150; }},
      {"Speed100", [](Settings& s) { s.speedPercent = 100; }},
      {"TextLarge", [](Settings& s) { s.largeText = true; }},
      {"TextNormal", [](Settings& s) { s.largeText = false; }},
      {"MotionOn", [](Settings& s) { s.reducedMotion = true; }},
      {"MotionOff", [](Settings& s) { s.reducedMotion = false; }},
      {"FullScreenOn", [](Settings& s) { s.fullscreen = true; }},
      {"FullScreenOff", [](Settings& s) { s.fullscreen = false; }},
  };
  for (const bool byKey : {false, true}) {
    for (const Case& c : cases) {
      // Read from the store before the press, so the comparison also catches a button that alters
      // some other setting.
      Settings expected = Settings::load(store_);
      c.expect(expected);
      auto found = named(c.button);
      ASSERT_EQ(found.size(), 1u) << c.button;
      engine::GameObject& button = *found.front();
      if (byKey) {
        // The key press carries no position, so the button has to hold the focus first.
        navigator.focus(button);
        frontend->input().navigate(engine::NavInput::Press);
      } else {
        frontend->input().tap(engine::ui::FocusNavigator::centreOf(button));
      }
      engine.stepFrames(2);
      EXPECT_EQ(chosen(Settings::load(store_)), chosen(expected))
          << c.button << (byKey ? " by Enter" : " by a tap") << " changes its own setting only";
      // Looked up again, not reused, because the press may have replaced the button.
      auto again = named(c.button);
      ASSERT_EQ(again.size(), 1u) << c.button;
      EXPECT_TRUE(lit(*again.front())) << c.button << " shows as chosen";
    }
  }
  EXPECT_EQ(play::actionLayer(engine).sharedActions(), std::vector<std::string>{});
}

// The change comes from outside the panel, through the window's event loop, and the open panel has
// to follow it without being touched.
TEST_F(SettingsPanelTest, FullScreenByF11ShowsInTheOpenPanel) {
  engine::platform::Window window("Velmora");
  SettingsPanel& panel = openSettings(engine, context());
  engine.stepFrames(1);
  auto shownLit = [this](const char* name) {
    auto found = named(name);
    // The size is tested first, so front() is never called on an empty list, and a leftover
    // duplicate counts as a failure.
    return found.size() == 1 && lit(*found.front());
  };
  ASSERT_TRUE(shownLit("FullScreenOff"));
  // Zero-initialised so that the fields not set below, such as the key modifiers, hold no stray
  // values.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on error, hence the comparison with 1.
  ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
  ASSERT_TRUE(window.pollEvents(frontend->input(), frontend->screen()));
  engine.stepFrames(1);
  EXPECT_TRUE(panel.settings().fullscreen);
  EXPECT_TRUE(shownLit("FullScreenOn"));
  // Both buttons are checked, since lighting the new one without dimming the old would leave two
  // choices shown as chosen.
  EXPECT_FALSE(shownLit("FullScreenOff"));
}

}  // namespace
