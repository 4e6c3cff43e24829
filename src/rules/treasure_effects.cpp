#include "rules/treasure_effects.h"

#include <algorithm>

namespace rules {

namespace {

enum class Combine { Sum, High, Low };

// How two treasures' values of one effect combine: a sum, or, for a factor or percent where 0
// means "no change", the strongest of two set values.
template <class T>
T combined(T a, T b, Combine how) {
  switch (how) {
    case Combine::Sum:
      return a + b;
    case Combine::High:
      return std::max(a, b);
    case Combine::Low:
      break;
  }
  if (a == 0) return b;
  if (b == 0) return a;
  return std::min(a, b);
}

}  // namespace

TreasureEffects& TreasureEffects::operator+=(const TreasureEffects& o) {
#define VELMORA_EFFECT_COMBINE(type, name, combine, min, max) \
  name = combined<type>(name, o.name, Combine::combine);
  VELMORA_TREASURE_EFFECTS(VELMORA_EFFECT_COMBINE)
#undef VELMORA_EFFECT_COMBINE
  return *this;
}

}  // namespace rules
