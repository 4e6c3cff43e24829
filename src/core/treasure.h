// The treasure catalog and the treasures' pickup effects.
#pragma once

#include "core/ids.h"

class Treasure {
 public:
  using TreasureId = ::TreasureId;

  /// Gives a treasure to the run: appends it to the owned list (duplicates allowed) and applies
  /// its pickup effect (Onigiri +10, YellowGarlic +15, Peach +25 maximum HP).
  static void addPlayerTreasure(TreasureId id);
};
