/*
 * Checks how a hit turns into damage and a hit class, and when it counts as coming from behind.
 * computeHit is driven by a table that covers flying shots, back attacks, multipliers, box bonuses
 * and barriers, alone and combined. isBackAttack is tested separately around its angle limit.
 */
#include "rules/damage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::Vec3;
using rules::computeHit;
using rules::HitInput;
using rules::HitResult;
using rules::isBackAttack;

struct Case {
  const char* name;
  HitInput in;
  int val;
  // One step for a flying shot and one for a back attack, so 0 to 2. A barrier or zero damage does
  // not lower it.
  int hitClass;
};

// Victim walking up (facing +y); a hit travelling +y comes from behind it.
constexpr Vec3 kUp{0, 1, 0};
constexpr float kNinja = 1.8f;

class Damage : public ::testing::TestWithParam<Case> {};

TEST_P(Damage, GivesTheDamageAndTheHitClass) {
  const Case& c = GetParam();
  HitResult r = computeHit(c.in);
  EXPECT_EQ(r.val, c.val);
  EXPECT_EQ(r.hitClass, c.hitClass);
}

// The bonus is added first, then the multipliers apply, then a barrier halves, and fractions are
// dropped. (3 + 1) x 1.5 is 6; 4 x 1.5 x 1.8 is 10.8, so 10; behind a barrier 4 x 1.5 x 1.5 = 9
// becomes 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, Damage,
    ::testing::Values(Case{"plain", {4, false, kUp, {0, -1, 0}}, 4, 0},
                      Case{"flyingShot", {4, true, {}, {}}, 6, 1},
                      Case{"backAttack", {4, false, kUp, kUp}, 6, 1},
                      Case{"flyingShotFromBehind", {4, true, kUp, kUp}, 9, 2},
                      Case{"flyingShotFromBehindNinja", {4, true, kUp, kUp, kNinja}, 10, 2},
                      Case{"ninjaExactProduct", {5, false, kUp, kUp, kNinja}, 9, 1},
                      // A multiplier below the base one never weakens a back attack.
                      Case{"weakerMultiplierKeepsTheBase", {4, false, kUp, kUp, 1.2f}, 6, 1},
                      Case{"multiplierOnlyFromBehind", {4, false, kUp, {0, -1, 0}, kNinja}, 4, 0},
                      Case{"flyingFromBehindBarrier", {4, true, kUp, kUp, 0, 0, true}, 4, 2},
                      Case{"barrierOddHalves", {5, false, {}, {}, 0, 0, true}, 2, 0},
                      Case{"boxBonus", {3, false, {}, {}, 0, 1}, 4, 0},
                      Case{"boxBonusBeforeTheMultiplier", {3, false, kUp, kUp, 0, 1}, 6, 1},
                      Case{"boxBonusOfTwo", {3, false, {}, {}, 0, 2}, 5, 0},
                      Case{"noDirectionNoBackAttack", {4, false, kUp, {}}, 4, 0},
                      Case{"victimWithoutFacing", {4, false, {}, kUp}, 4, 0},
                      Case{"zero", {0, true, kUp, kUp}, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The sine and cosine pairs tilt the hit's direction away from the victim's facing by 39 and 41
// degrees, one on each side of the limit.
TEST(BackAttack, CountsUpToFortyDegrees) {
  const float rad39 = 39 * engine::kPi / 180, rad41 = 41 * engine::kPi / 180;
  EXPECT_TRUE(isBackAttack(kUp, {std::sin(rad39), std::cos(rad39), 0}));
  EXPECT_FALSE(isBackAttack(kUp, {std::sin(rad41), std::cos(rad41), 0}));
  EXPECT_TRUE(isBackAttack(kUp, {1, 1.19175f, 0}));  // 40 degrees, not normalised
  EXPECT_FALSE(isBackAttack(kUp, {0, -1, 0}));
}

}  // namespace
