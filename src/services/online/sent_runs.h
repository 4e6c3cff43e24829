// Where each sent run stands on the online boards: table online_runs in the profile's database,
// one row per history row the server has answered for (its run id there, its state and the
// reason of a refusal), so the history shows it in any later session.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Database;
}

namespace services::online {

struct SentRun {
  std::int64_t run = 0;  ///< the server's id; 0 when the submission itself was refused
  std::string state;     ///< "pending", "verified" or "rejected"
  std::string reason;
};

class SentRuns {
 public:
  /// Creates the table when absent; `database` must outlive this.
  explicit SentRuns(engine::Database& database);
  /// Keeps `state` for history row `historyId`, replacing what was kept; not made durable at
  /// once (see writeWithoutDiskWait).
  void put(std::int64_t historyId, const SentRun& state);
  std::optional<SentRun> find(std::int64_t historyId);

 private:
  engine::Database& db_;
};

}  // namespace services::online
