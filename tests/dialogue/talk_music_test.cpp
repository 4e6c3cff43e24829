// The music around the story talks: the second run's second answer stops it, and the end of
// each story battle's opening talk plays it again for the fight.
#include "dialogue/talk_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip.h"
#include "presentation/bgm_manager.h"

namespace dialogue_test {
namespace {

class TalkMusicTest : public TalkFixture {
 protected:
  void SetUp() override {
    TalkFixture::SetUp();
    auto& bgm = engine_.createObject("BgmManager");
    music_ = &bgm.addBehaviour<BgmManager>(context().run);
  }
  /// A track of one second on the music player, playing.
  engine::audio::AudioSource& playTrack() {
    auto& player = *music_->audioSource;
    player.setClip(engine::audio::Clip::deferred("track", engine::audio::kSampleRate,
                                                 [] { return engine::audio::PcmData{}; }));
    player.play();
    return player;
  }
  void answerUntilEnd(std::vector<bool> answers) {
    for (int guard = 0; guard < 40 && talk_->touchMaskPanel->activeSelf(); ++guard) {
      finishTyping();
      if (answersShown()) {
        ASSERT_FALSE(answers.empty());
        tapButton(answers.front() ? talk_->leftButton : talk_->rightButton);
        answers.erase(answers.begin());
      } else {
        tap();
      }
    }
  }
  BgmManager* music_ = nullptr;
};

TEST_F(TalkMusicTest, SecondRunsSecondAnswerStopsTheMusic) {
  setPlayCount(2);
  buildBattle();
  auto& player = playTrack();
  talk_->tutorialStart({0, 6, 0});
  readToChoiceOrEnd();
  tapButton(talk_->rightButton);  // "I don't want to fight!"
  readToChoiceOrEnd();
  EXPECT_TRUE(player.isPlaying()) << "still playing at the second question";
  tapButton(talk_->leftButton);
  EXPECT_FALSE(player.isPlaying());
  answerUntilEnd({});
  EXPECT_FALSE(player.isPlaying()) << "the sheep's fight keeps the silence";
}

class StoryMusicTest : public TalkMusicTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StoryMusicTest, OpeningTalkPlaysTheMusicAgainWhenTheFightBegins) {
  const bool sheep = GetParam();
  buildBattle();
  auto& player = playTrack();
  player.stop();  // the battle manager stops it before the talk
  sheep ? talk_->sheepBattleTalkStart() : talk_->originBattleTalkStart();
  finishTyping();
  EXPECT_FALSE(player.isPlaying()) << "silent while they talk";
  answerUntilEnd({true});
  EXPECT_TRUE(player.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Bosses, StoryMusicTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Sheep" : "Origin"; });

}  // namespace
}  // namespace dialogue_test
