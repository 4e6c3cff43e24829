/*
 * Checks how the engine cuts real time into fixed frames of 1/60 s: advance takes elapsed seconds
 * and returns the number of frames it ran, while stepFrames runs frames without a clock. In both,
 * gameSpeed changes how many frames run, not how long each one is.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

// Game time after two seconds of real time delivered in frames of the given rate and speed.
struct Pace {
  double displayRate;
  float gameSpeed;
  // Two seconds at 60 frames a second, times the speed: 2 * 60 * 1.5 = 180, whatever the display
  // rate.
  long expectedFrames;
};

class FixedStepTest : public ::testing::TestWithParam<Pace> {};

TEST_P(FixedStepTest, RealTimeBecomesWholeFixedFrames) {
  const Pace pace = GetParam();
  engine::Engine e;
  e.time().gameSpeed = pace.gameSpeed;
  const int calls = static_cast<int>(2.0 * pace.displayRate);
  for (int i = 0; i < calls; ++i) e.advance(1.0 / pace.displayRate);
  EXPECT_EQ(e.time().frameCount, pace.expectedFrames);
  EXPECT_NEAR(e.time().time, pace.expectedFrames / 60.0, 1e-4) << "each frame is 1/60 s";
}

INSTANTIATE_TEST_SUITE_P(DisplayRatesAndSpeeds, FixedStepTest,
                         ::testing::Values(Pace{30, 1, 120}, Pace{60, 1, 120}, Pace{144, 1, 120},
                                           Pace{60, 2, 240}, Pace{60, 1.5f, 180},
                                           Pace{144, 2, 240}));

TEST(FixedStepTest, AStallIsCappedAndAStoppedSpeedStepsNothing) {
  engine::Engine e;
  // At 60 frames a second, the third of a second gives the 20.
  EXPECT_EQ(e.advance(10.0), 20) << "a long stall counts for a third of a second";
  e.time().gameSpeed = 0;
  EXPECT_EQ(e.advance(1.0), 0);
}

TEST(FixedStepTest, HeadlessFramesFollowTheGameSpeed) {
  engine::Engine e;
  e.time().gameSpeed = 2;
  e.stepFrames(30);
  EXPECT_EQ(e.time().frameCount, 60);
}

}  // namespace
