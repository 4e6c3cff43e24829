// Settings chosen in one run of the game are in force from the first frame of the next.
#include <gtest/gtest.h>

#include "app/game.h"
#include "app/options.h"
#include "engine/screen.h"
#include "engine/ui/text_size.h"
#include "presentation/audio/game_audio.h"
#include "screens/settings_panel.h"
#include "support/game_fixture.h"

namespace {

// Three games start in turn on one data folder: the first changes settings through the panel and
// is destroyed, the second must come up with them, and the third takes its language from the
// options and must leave the stored choice alone.
class SettingsRestartTest : public testing_support::GameFixture {};

TEST_F(SettingsRestartTest, ARestartSpeaksAndSoundsAsChosen) {
  testing_support::TempDir dir;
  app::Options options;
  options.headless = true;
  options.dataDir = dir.str();
  {
    app::Game first(options);
    SettingsPanel& panel = openSettings(first.engine(), first.context());
    panel.setLanguage(LanguageChoice::Japanese);
    panel.setMusicVolume(4);
    panel.setLargeText(true);
    panel.setFullscreen(true);
  }
  auto musicDb = [](app::Game& game) {
    // Starts at 999 so that a lookup that writes nothing shows as a mismatch, not as a plausible
    // level.
    float db = 999;
    sound::audioOf(game.engine()).mixer().getFloat(sound::kAudioMixerBgmTag, db);
    return db;
  };
  {
    // The options name no language yet, so the choice stored by the first game decides.
    app::Game again(options);
    EXPECT_EQ(again.context().language, Language::Japanese);
    EXPECT_EQ(musicDb(again), Settings::volumeDb(4));
    EXPECT_EQ(engine::ui::TextSize::of(again.engine()).scale, engine::ui::TextSize::kLarge);
    // The run is headless, so this checks the request, not a window's state.
    EXPECT_TRUE(again.engine().getSystem<engine::Screen>()->fullscreenRequested());
  }
  // --lang speaks for its own run only.
  options.lang = "en";
  app::Game english(options);
  EXPECT_EQ(english.context().language, Language::English);
  EXPECT_EQ(Settings::load(english.context().store).language, LanguageChoice::Japanese);
}

}  // namespace
