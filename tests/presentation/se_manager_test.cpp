// The shared effect player: the stair and selection sounds and any clip by name.
#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "engine/log.h"
#include "presentation/audio_fixture.h"

namespace {

using audio_test::AudioFixture;

class SeManagerTest : public AudioFixture {};

TEST_F(SeManagerTest, PlaysItsOwnAndEveryPartsClipsOnTheEffectsGroup) {
  load(scene_names::kBattleScene, 2);
  SeManager& se = *effects();
  se.playStairsSe();
  se.playSelectablePanelSe();
  se.playOneShot("melee_hit");
  EXPECT_EQ(se.played(), (std::vector<std::string>{"stairs", "selectablePanel", "melee_hit"}));
  ASSERT_NE(se.audioSource, nullptr);
  EXPECT_EQ(se.audioSource->group(), engine::audio::Group::Effects);
  // All three still count as playing, so a new effect does not cut off the one before it.
  EXPECT_EQ(se.audioSource->oneShotCount(), 3);
  run(3.0);
  EXPECT_EQ(se.audioSource->oneShotCount(), 0) << "effects are short one-shots";
  EXPECT_EQ(music()->audioSource->oneShotCount(), 0) << "nothing on the music player";
}

TEST_F(SeManagerTest, AnUnknownClipPlaysNothingAndIsLogged) {
  load(scene_names::kShopScene, 2);
  SeManager& se = *effects();
  se.playOneShot("no_such_sound");
  // The name is looked up before it is recorded, so a failed request leaves no trace in played().
  EXPECT_TRUE(se.played().empty());
  EXPECT_EQ(se.audioSource->oneShotCount(), 0);
  EXPECT_TRUE(engine::logContains("audio: no clip is called \"no_such_sound\""));
}

TEST_F(SeManagerTest, EachSceneHasItsOwnPlayer) {
  load(scene_names::kBattleScene, 2);
  // Gives the first scene's player a history, so an empty list after the next load proves that the
  // player is a new one.
  effects()->playStairsSe();
  // Loading replaces the player, so it has to be fetched again through effects() afterwards; a
  // reference kept from the earlier scene must not be used.
  load(scene_names::kShopScene, 2);
  EXPECT_TRUE(effects()->played().empty()) << "the effect player belongs to its scene";
}

}  // namespace
