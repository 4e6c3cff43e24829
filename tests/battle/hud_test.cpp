/*
 * Tests of small HUD behaviours, most of them on a bare engine with no battle scene. The readout
 * tests attach a text and a ValueReadout to a fresh object, change the run state, step a frame and
 * read the text or the object's visibility. The last two tests check timed effects a few frames
 * before and after their end, at 60 frames per second.
 */
#include <gtest/gtest.h>

#include "battle/hud/appearing.h"
#include "battle/hud/grid_control.h"
#include "battle/hud/particle.h"
#include "battle/hud/value_readout.h"
#include "engine/animation/animator.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "presentation/motions.h"
#include "support/game_fixture.h"

namespace {

class HudTest : public testing_support::GameFixture {
 protected:
  // The text is added before the readout, which writes into the text on the same object. The id is
  // set before the first frame is stepped.
  engine::GameObject& readout(ValueReadout::UIID id) {
    auto& o = engine.createObject("Readout");
    o.addBehaviour<engine::ui::Text>();
    o.addBehaviour<ValueReadout>(context()).uiid = id;
    return o;
  }
  static std::string text(engine::GameObject& o) {
    return o.getBehaviour<engine::ui::Text>()->text;
  }
  RunState& run() { return context().run; }
  engine::Engine engine;
};

TEST_F(HudTest, ReadoutsShowTheRunAndFollowItsChanges) {
  run().loseHp(25);  // 45 / 70
  // Eleven steps take the run from stage 1 to stage 12.
  for (int i = 1; i < 12; ++i) run().nextStage();
  auto& hp = readout(ValueReadout::UIID::HP);
  auto& gold = readout(ValueReadout::UIID::GOLD);
  auto& stage = readout(ValueReadout::UIID::STAGE);
  auto& deck = readout(ValueReadout::UIID::Deck);
  engine.stepFrames(1);
  EXPECT_EQ(text(hp), "HP:45/70");
  EXPECT_EQ(text(gold), "100G");
  EXPECT_EQ(text(stage), "Stage 12");
  EXPECT_EQ(text(deck), "7");
  run().loseHp(7);
  run().earnGold(70);
  run().removeCard(run().deck().size() - 1);
  // Readouts catch up when a frame runs, so the changes above show only after this step.
  engine.stepFrames(1);
  EXPECT_EQ(text(hp), "HP:38/70");
  EXPECT_EQ(text(gold), "170G");
  EXPECT_EQ(text(deck), "6");
  // A new maximum alone waits for the next change of HP.
  run().raiseMaxHp(0);
  engine.stepFrames(1);
  EXPECT_EQ(text(hp), "HP:38/70");
}

TEST_F(HudTest, StageLabelInJapanese) {
  engine.device().setLanguageOverride("ja");
  context().language = Language::Japanese;
  for (int i = 1; i < 12; ++i) run().nextStage();
  auto& stage = readout(ValueReadout::UIID::STAGE);
  engine.stepFrames(1);
  EXPECT_EQ(text(stage), "ステージ12");
}

TEST_F(HudTest, RubyShopHidesTheRunReadoutsAndShowsTheRubyMarker) {
  // Stage 0 stands for the ruby shop. The deck count is the one run readout that stays visible
  // there.
  run().setStage(0);
  auto& hp = readout(ValueReadout::UIID::HP);
  auto& gold = readout(ValueReadout::UIID::GOLD);
  auto& stage = readout(ValueReadout::UIID::STAGE);
  auto& deck = readout(ValueReadout::UIID::Deck);
  auto& ruby = readout(ValueReadout::UIID::Ruby);
  engine.stepFrames(1);
  EXPECT_FALSE(hp.activeSelf());
  EXPECT_FALSE(gold.activeSelf());
  EXPECT_FALSE(stage.activeSelf());
  EXPECT_TRUE(deck.activeSelf());
  EXPECT_TRUE(ruby.activeSelf());
}

TEST_F(HudTest, RubyMarkerHiddenOutsideTheRubyShop) {
  auto& ruby = readout(ValueReadout::UIID::Ruby);
  engine.stepFrames(1);
  EXPECT_FALSE(ruby.activeSelf());
}

// The pairs sit on both sides of each border: 10 and 11, 20 and 21, 32 and 33. The third range is
// longer than the first two, so the index cannot be had by dividing the stage by ten.
TEST(GridControl, BackgroundByStageRange) {
  const std::pair<int, int> cases[] = {{1, 0},  {10, 0}, {11, 1}, {20, 1},
                                       {21, 2}, {32, 2}, {33, 3}};
  for (auto [stage, index] : cases) EXPECT_EQ(GridControl::backgroundIndex(stage), index) << stage;
}

TEST_F(HudTest, ParticleRemovesItsObjectAfterOneSecond) {
  // The Ref turns false once its behaviour is gone, so it can be tested after the removal, when a
  // plain reference would dangle.
  engine::Ref<Particle> p(&engine.createObject("Burst").addBehaviour<Particle>());
  // 58 frames are about 0.97 s and 62 about 1.03 s, one check on each side of the second.
  engine.stepFrames(58);
  EXPECT_TRUE(p);
  engine.stepFrames(4);
  EXPECT_FALSE(p);
}

TEST_F(HudTest, AppearingHidesItsObjectWhenTheOneShotEnds) {
  auto& o = engine.createObject("Puff");
  engine.createObject("Picture", &o);
  auto& animator = o.addBehaviour<engine::Animator>(motions::game());
  animator.animationSet = "magic";
  animator.play("attack");
  o.addBehaviour<Appearing>();
  // The length comes from the motion data, so the test still holds if the clip is retimed. The
  // checks fall about two frames before and after its end.
  const float length = motions::motionInfo("magic", "attack").length;
  engine.stepFrames(static_cast<int>(length * 60) - 2);
  EXPECT_TRUE(o.activeSelf());
  engine.stepFrames(4);
  EXPECT_FALSE(o.activeSelf());
}

}  // namespace
