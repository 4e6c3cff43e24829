/*
 * Checks that poison decides the colour before hit class does, and that an unpoisoned class 0 hit
 * stays white.
 */
#include "battle/damage_color.h"

#include <gtest/gtest.h>

namespace {

TEST(DamageColor, FollowsPoisonThenHitClass) {
  EXPECT_EQ(damageColor(2, true), (engine::Color{1, 0, 1, 1}));
  EXPECT_EQ(damageColor(2, false), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(damageColor(1, false), (engine::Color{1, 0.9215686f, 0.0156863f, 1}));
  EXPECT_EQ(damageColor(0, false), engine::Color::white());
}

}  // namespace
