// The sound switch: the mute kept in the profile, applied at scene start, toggled by a click.
#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "core/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "presentation/audio_fixture.h"
#include "presentation/button_sound_option.h"

namespace {

using audio_test::AudioFixture;

// Builds the switch on an object with an Image and a Button, over the fixture's store, and reads
// the mixer levels the switch writes. Each test loads a scene first and then calls addSwitch(),
// whose single frame lets the switch start and apply the stored mute.
class ButtonSoundOptionTest : public AudioFixture {
 protected:
  ButtonSoundOption& addSwitch() {
    auto& o = engine_.createObject("SoundButton");
    image_ = &o.addBehaviour<engine::ui::Image>();
    button_ = &o.addBehaviour<engine::ui::Button>();
    auto& b = o.addBehaviour<ButtonSoundOption>(store_);
    engine_.stepFrames(1);
    return b;
  }
  float level(const std::string& parameter) {
    // No test expects 999, so a parameter that could not be read does not pass for a real level.
    float db = 999;
    EXPECT_TRUE(mixer().getFloat(parameter, db)) << parameter;
    return db;
  }
  engine::audio::Mixer& mixer() { return sound::audioOf(engine_).mixer(); }
  engine::ui::Image* image_ = nullptr;
  engine::ui::Button* button_ = nullptr;
};

TEST_F(ButtonSoundOptionTest, SoundOnAtStartLeavesTheMixerAlone) {
  // The level is set before the switch exists; when nothing is muted, its start must leave the
  // value alone.
  mixer().setFloat("BGMVol", -12.f);
  load(scene_names::kTitleScene);
  addSwitch();
  EXPECT_EQ(level("BGMVol"), -12.f);
  EXPECT_EQ(level("SEVol"), -5.f) << "the unmuted level sound starts at";
  EXPECT_EQ(image_->getPicture(), "icon.sound_on");
}

TEST_F(ButtonSoundOptionTest, MuteRoundTripThroughTheProfile) {
  load(scene_names::kTitleScene);
  addSwitch();
  // Going through the button's event shows that the switch listens to it; the later clicks call
  // onClick() directly.
  button_->onClick.invoke();
  EXPECT_EQ(level("BGMVol"), -80.f);
  EXPECT_EQ(level("SEVol"), -80.f);
  EXPECT_TRUE(context().profile().getSoundMute());
  EXPECT_EQ(image_->getPicture(), "icon.sound_off");
  EXPECT_EQ(store_.committedTexts().count("KEY_SAVE_DATA"), 1u);

  // The mixer outlives scenes; a fresh start of the button's scene applies the stored mute.
  mixer().setFloat("BGMVol", 0.f);
  mixer().setFloat("SEVol", 0.f);
  load(scene_names::kTitleScene);
  auto& again = addSwitch();
  EXPECT_EQ(level("BGMVol"), -80.f);
  EXPECT_EQ(level("SEVol"), -80.f);
  EXPECT_EQ(image_->getPicture(), "icon.sound_off");

  // Unmuting with the volumes untouched writes -5 dB; with chosen ones, those, not full level.
  again.onClick();
  EXPECT_EQ(level("BGMVol"), -5.f);
  EXPECT_EQ(level("SEVol"), -5.f);
  // This click mutes again, so that the one after the save is an unmute and has to read the
  // volumes just chosen.
  again.onClick();
  Settings chosen;
  chosen.musicVolume = 3;
  chosen.effectsVolume = 10;
  chosen.save(store_);
  again.onClick();
  EXPECT_EQ(level("BGMVol"), Settings::volumeDb(3));
  EXPECT_EQ(level("SEVol"), Settings::volumeDb(10));
  EXPECT_FALSE(context().profile().getSoundMute());
  EXPECT_EQ(image_->getPicture(), "icon.sound_on");
}

TEST_F(ButtonSoundOptionTest, MutedGroupsSilenceThePlayers) {
  load(scene_names::kTitleScene);
  auto& sw = addSwitch();
  sw.onClick();
  // By the usual formula -80 dB would be a gain of 0.0001; the mixer gives exactly 0, so a muted
  // group is fully silent.
  EXPECT_EQ(mixer().gain(engine::audio::Group::Music), 0.f);
  EXPECT_EQ(mixer().gain(engine::audio::Group::Effects), 0.f);
  EXPECT_TRUE(music()->audioSource->isPlaying()) << "muted, not stopped";
}

}  // namespace
