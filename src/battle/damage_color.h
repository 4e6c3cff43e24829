// The colour of a floating damage number.
#pragma once

#include "engine/math.h"

/// Magenta for poison, else red, yellow or white by hit class (see rules::HitResult).
engine::Color damageColor(int hitClass, bool isPoison);
