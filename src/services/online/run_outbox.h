// Finished runs waiting to be sent to the online boards: table online_outbox in the profile's
// database, one row a run, kept until the server has answered for it. A run is keyed by its
// history row, so the end of a retried run replaces the entry its first end left unsent, and a
// crash between sending and deleting sends the same bytes again (the server counts them once).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Database;
}

namespace services::online {

/// Runs `write` on `database` without waiting for the disk at its commit (the profile's other
/// writes keep waiting): for what costs nothing when a crash loses it.
void writeWithoutDiskWait(engine::Database& database, const std::function<void()>& write);

struct OutboxEntry {
  std::int64_t id = 0;
  std::string key;
  /// The request body, exactly as it is sent.
  std::string body;
  int attempts = 0;
};

class RunOutbox {
 public:
  /// Creates the table when absent; `database` must outlive the outbox.
  explicit RunOutbox(engine::Database& database);

  /// Keeps `body` under `key` as a new entry, replacing an unsent one of that key (one being
  /// sent then goes on: its answer removes only itself). Durable on return.
  void put(const std::string& key, const std::string& body);
  /// The oldest entry, if any.
  std::optional<OutboxEntry> oldest();
  /// Counts one more failed attempt of entry `id`.
  void countAttempt(std::int64_t id);
  /// Drops entry `id` once the server has answered for it. Not made durable at once (a run
  /// sent twice counts once); the connection's other writes stay fully durable.
  void remove(std::int64_t id);
  int size();
  /// True while an entry of `key` waits.
  bool holds(const std::string& key);

 private:
  engine::Database& db_;
};

}  // namespace services::online
