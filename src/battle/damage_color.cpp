/*
 * Picks a damage number's colour; poison is tested first and overrides hit class.
 */
#include "battle/damage_color.h"

engine::Color damageColor(int hitClass, bool isPoison) {
  if (isPoison) return {1, 0, 1, 1};
  if (hitClass >= 2) return {1, 0, 0, 1};
  if (hitClass == 1) return {1, 0.9215686f, 0.0156863f, 1};
  return engine::Color::white();
}
