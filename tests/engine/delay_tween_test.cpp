/*
 * Steps an engine in frames of 1/60 s and checks how waits and tweens use the game time that
 * passes. Both belong to an owner object: they advance by frame time multiplied by timeScale, hold
 * still at scale 0, and are dropped when the owner is destroyed. Waits go through the scheduler
 * and run an action once, while tweens carry a value to its target and then report completion. At
 * a non-zero scale a span takes its seconds times 60, divided by the scale, in frames, which is
 * where the counts in the tests come from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/delay_method.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/tween.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60;

// Frames needed until `done` turns true (or -1 after `limit` frames).
template <class F>
int framesUntil(Engine& e, F done, int limit = 2000) {
  // The condition is tested after each step, so the result is the number of frames stepped and is
  // at least 1, even if the condition already held before the call.
  for (int i = 1; i <= limit; ++i) {
    e.step(kFrame);
    if (done()) return i;
  }
  return -1;
}

// At scale 0 the wait never ends, which is written as -1, the value framesUntil gives when it
// reaches its limit.
struct ScaleCase {
  float scale;
  int frames;  // frames of 1/60 s until a 1 s delay fires
};

class DelayAtScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DelayAtScale, WaitsInGameTime) {
  Engine e;
  e.time().timeScale = GetParam().scale;
  GameObject& owner = e.createObject("owner");
  int calls = 0;
  DelayMethod::delay(owner, 1.0f, [&] { ++calls; });
  // The limit of 200 has to stay above the longest expected wait, 120 frames at half speed.
  int frames = framesUntil(
      e, [&] { return calls > 0; }, 200);
  EXPECT_EQ(frames, GetParam().frames);
  e.stepFrames(200);
  // At most one and not exactly one, because at scale 0 the count stays 0.
  EXPECT_LE(calls, 1) << "a delay runs once";
}

INSTANTIATE_TEST_SUITE_P(Scales, DelayAtScale,
                         ::testing::Values(ScaleCase{1, 60}, ScaleCase{0.5f, 120},
                                           ScaleCase{0, -1}),
                         [](const auto& info) {
                           // GoogleTest allows no dot in a test name, so the scale is written in
                           // hundredths: 0.5 becomes scale50.
                           return "scale" +
                                  std::to_string(static_cast<int>(info.param.scale * 100));
                         });

TEST(DelayTest, ScaleZeroHoldsTheWaitUntilTimeRunsAgain) {
  Engine e;
  GameObject& owner = e.createObject("owner");
  bool called = false;
  DelayMethod::delay(owner, 1.0f, [&] { called = true; });
  e.stepFrames(30);
  e.time().timeScale = 0;
  e.stepFrames(600);
  EXPECT_FALSE(called);
  e.time().timeScale = 1;
  // 30 frames before the pause and 30 after it make up the full second; the 600 in between add
  // nothing.
  e.stepFrames(30);
  EXPECT_TRUE(called);
}

TEST(DelayTest, OwnerDestroyedBeforeTheWaitEndsDropsTheAction) {
  Engine e;
  GameObject& owner = e.createObject("owner");
  bool called = false;
  DelayMethod::delay(owner, 1.0f, [&] { called = true; });
  e.stepFrames(30);
  owner.destroy();
  e.stepFrames(120);
  EXPECT_FALSE(called);
  // The wait itself must be gone from the scheduler, not merely skipped when it falls due.
  EXPECT_EQ(e.scheduler().size(), 0u);
}

TEST(DelayTest, DueActionsRunInOrderAndWhatTheyScheduleOrCancelTakesEffect) {
  Engine e;
  GameObject& owner = e.createObject("owner");
  engine::Scheduler& s = e.scheduler();
  std::vector<std::string> ran;
  // Declared ahead of the first action, which captures it by reference. It is filled in below,
  // before any step runs, so the cancel finds a real wait.
  engine::DelayHandle third;
  // 0.01 s is shorter than one frame, so all three waits fall due in the same step and their order
  // is the order they were added.
  s.delay(owner, 0.01, [&] {
    ran.emplace_back("first");
    s.delay(owner, 0, [&] { ran.emplace_back("scheduled by first"); });
    third.cancel();
  });
  s.delay(owner, 0.01, [&] { ran.emplace_back("second"); });
  third = s.delay(owner, 0.01, [&] { ran.emplace_back("third"); });
  e.step(kFrame);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  e.step(kFrame);
  EXPECT_EQ(ran.back(), "scheduled by first") << "a wait added during a step starts after it";
}

TEST(DelayTest, AnActionThatClearsTheWaitsStopsTheOthersDueInTheSameStep) {
  Engine e;
  GameObject& owner = e.createObject("owner");
  engine::Scheduler& s = e.scheduler();
  std::vector<std::string> ran;
  s.delay(owner, 0.01, [&] {
    ran.emplace_back("clearing");
    // Clearing happens while the step is still running its due actions. The second action must not
    // run although it was already due, and the wait added after the clear must survive, which
    // leaves a size of 1.
    s.clear();
    s.delay(owner, 0, [&] { ran.emplace_back("after the clear"); });
  });
  s.delay(owner, 0.01, [&] { ran.emplace_back("cleared away"); });
  e.step(kFrame);
  EXPECT_EQ(ran, std::vector<std::string>{"clearing"});
  EXPECT_EQ(s.size(), 1u);
  e.step(kFrame);
  EXPECT_EQ(ran.back(), "after the clear");
}

TEST(TweenTest, MoveReachesTargetInGameTimeAndCallsCompleteOnce) {
  // Dividing the frame counts by the scale gives both runs the same game time: 30 or 60 frames for
  // the first half second, then 40 or 80 to pass the end. Linear easing is needed for halfway in
  // time to mean halfway in distance.
  for (float scale : {1.0f, 0.5f}) {
    Engine e;
    e.time().timeScale = scale;
    GameObject& o = e.createObject("o");
    int completes = 0;
    engine::doMove(o, {4, 0, 0}, 1.0f)->setEase(engine::Ease::Linear).onComplete([&] {
      ++completes;
    });
    e.stepFrames(static_cast<int>(30 / scale));
    EXPECT_NEAR(o.position().x, 2, 0.1) << "halfway at scale " << scale;
    e.stepFrames(static_cast<int>(40 / scale));
    EXPECT_EQ(o.position(), Vec3(4, 0, 0));
    EXPECT_EQ(completes, 1);
  }
}

TEST(TweenTest, ScaleZeroFreezesAndOwnerDeathDropsTheTween) {
  Engine e;
  GameObject& o = e.createObject("o");
  bool completed = false;
  // The handle is kept so that the tween can still be asked about its state after its owner is
  // gone.
  auto t = engine::doLocalMoveY(o, 2, 1.0f);
  t->setRelative().onComplete([&] { completed = true; });
  e.stepFrames(10);
  float y = o.localPosition().y;
  e.time().timeScale = 0;
  e.stepFrames(100);
  EXPECT_EQ(o.localPosition().y, y);
  o.destroy();
  // Time runs again before the last checks; otherwise the frozen clock alone would explain why
  // nothing completed.
  e.time().timeScale = 1;
  e.stepFrames(100);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t->isActive());
  EXPECT_EQ(e.tweens().size(), 0u);
}

TEST(TweenTest, StartDelayRelativeMoveAndYoyoLoops) {
  Engine e;
  GameObject& o = e.createObject("o");
  o.setLocalPosition({0, 1, 0});
  auto t = engine::doLocalMoveY(o, 0.5f, 1.0f);
  // Relative makes 0.5 a distance, so y goes from 1 to 1.5. The timeline is 30 frames of delay, 60
  // out and 60 back, and the first check stops one frame short of the delay's end.
  t->setRelative().setEase(engine::Ease::Linear).setDelay(0.5f).setLoops(2, engine::LoopType::Yoyo);
  e.stepFrames(29);
  EXPECT_FLOAT_EQ(o.localPosition().y, 1) << "nothing moves during the start delay";
  e.stepFrames(1 + 60);
  EXPECT_NEAR(o.localPosition().y, 1.5, 1e-3) << "end of the first loop";
  e.stepFrames(60);
  EXPECT_NEAR(o.localPosition().y, 1, 1e-3) << "the yoyo loop comes back";
  EXPECT_TRUE(t->isComplete());
}

TEST(TweenTest, SequenceRunsInOrderWithJoinAndCallbacks) {
  Engine e;
  GameObject& o = e.createObject("o");
  auto& g = o.addBehaviour<engine::Graphic>();
  std::vector<std::string> events;
  auto seq = engine::sequence(o);
  // The join starts the move together with the tint before it, the callback waits for that step to
  // finish, and the white tint follows. The whole sequence lasts 2 s, or 120 frames.
  seq->append(engine::doColor(g, {1, 0, 0, 1}, 1.0f))
      .join(engine::doMove(o, {1, 0, 0}, 1.0f))
      .appendCallback([&] {
        events.emplace_back("burst");
        EXPECT_EQ(g.color(), (engine::Color{1, 0, 0, 1}))
            << "the callback sees the first step done";
      })
      .append(engine::doColor(g, engine::Color::white(), 1.0f));
  seq->onComplete([&] { events.emplace_back("done"); });
  e.stepFrames(30);
  EXPECT_TRUE(events.empty());
  EXPECT_GT(o.position().x, 0.1f) << "the joined move runs with the tint";
  // 65 frames in all, just past the first second: the callback has run and the second tint has
  // begun. The 70 frames after that pass the end at 120.
  e.stepFrames(35);
  EXPECT_EQ(events, std::vector<std::string>{"burst"});
  e.stepFrames(70);
  EXPECT_EQ(events, (std::vector<std::string>{"burst", "done"}));
  EXPECT_EQ(g.color(), engine::Color::white());
}

TEST(TweenTest, FlashEaseEndsOnStartForEvenCountsAndEndForOdd) {
  // The third argument is the number of flashes, each going one way between start and end. An even
  // number therefore finishes at 0 and an odd one at 1. With 20 flashes each takes 0.05 of the
  // time, so 0.025 is halfway up the first.
  EXPECT_FLOAT_EQ(engine::evaluateEase(engine::Ease::Flash, 1, 20), 0);
  EXPECT_FLOAT_EQ(engine::evaluateEase(engine::Ease::Flash, 1, 3), 1);
  EXPECT_NEAR(engine::evaluateEase(engine::Ease::Flash, 0.025f, 20), 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(engine::evaluateEase(engine::Ease::InQuad, 0.5f), 0.25f);
}

TEST(TweenTest, PunchAndShakeReturnToTheStart) {
  Engine e;
  GameObject& o = e.createObject("o");
  o.setLocalPosition({1, 1, 0});
  engine::doPunchPosition(o, {0.25f, 0, 0}, 0.2f, 10, 1);
  e.stepFrames(1);
  e.stepFrames(1);
  EXPECT_NE(o.localPosition(), Vec3(1, 1, 0));
  // Together with the two frames above this passes the punch's 12 frames. The position must then
  // match exactly, so no offset is left behind.
  e.stepFrames(20);
  EXPECT_EQ(o.localPosition(), Vec3(1, 1, 0));
  engine::doShakePosition(o, 0.5f, 0.1f, 10, 90, false);
  // The largest distance from rest is followed over 40 frames, more than the 30 the shake lasts.
  // It has to show a visible shake yet stay within the strength of 0.1, with a little room for
  // rounding.
  float maxOffset = 0;
  for (int i = 0; i < 40; ++i) {
    e.step(kFrame);
    maxOffset = std::max(maxOffset, (o.localPosition() - Vec3(1, 1, 0)).length());
  }
  EXPECT_GT(maxOffset, 0.02f);
  EXPECT_LE(maxOffset, 0.1001f);
  EXPECT_EQ(o.localPosition(), Vec3(1, 1, 0));
}

TEST(TweenTest, TypedTextRevealsCodePointsAndKeepsTagsWhole) {
  // Counting goes by characters and not bytes: each of these kana takes three bytes in UTF-8. Tags
  // add nothing to the count, and a prefix that ends inside one gets its closing tag, so the label
  // never receives broken markup.
  EXPECT_EQ(engine::typedPrefix("こんにちは", 2), "こん");
  EXPECT_EQ(engine::visibleLength("<b>ab</b>c"), 3u);
  EXPECT_EQ(engine::typedPrefix("<b>ab</b>c", 1), "<b>a</b>");
  Engine e;
  GameObject& o = e.createObject("label");
  std::string shown;
  int updates = 0;
  bool done = false;
  // Ten characters in 0.5 s are one every three frames, so 15 frames show five. The update
  // callback runs once a frame, the last one included, which gives 30.
  auto t = engine::doText(
      o, [&](const std::string& s) { shown = s; }, "ABCDEFGHIJ", 0.5f);
  t->onUpdate([&] { ++updates; }).onComplete([&] { done = true; });
  e.stepFrames(15);
  EXPECT_EQ(shown, "ABCDE");
  e.stepFrames(15);
  EXPECT_EQ(shown, "ABCDEFGHIJ");
  EXPECT_TRUE(done);
  EXPECT_EQ(updates, 30);
}

TEST(TweenTest, KillStopsAndKillCompleteJumpsToTheEnd) {
  Engine e;
  GameObject& o = e.createObject("o");
  int completes = 0;
  auto a = engine::doMove(o, {1, 0, 0}, 1.0f);
  a->onComplete([&] { ++completes; });
  e.stepFrames(10);
  // A plain kill leaves the object where it is and reports no completion. kill(true) moves it to
  // the target at once, without another step, and does report it, so the count goes from 0 to 1.
  a->kill();
  float x = o.position().x;
  e.stepFrames(100);
  EXPECT_EQ(o.position().x, x);
  EXPECT_EQ(completes, 0);
  auto b = engine::doMove(o, {5, 0, 0}, 1.0f);
  b->onComplete([&] { ++completes; });
  e.stepFrames(10);
  b->kill(true);
  EXPECT_EQ(o.position(), Vec3(5, 0, 0));
  EXPECT_EQ(completes, 1);
}

}  // namespace
