// Finished runs, one row each, in a table of their own beside the key-value table. The engine
// keeps the rows as plain columns; the game decides what the texts hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Database;

struct HistoryRow {
  std::int64_t id = 0;  ///< given by append; 0 before
  int date = 0;         ///< yyyymmdd the run ended
  int mode = 0;
  std::int64_t seed = 0;
  int result = 0;
  int stage = 0;
  int score = 0;
  int rubies = 0;
  bool daily = false;
  std::string deck;
  std::string treasures;
  std::string cause;
  std::int64_t gameMilliseconds = 0;
  std::string actionLog;
  /// The log's length in bytes (a listing leaves the log itself out).
  std::int64_t actionLogBytes = 0;
  /// The run as it stood when its last battle began (for a rematch).
  std::string snapshot;
  /// The level of the veterans' ladder the run climbed (0: none).
  int level = 0;
  bool operator==(const HistoryRow&) const = default;
};

class HistoryTable {
 public:
  virtual ~HistoryTable() = default;
  /// Stores a new row and returns its id. Durable on return unless inside a store
  /// transaction, which it then joins.
  virtual std::int64_t append(const HistoryRow& row) = 0;
  /// Overwrites the row with `row.id`; false when there is none.
  virtual bool replace(const HistoryRow& row) = 0;
  /// Every row, the newest first, without the action logs (long texts; find() has them).
  virtual std::vector<HistoryRow> newestFirst() = 0;
  virtual std::optional<HistoryRow> find(std::int64_t id) = 0;
};

/// Rows in memory (tests, the memory store).
class MemoryHistoryTable : public HistoryTable {
 public:
  std::int64_t append(const HistoryRow& row) override;
  bool replace(const HistoryRow& row) override;
  std::vector<HistoryRow> newestFirst() override;
  std::optional<HistoryRow> find(std::int64_t id) override;
  /// The rows as a whole, for the memory store's transaction undo.
  std::vector<HistoryRow>& rows() { return rows_; }

 private:
  std::vector<HistoryRow> rows_;
  std::int64_t nextId_ = 1;
};

/// Table history(...) in the store's database file, on the store's own connection, so a write
/// inside a store transaction commits or rolls back with the rest of it.
class SqliteHistoryTable : public HistoryTable {
 public:
  /// Creates the table when absent.
  explicit SqliteHistoryTable(Database& db);
  std::int64_t append(const HistoryRow& row) override;
  bool replace(const HistoryRow& row) override;
  std::vector<HistoryRow> newestFirst() override;
  std::optional<HistoryRow> find(std::int64_t id) override;

 private:
  /// Runs `work` in its own transaction unless one is open.
  template <class Work>
  auto write(Work&& work);
  Database& db_;
};

}  // namespace engine
