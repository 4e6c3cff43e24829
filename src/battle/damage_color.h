// How a floating damage number looks.
#pragma once

#include "engine/math.h"

struct DamageLook {
  engine::Color color = engine::Color::white();
  engine::Color outline{0.06f, 0.06f, 0.09f, 1};
  float fontSize = 56;
};

/// In the colour of the side that lost the HP; larger for the harder hit classes (see
/// rules::HitResult); a poison tick smaller, with a purple outline.
DamageLook damageLook(bool victimIsFriend, int hitClass, bool isPoison);
/// A heal: green, at the usual size.
DamageLook healLook();
