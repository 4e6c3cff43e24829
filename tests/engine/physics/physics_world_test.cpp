/*
 * Drives the physics world through a real engine and checks where bodies end up and what the
 * searches report. The fixture builds objects with a CircleBody, a Walker moves some of them by
 * setting positions, and stepFrames lets the world take in those changes before a test reads
 * positions or searches. The early tests check one rule each with a few bodies. The last two guard
 * the whole: one compares a hash of final positions with a recorded value, the other compares the
 * grid search with the broad phase.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/physics.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::physics::CircleBody;
using engine::physics::PhysicsWorld;

namespace {

// Walks its object at a fixed velocity, as units do.
struct Walker : engine::Behaviour {
  Vec2 velocity;
  void update() override {
    Vec3 p = gameObject().position();
    float dt = time().deltaTime;
    // The move sets the position directly and keeps z, so contacts have to be resolved against a
    // place already taken, not against a velocity.
    gameObject().setPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
  }
};

class PhysicsWorldTest : public ::testing::Test {
 protected:
  // The defaults give a movable ground body of mass 1 on layer 9, so a test spells out only what
  // differs.
  CircleBody& body(Vec3 at, int layer = 9, float mass = 1, bool frozen = false,
                   bool flying = false) {
    GameObject& o = engine.createObject("unit");
    o.setLayer(layer);
    o.setPosition(at);
    auto& b = o.addBehaviour<CircleBody>();
    b.setMass(mass);
    b.setFrozen(frozen);
    b.setFlying(flying);
    return b;
  }
  Walker& walker(CircleBody& b, Vec2 v) {
    auto& w = b.gameObject().addBehaviour<Walker>();
    w.velocity = v;
    return w;
  }
  engine::Engine engine;
  // Declared after the engine because members are initialised in order and this reference is taken
  // from it.
  PhysicsWorld& world = PhysicsWorld::of(engine);
};

TEST_F(PhysicsWorldTest, OverlapFindsCentresInsideTheRadiusOnOneLayerOnly) {
  body({2.4f, 0});
  body({0, -2.6f});
  body({0.5f, 0.5f}, 10);
  CircleBody& near = body({1, 0});
  engine.stepFrames(1);

  // The centres at distances 2.4 and 1 count, while 2.6 lies outside and (0.5, 0.5) is on layer
  // 10. The order of the two hits is left open.
  auto found = world.overlapCircle({0, 0}, 2.5f, 9);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(found[0] == &near || found[1] == &near);
  for (auto* f : found) EXPECT_LE(f->gameObject().position().length(), 2.5f);

  world.nameLayer(10, "Friend");
  EXPECT_EQ(world.overlapCircle({0, 0}, 2.5f, "Friend").size(), 1u);
  // A name that was given to no layer finds nothing rather than failing.
  EXPECT_TRUE(world.overlapCircle({0, 0}, 2.5f, "Nowhere").empty());
}

TEST_F(PhysicsWorldTest, QueryOrderIsStableAcrossRepeats) {
  // The integer division makes rows: 20 bodies on a lattice 5 wide and 4 high, one unit apart.
  for (int i = 0; i < 20; ++i) body({static_cast<float>(i % 5), static_cast<float>(i / 5)});
  engine.stepFrames(2);
  auto a = world.overlapCircle({2, 2}, 3, 9);
  auto b = world.overlapCircle({2, 2}, 3, 9);
  // Compares the pointers in sequence, so the same bodies in another order would fail.
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a.empty());
}

TEST_F(PhysicsWorldTest, BodiesPlacedOnOnePointSpreadApart) {
  std::vector<CircleBody*> pile;
  // Bodies on the very same point have no direction between their centres, so the solver has to
  // find one to part them.
  for (int i = 0; i < 3; ++i) pile.push_back(&body({0, 0}));
  engine.stepFrames(60);
  for (size_t i = 0; i < pile.size(); ++i) {
    for (size_t j = i + 1; j < pile.size(); ++j) {
      float d = (pile[i]->gameObject().position() - pile[j]->gameObject().position()).length();
      EXPECT_GT(d, 0.5f) << i << " and " << j;
    }
  }
}

TEST_F(PhysicsWorldTest, OpposingLayersBlockEachOtherOnTheGround) {
  CircleBody& wall = body({0, 0}, 10);
  CircleBody& runner = body({0, 2}, 9);
  walker(runner, {0, -2});
  engine.stepFrames(120);
  // The runner may push the other aside but never walks through its centre.
  float d = (runner.gameObject().position() - wall.gameObject().position()).length();
  EXPECT_GT(d, 0.5f);
}

TEST_F(PhysicsWorldTest, FlyersPassOverGroundBodies) {
  body({0, 0}, 10);
  // A mass of 0.1 makes the flyer easy to shove, so any contact with the ground body would show in
  // its path.
  CircleBody& flyer = body({0, 2}, 9, 0.1f, false, true);
  walker(flyer, {0, -2});
  engine.stepFrames(120);
  Vec3 p = flyer.gameObject().position();
  EXPECT_NEAR(p.x, 0, 1e-4);
  // 120 frames are two seconds: 2 - 2 * 2 = -2, the full way with nothing slowing it.
  EXPECT_NEAR(p.y, -2, 0.05);
}

TEST_F(PhysicsWorldTest, FrozenBodiesAreNeverPushedButStillWalk) {
  CircleBody& rock = body({0, 0}, 10, 1, true);
  CircleBody& bully = body({0, 1.5f}, 9, 10);
  walker(bully, {0, -3});
  engine.stepFrames(60);
  EXPECT_EQ(rock.gameObject().position(), Vec3(0, 0, 0));
  // Unblocked, one second at -3 would bring it from 1.5 to -1.5; ten times the rock's mass does
  // not help it through.
  EXPECT_GT(bully.gameObject().position().y, 0.5f);

  walker(rock, {1, 0});
  engine.stepFrames(60);
  // Frozen stops pushes from others, not the object's own moves: one second at speed 1 gives x =
  // 1, with the heavy body still walking at it.
  EXPECT_NEAR(rock.gameObject().position().x, 1, 0.02);
}

TEST_F(PhysicsWorldTest, FrozenBodiesOnOneSpotStepApartByThemselves) {
  CircleBody& a = body({0, 0}, 10, 1, true);
  CircleBody& b = body({0, 0}, 10, 1, true);
  CircleBody& c = body({0.1f, 0}, 10, 1, true);
  // Nobody walks here, so all movement comes from the world parting frozen bodies, both on one
  // point and 0.1 apart.
  engine.stepFrames(120);
  const Vec3 pa = a.gameObject().position(), pb = b.gameObject().position(),
             pc = c.gameObject().position();
  EXPECT_GT((pa - pb).length(), 0.5f);
  EXPECT_GT((pa - pc).length(), 0.5f);
  EXPECT_GT((pb - pc).length(), 0.5f);
}

TEST_F(PhysicsWorldTest, HeavyBodiesArePushedLessThanLightOnes) {
  CircleBody& boss = body({0, 0}, 10, 10);
  CircleBody& small = body({3, 0}, 10, 1);
  CircleBody& pusherA = body({-1, 0}, 9, 1);
  CircleBody& pusherB = body({2, 0}, 9, 1);
  walker(pusherA, {2, 0});
  walker(pusherB, {2, 0});
  engine.stepFrames(30);
  // The small body started at x = 3, so taking 3 away compares how far each was pushed. Both
  // pushers start one unit behind their target at the same speed.
  EXPECT_LT(boss.gameObject().position().x, small.gameObject().position().x - 3);
}

TEST_F(PhysicsWorldTest, ABodyThatLosesItsPlaceGoesBackToItsLastOne) {
  // A move with no number in it reaches the solver, which then has none for the body either;
  // the grid and the searches must not see it.
  CircleBody& lost = body({1, 0}, 9, 1, true);
  body({3, 0});
  // This step gives the body a last good place, x = 1, to return to.
  engine.stepFrames(1);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  lost.gameObject().setPosition({nan, 0, 0});
  engine.stepFrames(2);
  EXPECT_EQ(lost.gameObject().position().x, 1);
  // Within 2 of the origin lies only the returned body; the other is at 3. The wider search below
  // reaches both.
  EXPECT_EQ(world.overlapCircle({0, 0}, 2, 9).size(), 1u);
  std::vector<engine::physics::NearbyBody> near;
  world.nearbyCircle({1, 0}, 5, 9, near);
  EXPECT_EQ(near.size(), 2u);
}

TEST_F(PhysicsWorldTest, DestroyedAndHiddenObjectsLeaveTheQueries) {
  CircleBody& gone = body({0, 0});
  CircleBody& hidden = body({1, 0});
  engine.stepFrames(1);
  ASSERT_EQ(world.overlapCircle({0, 0}, 2, 9).size(), 2u);
  gone.gameObject().destroy();
  hidden.gameObject().setActive(false);
  engine.stepFrames(1);
  EXPECT_TRUE(world.overlapCircle({0, 0}, 2, 9).empty());
  // The hidden body still counts although searches skip it; the destroyed one is gone from the
  // count.
  EXPECT_EQ(world.bodyCount(), 1u);
  hidden.gameObject().setActive(true);
  engine.stepFrames(1);
  EXPECT_EQ(world.overlapCircle({0, 0}, 2, 9).size(), 1u);
}

TEST_F(PhysicsWorldTest, ALayerChangeMovesTheColliderToTheNewLayer) {
  CircleBody& b = body({0, 0}, 9);
  engine.stepFrames(1);
  b.gameObject().setLayer(10);
  // The searches follow the new layer once a step has run.
  engine.stepFrames(1);
  EXPECT_TRUE(world.overlapCircle({0, 0}, 1, 9).empty());
  EXPECT_EQ(world.overlapCircle({0, 0}, 1, 10).size(), 1u);
}

}  // namespace

namespace {

// Frozen piles (some bodies on one point, some walking, some hidden for a while, one changing
// layer), with walkers and flyers going through, stepped for two seconds: every position, bit
// for bit, must be what the world gave before frozen bodies looked for one another in the grid.
TEST_F(PhysicsWorldTest, FrozenPilesSettleExactlyAsRecorded) {
  std::vector<CircleBody*> all;
  for (int pile = 0; pile < 4; ++pile) {
    const float x = 3.f * static_cast<float>(pile);
    for (int i = 0; i < 6; ++i) {
      // Packs six bodies into 0.35 by 0.05 units: the offsets run 0, 0.07, 0.14, 0, 0.28, 0.35 in
      // x, and y alternates between 0 and 0.05.
      const Vec3 at{x + (i % 3 == 0 ? 0.f : 0.07f * static_cast<float>(i)),
                    0.05f * static_cast<float>(i % 2), 0};
      all.push_back(&body(at, pile % 2 == 0 ? 9 : 10, 1, true));
    }
    walker(*all.back(), {0.3f, 0.2f});
    all.push_back(&body({x - 2, 1}, 9));
    walker(*all.back(), {1.5f, -0.5f});
    all.push_back(&body({x + 1, -1}, 10, 1, false, true));
    walker(*all.back(), {-1, 0.5f});
  }
  // Each pile adds eight entries: six frozen, a walker, a flyer. Index 3 is thus a frozen body of
  // the first pile, and index 10 a frozen one of the second, which moves from layer 10 to 9 below.
  all[3]->gameObject().setActive(false);
  engine.stepFrames(30);
  all[3]->gameObject().setActive(true);
  all[10]->gameObject().setLayer(9);
  engine.stepFrames(90);
  std::uint64_t hash = 1469598103934665603ull;
  for (auto* b : all) {
    const Vec3 p = b->gameObject().position();
    for (float f : {p.x, p.y}) {
      std::uint32_t bits = 0;
      // Copies the float's bits, so even a difference in the last bit, or between 0 and -0,
      // counts.
      std::memcpy(&bits, &f, sizeof bits);
      // The order of bodies matters here. As the multiplier is odd, a change in one single value
      // is sure to give another hash.
      hash = (hash ^ bits) * 1099511628211ull;
    }
  }
  EXPECT_EQ(hash, 11532977489194107019ull);
}

}  // namespace

namespace {

// Bodies on several layers (one on none), flying and frozen ones among them, hidden, moved,
// destroyed and re-layered between steps: the grid finds exactly the broad phase's bodies on
// each layer with their level, and the first of any of them is the broad phase's first.
TEST_F(PhysicsWorldTest, GridSearchAndTiesAgreeWithTheBroadPhase) {
  // The fixed seed serves placement, probes and shuffles alike, so an added or removed draw shifts
  // all later ones.
  std::mt19937 random(11);
  auto coordinate = [&] { return std::uniform_real_distribution<float>(0, 12)(random); };
  const int layers[] = {0, 9, 10, 13, 20};
  std::vector<CircleBody*> all;
  for (int i = 0; i < 160; ++i) {
    all.push_back(&body({coordinate(), coordinate(), 0}, layers[i % 5], 1, i % 7 == 0, i % 3 == 0));
  }
  engine.stepFrames(1);
  std::vector<engine::physics::NearbyBody> nearby;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    // Layer 3 starts empty and gains a body after each round, so both an empty and a growing layer
    // are searched.
    for (int layer : {0, 3, 9, 10, 13}) {
      for (int probe = 0; probe < 12; ++probe) {
        const Vec2 at{coordinate(), coordinate()};
        const float radius = 0.5f + static_cast<float>(probe % 4);
        const auto expected = world.overlapCircle(at, radius, layer);
        // A copy taken after the broad phase search, so the differences below belong to
        // nearbyCircle alone.
        const auto countedBefore = world.searchCount();
        world.nearbyCircle(at, radius, layer, nearby);
        EXPECT_EQ(world.searchCount().searches, countedBefore.searches + 1);
        EXPECT_EQ(world.searchCount().found, countedBefore.found + nearby.size());
        std::vector<CircleBody*> found;
        for (const auto& hit : nearby) {
          EXPECT_EQ(hit.flying, hit.body->flying());
          EXPECT_EQ(hit.object, &hit.body->gameObject());
          found.push_back(hit.body);
        }
        // The grid promises no order, so both lists are sorted by address. The unsorted one stays,
        // because its order is the reference for firstReported.
        auto sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, sorted) << "layer " << layer << " probe " << probe;
        // Any handful of them, in any order, ranks as the broad phase reports them.
        if (expected.size() < 2) continue;
        // Leaves out the overall first, so returning that body cannot pass. With two or more
        // expected, at least one remains to rank.
        std::vector<engine::physics::NearbyBody> some;
        for (const auto& hit : nearby) {
          if (hit.body != expected.front()) some.push_back(hit);
        }
        std::shuffle(some.begin(), some.end(), random);
        some.resize(std::min<size_t>(some.size(), 3));
        // Walks the broad phase's order and stops at the first body that is in the handful.
        const auto reportedFirst = std::find_if(expected.begin(), expected.end(), [&](auto* b) {
          return std::any_of(some.begin(), some.end(),
                             [&](const auto& hit) { return hit.body == b; });
        });
        EXPECT_EQ(world.firstReported(some), *reportedFirst);
      }
    }
    // Change the tree between rounds: hide, show, move, re-layer, destroy.
    all[static_cast<size_t>(round)]->gameObject().setActive(false);
    // Shows the body hidden a round earlier, so one of these is hidden at a time.
    if (round > 0) all[static_cast<size_t>(round - 1)]->gameObject().setActive(true);
    for (size_t i = 10; i < all.size(); i += 9) {
      all[i]->gameObject().setPosition({coordinate(), coordinate(), 0});
    }
    all[20 + static_cast<size_t>(round)]->gameObject().setLayer(3);
    all.back()->gameObject().destroy();
    // Drops the pointer along with the object, so later rounds cannot touch a destroyed body.
    all.pop_back();
    engine.stepFrames(1);
  }
}

}  // namespace
