/*
 * Applies, under a session-wide advisory lock, the migrations numbered above the highest recorded
 * version.
 */
#include "server/migrations.h"

#include <pqxx/pqxx>

namespace server {

namespace {

/// Any fixed number: the advisory lock that serialises migrations between servers.
constexpr long long kMigrationLock = 7'026'260'001;

}  // namespace

int migrate(pqxx::connection& connection, const std::vector<Migration>& migrations) {
  {
    pqxx::nontransaction setup(connection);
    setup.exec(
        "CREATE TABLE IF NOT EXISTS schema_migrations (version integer PRIMARY KEY, "
        "name text NOT NULL, applied_at timestamptz NOT NULL DEFAULT now())");
    setup.exec_params("SELECT pg_advisory_lock($1)", kMigrationLock);
  }
  // Releases the lock on every way out, throws included. The transactions below are scoped to end
  // before it runs, since a connection carries one at a time.
  struct Unlock {
    pqxx::connection& connection;
    ~Unlock() {
      try {
        pqxx::nontransaction n(connection);
        n.exec_params("SELECT pg_advisory_unlock($1)", kMigrationLock);
      } catch (const std::exception&) {
        // The lock goes with the connection anyway.
      }
    }
  } unlock{connection};

  // Read only once the lock is held, so versions committed by a server that went first are seen.
  int newest = 0;
  {
    pqxx::nontransaction read(connection);
    const pqxx::result r = read.exec("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    newest = r[0][0].as<int>();
  }
  const int known = migrations.empty() ? 0 : migrations.back().version;
  if (newest > known)
    throw SchemaError("the database is at schema version " + std::to_string(newest) +
                      ", newer than this server knows (" + std::to_string(known) +
                      "): run a newer velmora-server");
  int applied = 0;
  for (const Migration& m : migrations) {
    if (m.version <= newest) continue;
    // Script and record commit together, so after a failure a rerun resumes at this step. With 3
    // recorded and 1 to 5 known, 4 and 5 run and 2 is returned.
    pqxx::work step(connection);
    step.exec(m.sql);
    step.exec_params("INSERT INTO schema_migrations (version, name) VALUES ($1, $2)", m.version,
                     m.name);
    step.commit();
    ++applied;
  }
  return applied;
}

}  // namespace server
