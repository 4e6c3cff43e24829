/*
 * Picks the colour, outline and size of a floating HP number.
 */
#include "battle/damage_color.h"

#include <algorithm>

#include "battle/hud/battle_pictures.h"

DamageLook damageLook(bool victimIsFriend, int hitClass, bool isPoison) {
  DamageLook look;
  look.color = victimIsFriend ? battle_pictures::kFriendSide : battle_pictures::kFoeSide;
  // Poison returns early, so its hit class never affects the size.
  if (isPoison) {
    look.outline = engine::Color::hex(0x6A0F78);
    look.fontSize = 46;
    return look;
  }
  // Classes 0, 1 and 2 give sizes 52, 60 and 68; values outside are clamped.
  look.fontSize = 52 + 8 * static_cast<float>(std::clamp(hitClass, 0, 2));
  return look;
}

DamageLook healLook() {
  DamageLook look;
  look.color = {0, 1, 0, 1};
  return look;
}
