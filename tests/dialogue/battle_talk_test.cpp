// The dialogue in a real battle: the battle manager starts the talks, the dialogue resumes the
// battle, brings the sheep into the second run's first battle and opens the first game over.
#include "battle/battle_fixture.h"
#include "dialogue/talk_scene.h"

namespace dialogue_test {
namespace {

class BattleTalkTest : public battle_test::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    talk = &buildTalkObjects(engine, context(), battleTalkLayout());
    talkObject = &talk->gameObject();
  }
  // Types every line and taps on, answering with the given sides, until the talk closes.
  void playThrough(std::vector<bool> answers) {
    for (int guard = 0; guard < 60 && talk->touchMaskPanel->activeSelf(); ++guard) {
      for (int f = 0; f < 600 && !talk->canAdvance && !talk->leftButton->activeSelf(); ++f) {
        engine.stepFrames(1);
      }
      if (talk->leftButton->activeSelf()) {
        ASSERT_FALSE(answers.empty());
        talk->clickButton(answers.front() ? talk->leftButton : talk->rightButton);
        answers.erase(answers.begin());
      } else {
        talk->talkNext();
      }
    }
    EXPECT_FALSE(talk->touchMaskPanel->activeSelf());
  }
  TalkManager* talk = nullptr;
};

TEST_F(BattleTalkTest, SecondRunTutorialBringsTheSheepAsACountedEnemy) {
  context().profile().incPlayCount();
  context().profile().incPlayCount();
  startBattle();
  seconds(1.1f);
  ASSERT_TRUE(manager->isPaused);
  ASSERT_TRUE(talk->touchMaskPanel->activeSelf());
  EXPECT_EQ(talk->sequenceLines, talk->linesOf("tutorial2"));
  const int remain = manager->remainEnemy;
  playThrough({false, true});
  EXPECT_FALSE(manager->isPaused);
  EXPECT_EQ(unitsOf(CardId::Sheep).size(), 0u) << "starts with the next frame";
  engine.stepFrames(1);
  ASSERT_EQ(unitsOf(CardId::Sheep).size(), 1u);
  EXPECT_FALSE(unitsOf(CardId::Sheep)[0]->isFriend);
  EXPECT_EQ(manager->remainEnemy, remain + 1);
}

TEST_F(BattleTalkTest, FirstRunTutorialResumesTheBattleWithoutTheSheep) {
  context().profile().incPlayCount();
  startBattle();
  seconds(1.1f);
  ASSERT_TRUE(manager->isPaused);
  playThrough({true});
  EXPECT_FALSE(manager->isPaused);
  engine.stepFrames(1);
  EXPECT_TRUE(unitsOf(CardId::Sheep).empty());
}

TEST_F(BattleTalkTest, FirstFallTalkEndsInTheGameOverPanel) {
  context().profile().incPlayCount();
  context().run.loseHp(60);
  startBattle({0, -4, 0});
  manager->nextSpawnTime = 1e6f;  // no tutorial: only the foe below
  rec(CardId::Dog1).power = 20;
  rec(CardId::Dog1).speed = 0;
  spawn(CardId::Dog1, {0, -3.2f, 0}, false);
  for (int i = 0; i < 300 && !manager->isGameEnd; ++i) engine.stepFrames(1);
  ASSERT_TRUE(manager->isGameEnd);
  engine.stepFrames(4 * 60 + 4);  // 2 s of game time at half speed
  ASSERT_TRUE(talk->touchMaskPanel->activeSelf());
  EXPECT_TRUE(talk->grayImage->activeSelf());
  EXPECT_FALSE(manager->gameoverPanel->activeSelf());
  playThrough({});
  EXPECT_TRUE(manager->gameoverPanel->activeSelf());
}

}  // namespace
}  // namespace dialogue_test
