#include "services/online/sent_runs.h"

#include "engine/database.h"
#include "services/online/run_outbox.h"

namespace services::online {

SentRuns::SentRuns(engine::Database& database) : db_(database) {
  db_.exec(
      "CREATE TABLE IF NOT EXISTS online_runs(history_id INTEGER PRIMARY KEY, "
      "run INTEGER NOT NULL, state TEXT NOT NULL, reason TEXT NOT NULL DEFAULT '')");
}

void SentRuns::put(std::int64_t historyId, const SentRun& state) {
  // A standing lost to a crash is asked for again, or the history just says nothing of it: it
  // is not worth a wait for the disk on the frame's thread.
  writeWithoutDiskWait(db_, [&] {
    db_.prepare(
           "INSERT OR REPLACE INTO online_runs(history_id, run, state, reason) "
           "VALUES(?1, ?2, ?3, ?4)")
        .bind(1, historyId)
        .bind(2, state.run)
        .bind(3, state.state)
        .bind(4, state.reason)
        .run();
  });
}

std::optional<SentRun> SentRuns::find(std::int64_t historyId) {
  auto select = db_.prepare("SELECT run, state, reason FROM online_runs WHERE history_id = ?1");
  select.bind(1, historyId);
  if (!select.step()) return std::nullopt;
  return SentRun{select.integer(0), select.text(1), select.text(2)};
}

}  // namespace services::online
