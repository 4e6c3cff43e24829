// A thin RAII layer over SQLite: one connection, prepared statements, errors as exceptions.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Thrown for every SQLite failure; the message names the operation and SQLite's reason.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement(Statement&& other) noexcept;

  /// Binds by 1-based index. Values are always bound, never spliced into the SQL text.
  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, std::int64_t value);
  Statement& bindNull(int index);
  /// Advances to the next row; false when done.
  bool step();
  /// Runs a statement that returns no rows.
  void run();
  void reset();
  bool isNull(int column) const;
  std::int64_t integer(int column) const;
  std::string text(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class Database {
 public:
  enum class Access { ReadWrite, ReadOnly };
  /// Opens (creating if needed) the file at `path`; ":memory:" for a private in-memory one.
  /// ReadOnly opens an existing file and never writes it.
  explicit Database(const std::string& path, Access access = Access::ReadWrite);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// Runs SQL with no parameters (schema, pragmas, transactions).
  void exec(std::string_view sql);
  /// True between BEGIN and COMMIT/ROLLBACK (SQLite can end a transaction on its own after an
  /// error such as a full disk).
  bool inTransaction() const;
  /// Rolls back the open transaction, if any; never throws, so the error that caused it is the
  /// one reported.
  void rollbackQuietly() noexcept;
  Statement prepare(std::string_view sql);
  const std::string& path() const { return path_; }
  sqlite3* handle() { return db_; }

 private:
  sqlite3* db_ = nullptr;
  std::string path_;
};

}  // namespace engine
