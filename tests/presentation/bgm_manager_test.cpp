// The music object: the track by scene and stage, taking over or stepping aside at a scene
// load, the volume-down routine, the player controls and the fanfares.
#include <gtest/gtest.h>

#include <set>

#include "core/scene_names.h"
#include "engine/delay_method.h"
#include "presentation/audio_fixture.h"

namespace {

using audio_test::AudioFixture;

// The suite drives the music through scene loads and stepped frames and checks which object holds
// the handover, what its player is doing and how loud it is. load() sets the stage, loads the
// scene and steps two frames, so the music object has started when a test asks for it. run() steps
// 60 frames for each second, so fades and clip ends come at exact frames and not by the wall
// clock. A BgmManager survives a scene load unless it was faded out, so pointers taken before a
// load need care.
class BgmManagerTest : public AudioFixture {};

TEST_F(BgmManagerTest, TrackByStageInBattleAndByNameElsewhere) {
  load(scene_names::kTitleScene);
  // chooseBgm takes the scene and stage as arguments, so one music object from the title scene can
  // answer for all the rows.
  BgmManager& m = *music();
  struct Case {
    std::string scene;
    int stage;
    std::set<std::string> tracks;
  };
  const std::set<std::string> area1 = {"stage1Bgm", "stage1BgmPart2"};
  const std::set<std::string> area2 = {"stage2Bgm", "stage2BgmPart2"};
  // The rows sit on both sides of each change of track: 9, 10 and 11 around the first boss, 19, 20
  // and 21 around the second. Stage 0 counts as the first area, and stage 40 still gets the track
  // of stage 33.
  const Case cases[] = {
      {"BattleScene", 0, area1},
      {"BattleScene", 1, area1},
      {"BattleScene", 9, area1},
      {"BattleScene", 10, {"boss1Bgm"}},
      {"BattleScene", 11, area2},
      {"BattleScene", 19, area2},
      {"BattleScene", 20, {"boss2Bgm"}},
      {"BattleScene", 21, {"stage3Bgm"}},
      {"BattleScene", 29, {"stage3Bgm"}},
      {"BattleScene", 30, {"boss3Bgm"}},
      {"BattleScene", 31, {"bossSheepBgm"}},
      {"BattleScene", 32, {"bossSheepBgm"}},
      {"BattleScene", 33, {"bossOriginBgm"}},
      {"BattleScene", 40, {"bossOriginBgm"}},
      {"ShopScene", 10, {"shopBgm"}},
      {"EndScene", 33, {"endingBgm"}},
      {"TitleScene", 10, {"titleBgm"}},
      {"Gallery", 10, {"titleBgm"}},
  };
  for (const auto& c : cases) {
    // An area with two tunes may answer differently on each call, so one draw would not show that
    // every answer belongs to the set.
    for (int draw = 0; draw < 4; ++draw)
      EXPECT_EQ(c.tracks.count(m.chooseBgm(c.scene, c.stage).name()), 1u)
          << c.scene << " stage " << c.stage << " gave " << m.chooseBgm(c.scene, c.stage).name();
  }
  // Both tunes of an area come up.
  std::set<std::string> seen;
  // If both tunes are equally likely, 40 draws that all give the same one have a chance of 2 in
  // 2^40.
  for (int i = 0; i < 40; ++i) seen.insert(m.chooseBgm("BattleScene", 9).name());
  EXPECT_EQ(seen, area1);
}

TEST_F(BgmManagerTest, FirstSceneTakesOverAndPlaysItsTrackAtFullVolume) {
  load(scene_names::kBattleScene, 10);
  BgmManager* m = music();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(handover().playing.get(), m);
  // The object has to outlive its scene, or the track would be cut at the next load.
  EXPECT_TRUE(m->gameObject().keepAlive());
  ASSERT_NE(m->audioSource, nullptr);
  EXPECT_EQ(m->audioSource->group(), engine::audio::Group::Music);
  EXPECT_EQ(m->audioSource->clip().name(), "boss1Bgm");
  EXPECT_TRUE(m->audioSource->isPlaying());
  EXPECT_TRUE(m->audioSource->loop());
  EXPECT_EQ(m->volume(), 1.f);
}

TEST_F(BgmManagerTest, SceneChangeWithoutFadeKeepsTheTrackPlaying) {
  load(scene_names::kBattleScene, 3);
  BgmManager* first = music();
  const std::string track = first->audioSource->clip().name();
  run(2.0);
  const double before = first->audioSource->time();
  // Without a fade-out the new scene's BgmManager finds one already playing and gives way, so the
  // stage 10 boss track is passed over.
  load(scene_names::kBattleScene, 10);  // no fade-out: the boss track is not chosen
  EXPECT_EQ(music(), first) << "the newer music object stepped aside";
  EXPECT_EQ(handover().playing.get(), first);
  EXPECT_EQ(engine_.findBehaviours<BgmManager>().size(), 1u);
  EXPECT_EQ(first->audioSource->clip().name(), track);
  EXPECT_TRUE(first->audioSource->isPlaying());
  EXPECT_GT(first->audioSource->time(), before) << "no restart, no gap";
}

TEST_F(BgmManagerTest, SceneChangeAfterFadeOutStartsTheNewScenesTrack) {
  load(scene_names::kBattleScene, 9);
  BgmManager* first = music();
  first->fadeOutBgm();
  // The flag is set as soon as the fade starts, so the next scene takes over even if the volume
  // has not reached 0 yet.
  EXPECT_TRUE(handover().fadedOut);
  // The first step is immediate and nine more follow at 0.1 s each, so the fade is over after 0.9
  // s.
  run(1.0);
  EXPECT_EQ(first->volume(), 0.f);
  load(scene_names::kBattleScene, 10);
  BgmManager* next = music();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first);
  EXPECT_EQ(handover().playing.get(), next);
  // Taking over clears the flag; if it stayed set, the next load would replace the track without a
  // fade having been asked for.
  EXPECT_FALSE(handover().fadedOut);
  EXPECT_EQ(engine_.findBehaviours<BgmManager>().size(), 1u) << "the old one is gone";
  EXPECT_EQ(next->audioSource->clip().name(), "boss1Bgm");
  EXPECT_EQ(next->volume(), 1.f);
  // load() steps two frames after the scene change, about 0.033 s, so a track started from its
  // beginning is still below 0.05.
  EXPECT_LT(next->audioSource->time(), 0.05) << "from its start";
}

TEST_F(BgmManagerTest, AFadeOutHandsOverOnlyInItsOwnEngine) {
  // The second engine needs the same setup as the fixture's own, but its scenes share the
  // fixture's run state. The stage 3 set by load() therefore decides its track as well.
  engine::Engine other;
  sound::installAudio(other, false);
  registerMusicScenes(other);
  load(scene_names::kBattleScene, 3);
  other.loadScene(scene_names::kBattleScene);
  other.stepFrames(2);
  BgmManager* otherFirst = BgmManager::handover(other).playing.get();
  ASSERT_NE(otherFirst, nullptr);
  EXPECT_NE(otherFirst, music());

  music()->fadeOutBgm();
  EXPECT_TRUE(handover().fadedOut);
  EXPECT_FALSE(BgmManager::handover(other).fadedOut);
  other.loadScene(scene_names::kShopScene);
  other.stepFrames(2);
  EXPECT_EQ(BgmManager::handover(other).playing.get(), otherFirst)
      << "the other game's music plays on";
  // Stage 3 has two possible tunes, and both names begin with stage1Bgm.
  EXPECT_EQ(otherFirst->audioSource->clip().name().rfind("stage1Bgm", 0), 0u);
  load(scene_names::kShopScene, 3);
  EXPECT_NE(handover().playing.get(), nullptr);
  EXPECT_EQ(music()->audioSource->clip().name(), "shopBgm") << "this game's music took over";
}

TEST_F(BgmManagerTest, VolumeDownTakesTenStepsOfATenthOfASecond) {
  load(scene_names::kShopScene, 5);
  BgmManager& m = *music();
  m.fadeOutBgm();
  EXPECT_NEAR(m.volume(), 0.9f, 1e-5) << "the first step is at once";
  // From volume 1 each step takes 0.1: step 2 leaves 0.8 and step 10 leaves 0.
  for (int step = 2; step <= 10; ++step) {
    run(0.1);
    EXPECT_NEAR(m.volume(), 1.f - step * 0.1f, 1e-5) << "step " << step;
  }
  // This comparison is exact, so the last step has to end on 0 and not on a rounding remainder of
  // the ten subtractions.
  EXPECT_EQ(m.volume(), 0.f);
  run(0.5);
  EXPECT_EQ(m.volume(), 0.f);
  EXPECT_TRUE(m.audioSource->isPlaying()) << "only the volume falls; the next scene replaces it";
}

TEST_F(BgmManagerTest, VolumeDownWaitsInGameTime) {
  load(scene_names::kBattleScene, 5);
  BgmManager& m = *music();
  engine_.time().timeScale = 0.5f;
  m.fadeOutBgm();
  run(1.0);
  // One second at half speed is 0.5 s of game time, which holds five waits. With the immediate
  // first step that makes six steps, 1 - 6 * 0.1 = 0.4.
  EXPECT_NEAR(m.volume(), 0.4f, 1e-5) << "half speed: five steps in a second";
  engine_.time().timeScale = 0.f;
  run(1.0);
  EXPECT_NEAR(m.volume(), 0.4f, 1e-5) << "stopped time stops the fade";
}

TEST_F(BgmManagerTest, FadeOutAtVolumeZeroEndsAtOnceButStillHandsOver) {
  load(scene_names::kTitleScene);
  BgmManager& m = *music();
  m.audioSource->setVolume(0.f);
  // The count is taken before the fade, so a routine left waiting by it would show as one more.
  const auto pending = engine_.scheduler().size();
  m.fadeOutBgm();
  EXPECT_TRUE(handover().fadedOut);
  EXPECT_EQ(engine_.scheduler().size(), pending) << "nothing left waiting";
  load(scene_names::kShopScene);
  EXPECT_EQ(music()->audioSource->clip().name(), "shopBgm");
}

TEST_F(BgmManagerTest, ASecondFadeOutRestartsFromTheCurrentVolume) {
  load(scene_names::kTitleScene);
  BgmManager& m = *music();
  m.fadeOutBgm();
  run(0.45);  // 0.9 then four more steps: 0.5
  m.fadeOutBgm();
  // A step is a tenth of the volume at which the fade began: 0.5 gives 0.05, and the first is
  // taken at once, leaving 0.45.
  EXPECT_NEAR(m.volume(), 0.45f, 1e-5);
  run(0.1);
  // The first fade had its next step due within this tenth of a second, so if it were still
  // running the volume would be lower than 0.4.
  EXPECT_NEAR(m.volume(), 0.4f, 1e-5) << "one routine, steps of 0.05 now";
}

TEST_F(BgmManagerTest, StopStartAndGameOver) {
  // Stage 21 has a single tune, so the name checked after the restart does not depend on a draw.
  load(scene_names::kBattleScene, 21);
  BgmManager& m = *music();
  auto& player = *m.audioSource;
  run(1.0);
  m.stopBgm();
  EXPECT_FALSE(player.isPlaying());
  m.startBgm();
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.clip().name(), "stage3Bgm");
  EXPECT_EQ(player.time(), 0.0) << "from its start";
  run(1.0);
  m.setGameOverBgm();
  EXPECT_EQ(player.clip().name(), "gameOverBgm");
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.time(), 0.0);
  run(40.0);
  EXPECT_TRUE(player.isPlaying()) << "the game-over track loops";
}

TEST_F(BgmManagerTest, FanfarePlaysOnceAndDoesNotLoop) {
  for (bool last : {false, true}) {
    load(scene_names::kBattleScene, last ? 32 : 10);
    BgmManager& m = *music();
    auto& player = *m.audioSource;
    // The track is stopped first, so that isPlaying() below speaks of the fanfare alone.
    m.stopBgm();
    last ? m.setFanfare2Bgm() : m.setFanfare1Bgm();
    const auto& fanfare = last ? m.fanfare2 : m.fanfare1;
    EXPECT_EQ(player.clip(), fanfare) << "the fanfare becomes the player's clip";
    EXPECT_EQ(player.oneShotCount(), 1);
    EXPECT_FALSE(player.isPlaying()) << "played as a one-shot, not as the looping clip";
    run(fanfare.seconds() - 0.2);
    EXPECT_EQ(player.oneShotCount(), 1) << "still sounding";
    // Together with the run before, this ends 0.1 s past the length of the fanfare.
    run(0.3);
    EXPECT_EQ(player.oneShotCount(), 0) << "over, and not again";
    run(fanfare.seconds());
    EXPECT_EQ(player.oneShotCount(), 0);
    EXPECT_FALSE(player.isPlaying());
    // Without this fade the music object would survive into the next pass, and the scene loaded
    // for the second fanfare would not start with its own.
    m.fadeOutBgm();
    run(1.0);
  }
}

TEST_F(BgmManagerTest, PurchaseSoundsPlayOnTheMusicPlayerOverTheTrack) {
  load(scene_names::kShopScene, 4);
  BgmManager& m = *music();
  run(1.0);
  m.playOneShot("buy");
  m.playOneShot("life_up");
  EXPECT_EQ(m.oneShotsPlayed(), (std::vector<std::string>{"buy", "life_up"}));
  // Both effects sound at the same time; the second does not cut off the first.
  EXPECT_EQ(m.audioSource->oneShotCount(), 2);
  EXPECT_TRUE(m.audioSource->isPlaying());
  EXPECT_EQ(m.audioSource->clip().name(), "shopBgm") << "the track goes on under them";
  EXPECT_TRUE(effects()->played().empty()) << "not on the effect player";
}

}  // namespace
