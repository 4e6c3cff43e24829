// The thirteen leaderboards (the nine of the stores, the local daily run and the ladder's three
// bands) in the order the board
// screen shows them, with their names.
#pragma once

#include <array>
#include <string>

namespace services::desktop {

struct BoardInfo {
  /// What the board ranks by, which is the number its rows show.
  enum class Kind { Stage, Score, Count, Daily };
  const std::string* id;
  Kind kind;
  /// (Japanese, English).
  std::array<std::string, 2> label;
};

const std::array<BoardInfo, 13>& boardCatalog();

}  // namespace services::desktop
