// Typed lines: 20 UTF-16 units a second, one typing sound per frame at most, taps ignored
// while a line is typed, and a closing conversation walking the speaker out.
#include "dialogue/talk_fixture.h"
#include "dialogue/typed_text.h"
#include "engine/ui/raycast.h"

namespace dialogue_test {
namespace {

TEST(Utf16LengthTest, CountsUnitsAsTheTypingSpeedDoes) {
  struct Case {
    const char* text;
    size_t units;
  };
  for (const Case& c : std::vector<Case>{{"", 0},
                                         {"Hi.", 3},
                                         {"やあ。", 3},
                                         {"a\nb", 3},
                                         {"\xF0\x9F\x90\x91!", 3},  // a sheep emoji: two units
                                         {"ü", 1}}) {
    EXPECT_EQ(utf16Length(c.text), c.units) << c.text;
  }
}

class TypingTest : public TalkFixture {
 protected:
  // Frames from the call until the completion callback, at 60 frames a second.
  int framesToType(const std::string& line) {
    bool done = false;
    talk_->talk(line, [&done] { done = true; });
    int frames = 0;
    while (!done && frames < 1000) {
      engine_.stepFrames(1);
      ++frames;
    }
    return frames;
  }
};

TEST_F(TypingTest, TypesTwentyUnitsASecond) {
  buildBattle();
  struct Case {
    std::string line;
    int frames;  // the tween starts on the frame after the call
  };
  const std::vector<Case> cases = {
      {"abcdefghijklmnopqrst", 61},              // 20 units: 1 s
      {"あいうえおかきくけこ", 31},              // 10 units: 0.5 s
      {"\xF0\x9F\x90\x91\xF0\x9F\x90\x91", 13},  // two emoji, four units: 0.2 s
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(framesToType(c.line), c.frames, 1) << c.line;
    EXPECT_EQ(shown(), c.line);
  }
}

TEST_F(TypingTest, RevealsTheLineGraduallyAndClicksOncePerFrame) {
  buildBattle();
  const std::string line = "abcdefghijklmnopqrst";
  talk_->talk(line);
  engine_.stepFrames(31);  // half a second after the tween began
  EXPECT_EQ(shown(), line.substr(0, 10));
  // One frame of a quarter second reveals five characters, and clicks once.
  const long before = typingSounds();
  engine_.step(0.25);
  EXPECT_EQ(shown(), line.substr(0, 15));
  EXPECT_EQ(typingSounds() - before, 1);
  engine_.stepFrames(60);
  EXPECT_EQ(shown(), line);
  // At 60 frames a second each character has a frame of its own: one click each.
  EXPECT_EQ(typingSounds(), 16);
}

TEST_F(TypingTest, RunsAtHalfSpeedInSlowMotion) {
  buildBattle();
  engine_.time().timeScale = 0.5f;
  EXPECT_NEAR(framesToType("abcdefghijklmnopqrst"), 121, 1);
}

TEST_F(TypingTest, TapDuringTypingShowsTheWholeLineThenTheNextTapAdvances) {
  buildBattle();
  talk_->tutorialStart({0, 6, 0});
  engine_.stepFrames(5);
  ASSERT_NE(shown(), talk_->sequenceLines[0]);
  tap();
  EXPECT_EQ(talk_->sequenceIndex, 0);
  EXPECT_EQ(shown(), talk_->sequenceLines[0]);
  tap();
  EXPECT_EQ(talk_->sequenceIndex, 1);
}

TEST_F(TypingTest, TapDuringTheFirstLineOfALaterConversationDoesNothingEither) {
  buildBattle();
  talk_->talkSequenceStart({"One line."}, false, {}, true);
  finishTyping();
  tap();  // closes it; the panel is gone
  ASSERT_FALSE(talk_->touchMaskPanel->activeSelf());

  talk_->talkSequenceStart({"First of two.", "Second of two."}, false, {}, true);
  engine_.stepFrames(3);
  tap();
  EXPECT_EQ(talk_->sequenceIndex, 0);
  finishTyping();
  EXPECT_EQ(shown(), "First of two.");
}

TEST_F(TypingTest, OneLineConversationClosesOnTheNextTap) {
  buildBattle();
  talk_->talkSequenceStart({"Only line."}, false, {}, true);
  EXPECT_TRUE(talk_->touchMaskPanel->activeSelf());
  EXPECT_TRUE(talk_->speechBubbleObject->activeSelf());
  EXPECT_TRUE(talk_->character->activeSelf());
  finishTyping();
  tap();
  EXPECT_FALSE(talk_->speechBubbleObject->activeSelf());
  EXPECT_FALSE(talk_->caption->activeSelf());
  EXPECT_FALSE(talk_->touchMaskPanel->activeSelf());
  engine_.stepFrames(62);
  EXPECT_FLOAT_EQ(talk_->character->position().x, TalkManager::kCharOutX);
  EXPECT_FLOAT_EQ(talk_->character->position().y, talk_->defaultPos.y);

  // The next conversation slides the speaker back to its rest.
  talk_->talkSequenceStart({"Back again."}, false, {}, true);
  engine_.stepFrames(62);
  EXPECT_EQ(talk_->character->position(), talk_->defaultPos);
}

TEST_F(TypingTest, TheTouchPanelCoversTheScreenWhileTalking) {
  buildBattle();
  talk_->talkSequenceStart({"Covering."}, false, {}, true);
  engine_.stepFrames(1);
  auto hits = engine::ui::raycastAll(engine_, {100, 100});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject, talk_->touchMaskPanel.get());
}

TEST_F(TypingTest, ANewLineTakesTheLabelFromOneStillTyping) {
  buildBattle();
  bool firstDone = false;
  talk_->talk("A long line that is still being typed.", [&] { firstDone = true; });
  engine_.stepFrames(5);
  talk_->talk("Short.");
  engine_.stepFrames(120);
  EXPECT_EQ(shown(), "Short.");
  EXPECT_FALSE(firstDone);
}

}  // namespace
}  // namespace dialogue_test
