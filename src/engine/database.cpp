/*
 * Wraps SQLite connections and prepared statements, turning failures to open, prepare, bind or
 * step into DatabaseError. A Database prepares Statements, which are bound, stepped row by row and
 * read by column, then reset for reuse. Each Statement borrows the connection, so it must be
 * destroyed before its Database.
 */
#include "engine/database.h"

#include <sqlite3.h>

namespace engine {
namespace {

[[noreturn]] void fail(sqlite3* db, std::string_view what) {
  std::string message = "database: " + std::string(what);
  if (db) message += ": " + std::string(sqlite3_errmsg(db));
  throw DatabaseError(message);
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
      SQLITE_OK) {
    fail(db, "cannot prepare \"" + std::string(sql) + "\"");
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
  // Finalizing null does nothing, so only the new object releases the statement.
  other.stmt_ = nullptr;
}

// Parameter indexes count from 1, result columns from 0. SQLITE_TRANSIENT makes SQLite copy the
// text, so the view need not outlive the call.
Statement& Statement::bind(int index, std::string_view text) {
  if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK) {
    fail(db_, "cannot bind text");
  }
  return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail(db_, "cannot bind integer");
  return *this;
}

Statement& Statement::bindNull(int index) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail(db_, "cannot bind null");
  return *this;
}

bool Statement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail(db_, "step failed");
}

void Statement::run() {
  while (step()) {
  }
  reset();
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  // Resetting alone keeps the old bindings; once cleared, parameters read as NULL until bound
  // again.
  sqlite3_clear_bindings(stmt_);
}

bool Statement::isNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::text(int column) const {
  const auto* p = sqlite3_column_text(stmt_, column);
  // SQL NULL becomes an empty string, so only isNull tells the two apart.
  if (!p) return {};
  return {reinterpret_cast<const char*>(p),
          static_cast<size_t>(sqlite3_column_bytes(stmt_, column))};
}

Database::Database(const std::string& path, Access access) : path_(path) {
  const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                               : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // The message belongs to the connection, so it is copied before closing. The destructor won't
    // run after this throw, hence the close here.
    std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw DatabaseError("database: cannot open \"" + path + "\": " + reason);
  }
  // A locked database is retried for up to 2 seconds before a call fails.
  sqlite3_busy_timeout(db_, 2000);
}

Database::~Database() { sqlite3_close(db_); }

void Database::exec(std::string_view sql) {
  // sqlite3_exec needs a terminated string, which a view doesn't guarantee.
  std::string s(sql);
  char* error = nullptr;
  if (sqlite3_exec(db_, s.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = "database: \"" + s + "\" failed: " + (error ? error : "unknown error");
    sqlite3_free(error);
    throw DatabaseError(message);
  }
}

// SQLite turns autocommit off from BEGIN until COMMIT or ROLLBACK.
bool Database::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void Database::rollbackQuietly() noexcept {
  if (inTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

Statement Database::prepare(std::string_view sql) { return Statement(db_, sql); }

}  // namespace engine
