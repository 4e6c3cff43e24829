// The ten leaderboards (the nine of the stores and the local daily run) in the order the board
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

const std::array<BoardInfo, 10>& boardCatalog();

}  // namespace services::desktop
