// Whether the run owns a treasure: every treasure effect asks at the moment its rule runs.
#pragma once

#include <algorithm>

#include "core/global_parameter.h"
#include "core/ids.h"

inline bool owns(TreasureId id) {
  const auto& list = GlobalParameter::playerTreasureList;
  return std::find(list.begin(), list.end(), id) != list.end();
}
