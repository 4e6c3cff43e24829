// The dialogue objects a scene gets: what each layout builds, in which state it starts, and
// the pointer pictures drawn by our own code.
#include "dialogue/talk_fixture.h"
#include "dialogue/talk_pictures.h"
#include "engine/log.h"
#include "engine/render/bitmap.h"
#include "engine/render/pictures.h"

namespace dialogue_test {
namespace {

// Builds the dialogue from a layout or by hand, lets a frame pass so it starts, then reads its
// public references and the log. Tests that need a scene of their own make a local engine, while
// the others share the fixture's. The pointer pictures are checked pixel by pixel without an
// engine, and once more through the picture store that the builder fills.
class TalkSceneTest : public TalkFixture {};

TEST_F(TalkSceneTest, BattleAndShopLayoutsBuildWhatTheirScenesUse) {
  struct Case {
    TalkSceneLayout layout;
    bool answers, pointers, gray, charShown;
  };
  // The battle gets answer buttons, pointers and the gray image, and its character stays hidden
  // until a talk. The shop gets none of these, but its character is visible from the start.
  for (const auto& c : {Case{battleTalkLayout(), true, true, true, false},
                        Case{shopTalkLayout(), false, false, false, true}}) {
    // A new engine for each case keeps the objects of one layout out of the other's scene.
    engine::Engine engine;
    auto& talk = buildTalkObjects(engine, context(), c.layout);
    engine.stepFrames(1);
    EXPECT_EQ(talk.chara, c.layout.chara);
    for (const auto* ref : {&talk.speechBubbleObject, &talk.caption, &talk.touchMaskPanel}) {
      ASSERT_TRUE(*ref);
      EXPECT_FALSE((*ref)->activeSelf()) << (*ref)->name() << " starts hidden";
    }
    EXPECT_EQ(static_cast<bool>(talk.leftButton), c.answers);
    EXPECT_EQ(static_cast<bool>(talk.rightButtonText), c.answers);
    EXPECT_EQ(static_cast<bool>(talk.tutorialArrow), c.pointers);
    EXPECT_EQ(static_cast<bool>(talk.tutorialHand), c.pointers);
    EXPECT_EQ(static_cast<bool>(talk.grayImage), c.gray);
    EXPECT_EQ(talk.character->activeSelf(), c.charShown);
    EXPECT_EQ(talk.defaultPos, c.layout.charPosition);
  }
}

TEST(TalkPicturesTest, ArrowPointsDownAndTheMarkerIsRound) {
  const engine::Bitmap arrow = talkArrowBitmap(64);
  // The top byte of a pixel is its alpha, from 0 to 255. Rows count downwards, so y = 56 of 64 is
  // near the bottom.
  auto alpha = [](const engine::Bitmap& b, int x, int y) { return b.at(x, y) >> 24; };
  EXPECT_GT(alpha(arrow, 32, 56), 200u) << "the head near the bottom";
  EXPECT_GT(alpha(arrow, 32, 10), 200u) << "the shaft near the top";
  EXPECT_EQ(alpha(arrow, 4, 10), 0u) << "beside the shaft";
  EXPECT_EQ(alpha(arrow, 2, 62), 0u) << "beside the tip";

  const engine::Bitmap hand = talkHandBitmap(64);
  EXPECT_GT(alpha(hand, 32, 32), 200u);
  EXPECT_EQ(alpha(hand, 0, 0), 0u);
  // The mask drops the alpha byte and leaves the three colour channels, which must all be full.
  EXPECT_EQ(hand.at(32, 32) & 0xffffff, 0xffffffu) << "white, so a tint colours it";
}

TEST_F(TalkSceneTest, AMissingRequiredReferenceIsNamedOnceAtStart) {
  auto& talk = engine_.createObject("LoneTalk").addBehaviour<TalkManager>(context());
  // Only chara and caption are filled in, which leaves three required references empty.
  talk.chara = Chara::Sheep;
  talk.caption = engine_.createObject("Line");
  // Three frames, so that a check repeated every frame would log more than the three lines
  // expected.
  engine_.stepFrames(3);
  int lines = 0;
  for (const auto& line : engine::logLines()) {
    // rfind with position 0 matches only at the start of the line, and the comparison adds 1 or 0.
    lines += line.text.rfind("TalkManager: required reference ", 0) == 0;
  }
  EXPECT_EQ(lines, 3) << "one line per missing field, and only at start";
  EXPECT_TRUE(engine::logContains("TalkManager: required reference speechBubbleObject is not set"));
  EXPECT_TRUE(engine::logContains("TalkManager: required reference character is not set"));
  EXPECT_TRUE(engine::logContains("TalkManager: required reference touchMaskPanel is not set"));
  EXPECT_FALSE(engine::logContains("TalkManager: required reference caption is not set"));
}

TEST_F(TalkSceneTest, TheBuiltDialogueHasEveryRequiredReference) {
  buildShop();
  buildBattle();
  EXPECT_FALSE(engine::logContains("TalkManager: required reference"));
}

TEST_F(TalkSceneTest, BuilderAddsTheTalkPicturesOnceAndKeepsExistingOnes) {
  engine::Engine engine;
  auto& pictures = engine.addSystem(std::make_unique<engine::Pictures>());
  // The hand is registered before the builder runs and is 3 pixels wide, so the width read
  // afterwards tells whether it was replaced.
  pictures.addPicture(kTalkHandPicture, engine::Bitmap(3, 3, 0xff00ff00));
  buildTalkObjects(engine, context(), battleTalkLayout());
  EXPECT_TRUE(pictures.contains(kTalkArrowPicture));
  EXPECT_EQ(pictures.pixels(kTalkHandPicture).width, 3) << "a drawn hand is kept";
}

}  // namespace
}  // namespace dialogue_test
