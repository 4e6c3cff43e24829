// The gallery's sound buttons: a track replaces the music, a fanfare plays once, an effect
// goes to the effect player.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/widgets.h"
#include "presentation/audio/clip_library.h"
#include "presentation/audio_fixture.h"
#include "scenes/gallery_sounds.h"

namespace {

class GallerySoundsTest : public audio_test::AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    load("Gallery");
    auto& canvas = engine::ui::createCanvas(engine_, "Canvas");
    auto& content = engine_.createObject("Content", &canvas);
    height_ = scenes::gallery::soundSection(content, 1200, context());
    engine_.stepFrames(1);
  }
  // Finds the button by its object name and invokes its handler directly, so neither layout nor
  // pointer input plays a part.
  void click(const std::string& name) {
    auto* o = engine_.find(name);
    ASSERT_NE(o, nullptr) << name;
    o->getBehaviour<engine::ui::Button>()->onClick.invoke();
  }
  float height_ = 0;
};

TEST_F(GallerySoundsTest, EveryClipHasAButton) {
  for (const auto& info : sound::ClipLibrary::of(engine_).all()) {
    auto* o = engine_.find(info.name);
    ASSERT_NE(o, nullptr) << info.name;
    EXPECT_NE(o->getBehaviour<engine::ui::Button>(), nullptr) << info.name;
  }
  // 9 * 120 is 1080: the height that soundSection returned must exceed nine rows of 120.
  EXPECT_GT(height_, 9 * 120.f) << "rows of touch-sized buttons";
}

TEST_F(GallerySoundsTest, ButtonsPlayOnTheRightPlayer) {
  // One reference serves the whole test, so each step below starts from the state the previous
  // click left.
  auto& player = *music()->audioSource;
  EXPECT_EQ(player.clip().name(), "titleBgm");
  click("bossSheepBgm");
  EXPECT_EQ(player.clip().name(), "bossSheepBgm");
  EXPECT_TRUE(player.isPlaying());
  click("fanfare2");
  // The fanfare stops the track and sounds as a one-shot, which isPlaying() does not count;
  // oneShotCount() shows it instead.
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.oneShotCount(), 1);
  click("ruby_get");
  EXPECT_EQ(effects()->played().back(), "ruby_get");
  click("StopMusic");
  EXPECT_EQ(player.oneShotCount(), 0);
  click("SoundSwitch");
  // Starts at 0 so that a lookup that writes nothing cannot pass for the muted -80.
  float db = 0;
  sound::audioOf(engine_).mixer().getFloat("SEVol", db);
  EXPECT_EQ(db, -80.f);
}

}  // namespace
