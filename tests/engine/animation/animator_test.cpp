/*
 * Runs the engine's Animator with the game's motions and checks both the pose and the state it
 * reports. The animator sits on a unit and moves the child named "Body", so the tests compare the
 * child with its rest position and expect the unit itself to stay put. Each test picks an
 * animation set through make, starts a state, steps frames and reads the result.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "presentation/motions.h"

namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  engine::Animator& make(const char* set) {
    auto& unit = e.createObject("Unit");
    body = &e.createObject("Body", &unit);
    body->setLocalPosition({0, 0.5f, 0});
    auto& a = unit.addBehaviour<engine::Animator>(motions::game());
    a.animationSet = set;
    e.stepFrames(1);
    return a;
  }
  engine::Engine e;
  engine::GameObject* body = nullptr;
};

TEST_F(AnimatorTest, EverySetMovesThePictureAndNotTheObject) {
  for (const auto& set : motions::animationSets()) {
    for (const auto& state : motions::animationStates()) {
      // Some moment of each state is away from the rest pose.
      bool moved = false;
      // Samples the motion at 60 frames a second for 1.2 seconds. One sample clearly off the rest
      // pose, in offset, rotation or scale, is enough.
      for (float t = 1 / 60.f; t < 1.2f; t += 1 / 60.f) {
        engine::Pose p = motions::evaluateMotion(set, state, t, {0, 1});
        if (p.offset.length() > 0.01f || std::fabs(p.rotation) > 1 ||
            std::fabs(p.scale.x - 1) > 0.01f || std::fabs(p.scale.y - 1) > 0.01f) {
          moved = true;
        }
      }
      EXPECT_TRUE(moved) << set << " " << state;
    }
  }
  auto& a = make("walker");
  a.play("walk");
  e.stepFrames(10);
  EXPECT_EQ(a.gameObject().localPosition(), (engine::Vec3{}));
  EXPECT_NE(body->localPosition(), (engine::Vec3{0, 0.5f, 0}));
}

TEST_F(AnimatorTest, OneShotReportsItsTimeThenReturnsToTheLoop) {
  auto& a = make("boss");
  a.play("walk");
  std::vector<std::string> ended;
  a.onOneShotEnd = [&](const std::string& s) { ended.push_back(s); };
  a.playOnce("attack");  // 0.7 s
  // 21 frames are 0.35 s, half of the 0.7 s attack. The next 21 complete it, and the loop that was
  // playing before comes back.
  e.stepFrames(21);
  EXPECT_EQ(a.currentState(), "attack");
  EXPECT_NEAR(a.normalizedTime(), 0.5f, 0.01f);
  e.stepFrames(21);
  EXPECT_EQ(a.currentState(), "walk");
  EXPECT_EQ(ended, (std::vector<std::string>{"attack"}));
  e.stepFrames(60);  // loops count past 1
  EXPECT_GT(a.normalizedTime(), 0.6f);
}

TEST_F(AnimatorTest, SpeedZeroFreezesThePose) {
  auto& a = make("flyer");
  a.play("walk");
  e.stepFrames(7);
  engine::Vec3 frozen = body->localPosition();
  float t = a.normalizedTime();
  a.speed = 0;
  e.stepFrames(30);
  EXPECT_EQ(body->localPosition(), frozen);
  EXPECT_EQ(a.normalizedTime(), t);
}

TEST_F(AnimatorTest, TheFallenHeroStaysDown) {
  auto& a = make("hero");
  a.setBool("isDead", true);
  e.stepFrames(120);
  EXPECT_EQ(a.currentState(), "dead");
  // Unlike a loop, whose time counts on past 1, this state stops at 1 and holds its last pose.
  EXPECT_FLOAT_EQ(a.normalizedTime(), 1);
  EXPECT_NEAR(body->localRotation(), 90, 0.5f);
  a.playOnce("hurt");  // a late hit does not stand it up
  e.stepFrames(5);
  EXPECT_EQ(a.currentState(), "dead");
}

TEST_F(AnimatorTest, AnEffectCanRemoveItselfWhenItsOneShotEnds) {
  auto& a = make("magic");
  a.destroyAfterOneShot = true;
  // The animator is destroyed along with its object, so the end is checked through this reference,
  // which turns false, and not through a.
  engine::ObjectRef effect = a.gameObject();
  a.playOnce("attack");
  e.stepFrames(40);
  EXPECT_FALSE(effect);
}

}  // namespace
