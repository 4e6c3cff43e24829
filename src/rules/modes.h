// What each of the four modes means for a run.
#pragma once

#include "core/save_data.h"

namespace rules {

/// Hard and Hard without power: less HP at the start, a stage more, less clear gold, double score.
inline bool isHardMode(Mode mode) { return mode == Mode::Hard || mode == Mode::HardNoPower; }
/// The two modes without the power release (they open with the ruby shop).
inline bool isWithoutRelease(Mode mode) {
  return mode == Mode::NormalNoPower || mode == Mode::HardNoPower;
}

}  // namespace rules
