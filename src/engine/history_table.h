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
  /// How many rows there are.
  virtual std::int64_t count() = 0;
  /// Up to `limit` rows of newestFirst's order from `offset` on, with only what a listing
  /// shows: the id, date, mode, daily, result, stage and score.
  virtual std::vector<HistoryRow> listing(std::int64_t offset, int limit) = 0;
  /// The row without its action log (its length is there).
  virtual std::optional<HistoryRow> summary(std::int64_t id) = 0;
  /// Every row with only what the statistics count: the mode, result, score, stage, deck and
  /// treasures.
  virtual std::vector<HistoryRow> tallies() = 0;
};

/// Rows in memory (tests, the memory store).
class MemoryHistoryTable : public HistoryTable {
 public:
  std::int64_t append(const HistoryRow& row) override;
  bool replace(const HistoryRow& row) override;
  std::vector<HistoryRow> newestFirst() override;
  std::optional<HistoryRow> find(std::int64_t id) override;
  std::int64_t count() override { return static_cast<std::int64_t>(rows_.size()); }
  std::vector<HistoryRow> listing(std::int64_t offset, int limit) override;
  std::optional<HistoryRow> summary(std::int64_t id) override;
  std::vector<HistoryRow> tallies() override { return rows_; }
  /// The rows as a whole, for the memory store's transaction undo.
  std::vector<HistoryRow>& rows() { return rows_; }

 private:
  std::vector<HistoryRow> rows_;
  std::int64_t nextId_ = 1;
};

/// Table history(...) in the store's database file, on the store's own connection, so a write
/// inside a store transaction commits or rolls back with the rest of it. The log's length is a
/// column of its own and the listing and the statistics read indexes of their columns, so
/// neither reads the long texts of every row.
class SqliteHistoryTable : public HistoryTable {
 public:
  /// Creates the table and its indexes when absent, and gives a table of before the log's
  /// length was kept that column, filled.
  explicit SqliteHistoryTable(Database& db);
  std::int64_t append(const HistoryRow& row) override;
  bool replace(const HistoryRow& row) override;
  std::vector<HistoryRow> newestFirst() override;
  std::optional<HistoryRow> find(std::int64_t id) override;
  std::int64_t count() override;
  std::vector<HistoryRow> listing(std::int64_t offset, int limit) override;
  std::optional<HistoryRow> summary(std::int64_t id) override;
  std::vector<HistoryRow> tallies() override;

 private:
  /// Runs `work` in its own transaction unless one is open.
  template <class Work>
  auto write(Work&& work);
  Database& db_;
};

}  // namespace engine
