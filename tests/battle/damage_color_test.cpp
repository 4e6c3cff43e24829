#include "battle/damage_color.h"

#include <gtest/gtest.h>

#include "battle/hud/battle_pictures.h"

namespace {

TEST(DamageColor, TheSideThatLostHpColoursTheNumberAndTheHitClassSizesIt) {
  EXPECT_EQ(damageLook(true, 0, false).color, battle_pictures::kFriendSide);
  EXPECT_EQ(damageLook(false, 0, false).color, battle_pictures::kFoeSide);
  EXPECT_EQ(damageLook(false, 2, true).color, battle_pictures::kFoeSide);
  EXPECT_LT(damageLook(false, 0, false).fontSize, damageLook(false, 1, false).fontSize);
  EXPECT_LT(damageLook(false, 1, false).fontSize, damageLook(false, 2, false).fontSize);
  // A poison tick is told by its outline, not a hue of another side.
  EXPECT_NE(damageLook(true, 0, true).outline, damageLook(true, 0, false).outline);
  EXPECT_LT(damageLook(true, 0, true).fontSize, damageLook(true, 0, false).fontSize);
}

}  // namespace
