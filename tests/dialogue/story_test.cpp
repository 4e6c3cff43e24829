// The story conversations of the battle: the sheep's battle talk with the run number, the
// origin's choice, the two defeat talks and the first fall's talk that opens the game over.
#include <algorithm>
#include <cmath>

#include "dialogue/talk_fixture.h"
#include "engine/graphic.h"

namespace dialogue_test {
namespace {

// Plays the battle's story talks against a FakeBattle that records pauses, summons and game overs.
// Tests that loop over cases build a fresh engine each time, attach the battle with useBattle, run
// one frame and then start a talk; the others use buildBattle. Reading goes line by line: frames
// are stepped until the line can advance, then talkNext moves on, and the last call closes the
// talk and resumes the battle. The fixture's helpers take no object, so talk_ has to point at the
// current case's talk before they are used.
class StoryTest : public TalkFixture {};

TEST_F(StoryTest, SheepBattleTalkNamesTheExperimentAndStartsTheFight) {
  struct Case {
    const char* lang;
    int playCount;
    std::string row7;
  };
  // The number spoken is the stored play count plus one: 6 gives the seventh experiment, 4 gives
  // "5 times".
  const std::vector<Case> cases = {{"ja", 6, "今回で7回目の実験になる。"},
                                   {"en", 4, "This is 5 times experiment."}};
  for (const auto& c : cases) {
    context().language = languageFromCode(c.lang);
    store_ = {};
    // The count is set before the talk starts, because the lines are already filled with the
    // number by then, as the sequenceLines check below shows.
    setPlayCount(c.playCount);
    engine::Engine engine;
    auto& gm = engine.createObject("GameManager");
    auto& battle = gm.addBehaviour<FakeBattle>();
    talk_ = &buildTalkObjects(engine, context(), battleTalkLayout());
    talk_->useBattle(battle, gm);
    engine.stepFrames(1);
    talk_->sheepBattleTalkStart();
    EXPECT_EQ(character().animationSpeed(), 0);
    EXPECT_FALSE(talk_->hasChoice);

    std::vector<std::string> lines;
    for (int i = 0; i < 12; ++i) {
      // The limit of 600 frames keeps a line that never finishes from hanging the test; the
      // comparisons after the loop then fail instead.
      for (int f = 0; f < 600 && !talk_->canAdvance; ++f) engine.stepFrames(1);
      lines.push_back(shown());
      talk_->talkNext();
    }
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[7], c.row7) << c.lang;
    EXPECT_EQ(lines[0], linesOf("sheepBattle")[0]);
    EXPECT_EQ(talk_->sequenceLines[7], c.row7);
    // The twelfth talkNext has closed the talk, and that resumes the battle.
    EXPECT_FALSE(battle.isPaused) << "the fight begins";
    EXPECT_TRUE(battle.summons.empty());
  }
}

TEST_F(StoryTest, OriginAsksAndEitherAnswerLeadsToTheOriginStory) {
  for (bool left : {true, false}) {
    SCOPED_TRACE(left ? "left" : "right");
    engine::Engine engine;
    auto& gm = engine.createObject("GameManager");
    auto& battle = gm.addBehaviour<FakeBattle>();
    auto& talk = buildTalkObjects(engine, context(), battleTalkLayout());
    talk.useBattle(battle, gm);
    talk_ = &talk;
    engine.stepFrames(1);
    talk.originBattleTalkStart();
    EXPECT_EQ(character().animationSet(), talk.originAnimator);
    EXPECT_EQ(character().animationSpeed(), 0);
    EXPECT_EQ(label().color(), TalkManager::kStoryRed);
    for (int i = 0; i < 3; ++i) {
      // The wait also ends when the answers appear, because a question with its buttons up doesn't
      // set canAdvance.
      for (int f = 0; f < 600 && !talk.canAdvance && !talk.leftButton->activeSelf(); ++f) {
        engine.stepFrames(1);
      }
      talk.talkNext();
    }
    ASSERT_TRUE(talk.leftButton->activeSelf());
    EXPECT_EQ(talk.sequenceAnswer, answersOf("originBattle"));
    talk.clickButton(left ? talk.leftButton : talk.rightButton);

    auto expected = linesOf("originStory");
    // The left answer puts the first line of originGoodbye in front of the story; the right answer
    // goes straight to it. Both end in the same lines.
    if (left) expected.insert(expected.begin(), linesOf("originGoodbye")[0]);
    EXPECT_EQ(talk.sequenceLines, expected);
    // The follow-up asks nothing, so the flag from the question must be cleared or the buttons
    // would return.
    EXPECT_FALSE(talk.hasChoice);
    for (size_t i = 0; i < expected.size(); ++i) {
      for (int f = 0; f < 600 && !talk.canAdvance; ++f) engine.stepFrames(1);
      talk.talkNext();
    }
    EXPECT_FALSE(talk.touchMaskPanelObj->activeSelf());
    EXPECT_FALSE(battle.isPaused);
  }
}

TEST_F(StoryTest, DefeatTalksResumeTheBattle) {
  for (bool sheep : {true, false}) {
    engine::Engine engine;
    auto& gm = engine.createObject("GameManager");
    auto& battle = gm.addBehaviour<FakeBattle>();
    auto& talk = buildTalkObjects(engine, context(), battleTalkLayout());
    talk.useBattle(battle, gm);
    talk_ = &talk;
    engine.stepFrames(1);
    sheep ? talk.sheepBattleDeadTalkStart() : talk.originBattleDeadTalkStart();
    const auto table = linesOf(sheep ? "sheepDefeated" : "originDefeated");
    EXPECT_EQ(talk.sequenceLines, table);
    EXPECT_EQ(character().animationSpeed(), 0);
    if (!sheep) {
      EXPECT_EQ(character().animationSet(), talk.originAnimator);
    }
    for (size_t i = 0; i < table.size(); ++i) {
      // Checked before each advance, so a battle that resumes one line early is caught.
      EXPECT_TRUE(battle.isPaused) << "paused until the last line";
      for (int f = 0; f < 600 && !talk.canAdvance; ++f) engine.stepFrames(1);
      talk.talkNext();
    }
    EXPECT_FALSE(battle.isPaused);
    // Closing a defeat talk only resumes the fight; the game over belongs to the first fall's
    // talk.
    EXPECT_EQ(battle.gameovers, 0);
  }
}

/// WCAG contrast ratio of two opaque colours.
double contrast(engine::Color a, engine::Color b) {
  // Turns a gamma-encoded channel from 0 to 1 into linear light, with a straight segment for the
  // darkest values. Luminance has to be summed from linear values.
  auto channel = [](float c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so white has luminance 1 and black 0. Alpha is ignored, which is why
  // the card's opacity is checked separately in the first-fall test.
  auto luminance = [&](engine::Color c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  };
  double la = luminance(a), lb = luminance(b);
  // Larger over smaller makes the order of the arguments irrelevant. The 0.05 keeps black from
  // dividing by zero: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(StoryTest, TalkTextsKeepAReadableContrastOnTheirCards) {
  struct Case {
    const char* what;
    engine::Color text, card;
  } cases[] = {
      {"a line", TalkManager::kInk, TalkManager::kPaper},
      {"a story line", TalkManager::kStoryRed, TalkManager::kPaper},
      {"the first-death line", TalkManager::kDeathText, TalkManager::kDeathCard},
  };
  // 4.5 is the WCAG AA minimum for text of normal size.
  for (const auto& c : cases) EXPECT_GE(contrast(c.text, c.card), 4.5) << c.what;
  // The formula itself: black on white is 21:1, a colour on itself 1:1.
  EXPECT_NEAR(contrast(engine::Color::black(), engine::Color::white()), 21, 1e-6);
  EXPECT_NEAR(contrast(TalkManager::kPaper, TalkManager::kPaper), 1, 1e-9);
}

TEST_F(StoryTest, FirstFallSpeaksOnAnOpaqueCardAndOpensTheGameOver) {
  buildBattle();
  talk_->playerDeadTalkStart();
  engine_.stepFrames(1);
  EXPECT_TRUE(talk_->grayImageObj->activeSelf());
  EXPECT_TRUE(talk_->speechBubbleObject->activeSelf());
  // The text's own card is opaque: nothing behind it (a chest, a unit) shows through.
  const auto* card = talk_->speechBubbleObject->getBehaviour<engine::Graphic>();
  EXPECT_TRUE(card->enabled());
  // The colours are read from the live objects here, since the contrast test above compares only
  // the constants and wouldn't notice a card that was never recoloured.
  EXPECT_EQ(card->color(), TalkManager::kDeathCard);
  EXPECT_EQ(card->color().a, 1);
  EXPECT_FALSE(talk_->charObj->activeSelf());
  EXPECT_EQ(label().color(), TalkManager::kDeathText);
  EXPECT_GE(contrast(label().color(), card->color()), 4.5);
  EXPECT_EQ(label().alignment, engine::ui::TextAnchor::MiddleCenter);

  const auto lines = readToChoiceOrEnd();
  EXPECT_EQ(lines, linesOf("firstFall"));
  // Exactly one game over: a second call at the end of the talk would fail as well as a missing
  // one.
  EXPECT_EQ(battle_->gameovers, 1);
  EXPECT_FALSE(battle_->isPaused);
  EXPECT_TRUE(talk_->grayImageObj->activeSelf()) << "the game-over panel opens over it";
  EXPECT_FALSE(talk_->charObj->activeSelf());
}

TEST_F(StoryTest, AConversationWithoutAChoiceKeepsTheEarlierAnswers) {
  buildBattle();
  talk_->talkSequenceStart({"Question?"}, true, {"Yes", "No"}, true);
  // With the choice flag false the passed labels are ignored, and the answers of the question
  // before it stay in place.
  talk_->talkSequenceStart({"Plain."}, false, {"ignored", "labels"}, true);
  EXPECT_EQ(talk_->sequenceAnswer, (std::vector<std::string>{"Yes", "No"}));
}

TEST_F(StoryTest, AOneLineQuestionShowsItsAnswersOnceTyped) {
  buildBattle();
  talk_->talkSequenceStart({"Ready?"}, true, {"Yes", "No"}, true);
  // Right after the start the line is still being typed, so the answers must be hidden, even
  // though the only line is also the last.
  EXPECT_FALSE(answersShown());
  finishTyping();
  ASSERT_TRUE(answersShown());
  // While the answers are up a tap can't move past the question; it has to be answered.
  EXPECT_FALSE(talk_->canAdvance);
  EXPECT_EQ(talk_->rightButtonText->getBehaviour<engine::ui::Text>()->text, "No");
}

TEST_F(StoryTest, AShopTalkEndingRunsNoBattleHooks) {
  buildBattle();
  // Borrows the closing line of the first fall's talk but starts it directly, which shows that the
  // way a talk is started, not its wording, decides whether the game over runs.
  talk_->talkSequenceStart({linesOf("firstFall").back()}, false, {}, true);
  finishTyping();
  tap();
  EXPECT_EQ(battle_->gameovers, 0) << "not a battle talk";
  // The battle stays paused too, because resuming is one of the hooks that this ending skips.
  EXPECT_TRUE(battle_->isPaused);
}

}  // namespace
}  // namespace dialogue_test
