/*
 * Runs a table of hits through computeHit, then probes the back attack angle and the colour choice
 * on their own. Each row pairs one input with the damage and hit class it must give, so a new rule
 * needs a row alone and one combined with others.
 */
#include <gtest/gtest.h>

#include "battle/damage_formula.h"

namespace {

using engine::Vec3;

struct Case {
  const char* name;
  HitInput in;
  int val;
  int hitClass;
};

// Victim walking up (facing +y); a hit travelling +y comes from behind it.
constexpr Vec3 kUp{0, 1, 0};

class DamageFormula : public ::testing::TestWithParam<Case> {};

TEST_P(DamageFormula, GivesTheDamageAndTheHitClass) {
  const Case& c = GetParam();
  HitResult r = computeHit(c.in);
  EXPECT_EQ(r.val, c.val);
  EXPECT_EQ(r.hitClass, c.hitClass);
}

// A flying shot and a hit from behind each multiply by 1.5 and raise the class by one: 4 x 1.5 x
// 1.5 = 9, class 2. Fractions are dropped, so the barrier turns that 9 into 4 and a plain 5 into
// 2. The class survives both the barrier and zero damage.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageFormula,
    ::testing::Values(Case{"plain", {4, false, kUp, {0, -1, 0}}, 4, 0},
                      Case{"flyingShot", {4, true, {}, {}}, 6, 1},
                      Case{"backAttack", {4, false, kUp, kUp}, 6, 1},
                      Case{"flyingShotFromBehind", {4, true, kUp, kUp}, 9, 2},
                      Case{"flyingShotFromBehindNinja", {4, true, kUp, kUp, true}, 10, 2},
                      Case{"ninjaExactProduct", {5, false, kUp, kUp, true}, 9, 1},
                      Case{
                          "flyingFromBehindBarrier", {4, true, kUp, kUp, false, false, true}, 4, 2},
                      Case{"barrierOddHalves", {5, false, {}, {}, false, false, true}, 2, 0},
                      Case{"boxKey", {3, false, {}, {}, false, true}, 4, 0},
                      Case{"boxKeyFromBehind", {3, false, kUp, kUp, false, true}, 6, 1},
                      Case{"noDirectionNoBackAttack", {4, false, kUp, {}}, 4, 0},
                      Case{"victimWithoutFacing", {4, false, {}, kUp}, 4, 0},
                      Case{"zero", {0, true, kUp, kUp}, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The angle lies between the victim's facing and the hit's travel, so 180 degrees is a frontal
// hit.
TEST(BackAttack, CountsUpToFortyDegrees) {
  const float rad39 = 39 * engine::kPi / 180, rad41 = 41 * engine::kPi / 180;
  EXPECT_TRUE(isBackAttack(kUp, {std::sin(rad39), std::cos(rad39), 0}));
  EXPECT_FALSE(isBackAttack(kUp, {std::sin(rad41), std::cos(rad41), 0}));
  EXPECT_TRUE(isBackAttack(kUp, {1, 1.19175f, 0}));  // 40 degrees, not normalised
  EXPECT_FALSE(isBackAttack(kUp, {0, -1, 0}));
}

TEST(DamageColor, FollowsPoisonThenHitClass) {
  EXPECT_EQ(damageColor(2, true), (engine::Color{1, 0, 1, 1}));
  EXPECT_EQ(damageColor(2, false), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(damageColor(1, false), (engine::Color{1, 0.9215686f, 0.0156863f, 1}));
  EXPECT_EQ(damageColor(0, false), engine::Color::white());
}

}  // namespace
