#include "services/online/run_outbox.h"

#include "engine/database.h"

namespace services::online {

RunOutbox::RunOutbox(engine::Database& database) : db_(database) {
  db_.exec(
      "CREATE TABLE IF NOT EXISTS online_outbox(id INTEGER PRIMARY KEY AUTOINCREMENT, "
      "key TEXT NOT NULL UNIQUE, body TEXT NOT NULL, attempts INTEGER NOT NULL DEFAULT 0)");
}

void RunOutbox::put(const std::string& key, const std::string& body) {
  db_.prepare("INSERT OR REPLACE INTO online_outbox(key, body) VALUES(?1, ?2)")
      .bind(1, key)
      .bind(2, body)
      .run();
}

std::optional<OutboxEntry> RunOutbox::oldest() {
  auto select =
      db_.prepare("SELECT id, key, body, attempts FROM online_outbox ORDER BY id LIMIT 1");
  if (!select.step()) return std::nullopt;
  return OutboxEntry{select.integer(0), select.text(1), select.text(2),
                     static_cast<int>(select.integer(3))};
}

void RunOutbox::countAttempt(std::int64_t id) {
  db_.prepare("UPDATE online_outbox SET attempts = attempts + 1 WHERE id = ?1").bind(1, id).run();
}

void writeWithoutDiskWait(engine::Database& db, const std::function<void()>& write) {
  // Inside a transaction the setting cannot change, and the write simply joins it.
  const bool alone = !db.inTransaction();
  if (alone) db.exec("PRAGMA synchronous=NORMAL");
  try {
    write();
  } catch (...) {
    if (alone) db.exec("PRAGMA synchronous=FULL");
    throw;
  }
  if (alone) db.exec("PRAGMA synchronous=FULL");
}

void RunOutbox::remove(std::int64_t id) {
  // Forgetting a sent run need not reach the disk at once: if the machine loses it, the run is
  // sent again and the server counts the same log once. So this one write skips the wait for
  // the disk (a few milliseconds of the frame) that the profile's writes keep.
  writeWithoutDiskWait(
      db_, [&] { db_.prepare("DELETE FROM online_outbox WHERE id = ?1").bind(1, id).run(); });
}

bool RunOutbox::holds(const std::string& key) {
  auto select = db_.prepare("SELECT 1 FROM online_outbox WHERE key = ?1");
  select.bind(1, key);
  return select.step();
}

int RunOutbox::size() {
  auto count = db_.prepare("SELECT COUNT(*) FROM online_outbox");
  return count.step() ? static_cast<int>(count.integer(0)) : 0;
}

}  // namespace services::online
