// The battle tutorial of the first three runs: which lines follow which answer, the pointers
// of the first run, and what the battle is asked to do when it ends.
#include <algorithm>
#include <tuple>
#include "dialogue/talk_fixture.h"

#include "engine/graphic.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "presentation/localize.h"

namespace dialogue_test {
namespace {

// Plays the tutorial as a player would and compares it with the script's own conversations. The
// play count picks the opening, tutorialStart begins it, and then reading up to a question and
// tapping an answer alternate until the touch panel closes. The parameterized suite does this for
// each answer path in both languages. The other tests check the opening for each play count and
// follow the arrow and the hand row by row through the lesson, including an energy display that
// lives on a canvas.
constexpr engine::Vec3 kEnemy{1.5f, 6, 0};

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Path {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  int playCount;
  std::vector<bool> answers;  // true = left, in the order asked
};

class TutorialPathTest : public TalkFixture,
                         public ::testing::WithParamInterface<std::tuple<Path, const char*>> {
 protected:
  // Plays the tutorial through with the path's answers; returns every line shown after the
  // opening, and checks the opening and the labels of each question on the way.
  std::vector<std::string> play(const Path& path) {
    // The count decides which opening is used, so it is set before tutorialStart. It can only be
    // raised, never lowered.
    setPlayCount(path.playCount);
    buildBattle();
    talk_->tutorialStart(kEnemy);
    std::vector<std::string> after;
    bool opening = true;
    size_t asked = 0;
    for (;;) {
      // One pass reads up to the next question or the end. The first batch is the opening and is
      // left out of the result, so the expected lists begin with the reply to the first answer.
      auto lines = readToChoiceOrEnd();
      if (!opening) after.insert(after.end(), lines.begin(), lines.end());
      opening = false;
      if (!answersShown()) break;
      EXPECT_EQ(talk_->leftButtonText->getBehaviour<engine::ui::Text>()->text,
                talk_->sequenceAnswer[0]);
      // Only the buttons continue: taps on the panel do nothing now.
      const auto index = talk_->sequenceIndex;
      tap();
      EXPECT_EQ(talk_->sequenceIndex, index);
      EXPECT_TRUE(answersShown());
      // Stops before the index below would run past the path's answers.
      if (asked >= path.answers.size()) {
        ADD_FAILURE() << "more questions than answers";
        break;
      }
      tapButton(path.answers[asked++] ? talk_->leftButton : talk_->rightButton);
      EXPECT_FALSE(answersShown());
    }
    // The loop also ends when the talk closes early, so this catches a path whose later answers
    // were never asked for.
    EXPECT_EQ(asked, path.answers.size());
    return after;
  }
};

TEST_P(TutorialPathTest, AnswersLeadToTheirLinesAndTheBattleResumes) {
  const auto& [path, lang] = GetParam();
  // Set before linesOf and play, since the expected lines are picked in the context's language.
  context().language = languageFromCode(lang);
  std::vector<std::string> expected;
  bool sheepJoins = false;
  if (path.playCount == 2) {
    if (path.answers[0]) {
      expected = linesOf("tutorial2Known");
    } else {
      // The second answer makes no difference to the lines: {false, true} and {false, false} both
      // expect the Why lines followed by the Remake lines, and in both the sheep joins.
      expected = concat(linesOf("tutorial2Why"), linesOf("tutorial2Remake"));
      sheepJoins = true;
    }
  } else if (path.playCount == 3) {
    // Both answers of the third run lead to the same lines.
    expected = linesOf("tutorial3Go");
  } else {
    // Every other count, such as 7, is treated as a first run. Only the reply depends on the
    // answer, and the lesson follows either one.
    expected = concat(linesOf(path.answers[0] ? "tutorial1Enemy" : "tutorial1Who"),
                      linesOf("tutorialLesson"));
  }

  const auto shownLines = play(path);
  EXPECT_EQ(shownLines, expected);
  EXPECT_FALSE(battle_->isPaused);
  EXPECT_FALSE(talk_->touchMaskPanelObj->activeSelf());
  if (sheepJoins) {
    ASSERT_EQ(battle_->summons.size(), 1u);
    EXPECT_EQ(battle_->summons[0].id, CardId::Sheep);
    EXPECT_EQ(battle_->summons[0].position, (engine::Vec3{0, -2, 0}));
    EXPECT_EQ(character().animationSpeed(), 0);
  } else {
    EXPECT_TRUE(battle_->summons.empty());
    EXPECT_EQ(character().animationSpeed(), 1);
  }
  EXPECT_EQ(battle_->gameovers, 0);
}

// Eight paths in two languages make sixteen tests, with names such as FirstRunEnemy_ja.
INSTANTIATE_TEST_SUITE_P(
    Runs, TutorialPathTest,
    ::testing::Combine(::testing::Values(Path{"FirstRunEnemy", 1, {true}},
                                         Path{"FirstRunWhoAreYou", 1, {false}},
                                         Path{"LaterRunCountsAsFirst", 7, {false}},
                                         Path{"SecondRunIKnow", 2, {true}},
                                         Path{"SecondRunNoReasonToFight", 2, {false, true}},
                                         Path{"SecondRunDontWantToFightTwice", 2, {false, false}},
                                         Path{"ThirdRunGoing", 3, {true}},
                                         Path{"ThirdRunSilent", 3, {false}}),
                       ::testing::Values("ja", "en")),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
    });

class TutorialTest : public TalkFixture {};

TEST_F(TutorialTest, OpeningAndAnswersFollowThePlayCount) {
  struct Case {
    int playCount;
    const char* opening;
  };
  const std::vector<Case> cases = {
      {1, "tutorial1"}, {2, "tutorial2"}, {3, "tutorial3"}, {4, "tutorial1"}};
  for (const auto& c : cases) {
    // The save is shared by all cases and only counts up, so the cases must stay in ascending
    // order.
    SaveData save = context().profile();
    while (save.getPlayCount() < c.playCount) save.incPlayCount();
    engine::Engine engine;
    TalkManager& talk = buildTalkObjects(engine, context(), battleTalkLayout());
    engine.stepFrames(1);
    talk.tutorialStart(kEnemy);
    EXPECT_EQ(talk.sequenceLines, linesOf(c.opening)) << c.playCount;
    EXPECT_EQ(talk.sequenceAnswer, answersOf(c.opening)) << c.playCount;
    EXPECT_TRUE(talk.isOnBattleTalk);
    EXPECT_TRUE(talk.hasChoice);
    EXPECT_EQ(talk.enemyPos, kEnemy);
  }
}

TEST_F(TutorialTest, PointersShowOverTheEnemyTheEnergyAndTheHand) {
  setPlayCount(1);
  buildBattle();
  talk_->tutorialStart(kEnemy);
  readToChoiceOrEnd();
  tapButton(talk_->leftButton);  // reply, then the six lines of the tutorial proper
  finishTyping();
  tap();  // row 0 of the tutorial proper
  finishTyping();
  EXPECT_FALSE(talk_->arrowObj->activeSelf());
  tap();  // row 1: the enemy
  auto& arrow = *talk_->arrowObj.get();
  auto& blink = *arrow.getBehaviour<engine::Graphic>();
  ASSERT_TRUE(arrow.activeSelf());
  // One unit above the enemy: (1.5, 6, 0) gives (1.5, 7, 0).
  EXPECT_EQ(arrow.position(), kEnemy + engine::Vec3(0, 1, 0));
  // It blinks: twenty flashes over ten seconds.
  std::vector<float> alphas;
  // Twenty flashes in ten seconds are half a second each, so 30 frames cover a whole flash, both
  // its dim and its bright part, wherever it begins.
  for (int i = 0; i < 30; ++i) {
    engine_.stepFrames(1);
    alphas.push_back(blink.alpha());
  }
  EXPECT_LT(*std::min_element(alphas.begin(), alphas.end()), 0.5f);
  EXPECT_GT(*std::max_element(alphas.begin(), alphas.end()), 0.5f);

  finishTyping();
  tap();  // row 2: the arrow goes away
  EXPECT_FALSE(arrow.activeSelf());
  finishTyping();
  tap();  // row 3: the energy
  ASSERT_TRUE(arrow.activeSelf());
  EXPECT_EQ(arrow.position(), talk_->energyObj->position() + engine::Vec3(0, 1, 0));
  // Without this the samples from the enemy's arrow could satisfy the checks for the second
  // showing.
  alphas.clear();
  for (int i = 0; i < 30; ++i) {
    engine_.stepFrames(1);
    alphas.push_back(blink.alpha());
  }
  EXPECT_LT(*std::min_element(alphas.begin(), alphas.end()), 0.5f) << "still blinking";
  EXPECT_GT(*std::max_element(alphas.begin(), alphas.end()), 0.5f);

  finishTyping();
  auto& hand = *talk_->handObj.get();
  // Read before the tap that starts the movement, so the later heights are measured from the
  // resting place.
  const float handStart = hand.localPosition().y;
  tap();  // row 4: the hand rises over and over
  EXPECT_FALSE(arrow.activeSelf());
  ASSERT_TRUE(hand.activeSelf());
  engine_.stepFrames(61);  // halfway through a rise
  const float risen = hand.localPosition().y - handStart;
  EXPECT_GT(risen, 150);
  EXPECT_LT(risen, 300);
  // A rise takes about 120 frames, and 61 + 90 = 151 puts the hand about 31 frames into the second
  // one, lower than at the halfway point. A hand that moved up and back down would still be higher
  // than that.
  engine_.stepFrames(90);  // into the next rise, which starts from below again
  EXPECT_LT(hand.localPosition().y - handStart, risen);
  EXPECT_GT(hand.localPosition().y - handStart, 0);
  finishTyping();
  tap();  // row 5
  EXPECT_FALSE(hand.activeSelf());
}

TEST_F(TutorialTest, ArrowPointsAboveAnInterfaceEnergyDisplayThroughTheCamera) {
  setPlayCount(1);
  buildBattle();
  auto& cam = engine_.createObject("Camera");
  cam.addBehaviour<engine::Camera>();
  auto& canvas = engine_.createObject("Hud");
  canvas.addBehaviour<engine::ui::Canvas>();
  auto& energy = engine_.createObject("EnergyUi", &canvas);
  // The rectangle starts at (140, 340) and measures 200 by 100, so its centre is (140 + 100, 340 +
  // 50).
  engine::ui::placeRect(energy, {0, 0}, {140, 340}, {200, 100});  // centre (240, 390)
  // Replaces the world object from buildBattle, so the arrow's place has to come from a screen
  // position.
  talk_->energyObj = energy;
  ASSERT_TRUE(talk_->startConversation("tutorialLesson"));
  engine_.stepFrames(1);
  // Starting the lesson directly shows row 0, so three taps reach row 3.
  for (int row = 0; row < 3; ++row) {  // on to row 3, the energy
    finishTyping();
    tap();
  }
  const engine::Vec3 expected =
      engine::Camera::main(engine_)->screenToWorld({240, 390}) + engine::Vec3(0, 1, 0);
  EXPECT_NEAR(talk_->arrowObj->position().x, expected.x, 1e-3);
  EXPECT_NEAR(talk_->arrowObj->position().y, expected.y, 1e-3);
}

}  // namespace
}  // namespace dialogue_test
