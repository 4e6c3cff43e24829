// Where the board screen reads the online boards from (the online client); the screen shows the
// local table when there is none, when the player keeps their runs on the machine, or when no
// answer comes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services::desktop {

struct FeedRow {
  int rank = 0;
  std::int64_t player = 0;
  std::string name;
  std::int64_t score = 0;
  int stage = 0;
  bool verified = false;
};

class BoardFeed {
 public:
  using Rows = std::optional<std::vector<FeedRow>>;
  virtual ~BoardFeed() = default;
  /// True when the player shows their runs online, so the screen asks the server.
  virtual bool online() const = 0;
  /// The player's id on the server; 0 before registration.
  virtual std::int64_t player() const = 0;
  /// Asks for board `board` (a build setting's id or "daily-YYYYMMDD"): its top `count` rows,
  /// or with `aroundMe` the rows around the player. `done` runs once on the game's thread, with
  /// nullopt when no good answer came.
  virtual void fetch(const std::string& board, bool aroundMe, int count,
                     std::function<void(Rows)> done) = 0;
};

}  // namespace services::desktop
