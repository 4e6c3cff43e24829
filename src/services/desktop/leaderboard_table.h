// Every score report of the desktop client, kept in its own table of the game's database.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Database;
}

namespace services::desktop {

struct ScoreEntry {
  std::string player;
  std::int64_t score = 0;
  /// Seconds since the epoch.
  std::int64_t reportedAt = 0;
};

class LeaderboardTable {
 public:
  /// Creates the table in `database` when missing; the database must outlive the table.
  explicit LeaderboardTable(engine::Database& database);

  void add(const std::string& board, const std::string& player, std::int64_t score,
           std::int64_t reportedAt);
  /// The best `limit` reports of `board`, highest first; equal scores newest first.
  std::vector<ScoreEntry> top(const std::string& board, int limit) const;
  /// The best score `player` reported to `board`, if any.
  std::optional<std::int64_t> best(const std::string& board, const std::string& player) const;

 private:
  engine::Database& db_;
};

}  // namespace services::desktop
