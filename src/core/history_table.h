// Finished runs, one row each, in the store's table "history" beside the key-value table: the
// columns the game keeps of a run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
class RecordTable;
struct TableSchema;
}  // namespace engine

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
  /// The level of the Hard ladder the run climbed (0: none).
  int level = 0;
  bool operator==(const HistoryRow&) const = default;
};

/// The history of one store, made in it when first used; a write inside the store's
/// transaction() joins it.
class HistoryTable {
 public:
  explicit HistoryTable(engine::KeyValueStore& store);
  /// Stores a new row and returns its id. Durable on return unless inside a store
  /// transaction, which it then joins.
  std::int64_t append(const HistoryRow& row);
  /// Overwrites the row with `row.id`; false when there is none.
  bool replace(const HistoryRow& row);
  /// Every row, the newest first, without the action logs (long texts; find() has them).
  std::vector<HistoryRow> newestFirst();
  std::optional<HistoryRow> find(std::int64_t id);
  /// How many rows there are.
  std::int64_t count();
  /// Up to `limit` rows of newestFirst's order from `offset` on, with only what a listing
  /// shows: the id, date, mode, daily, result, stage and score (from an index of those).
  std::vector<HistoryRow> listing(std::int64_t offset, int limit);
  /// The row without its action log (its length is there).
  std::optional<HistoryRow> summary(std::int64_t id);
  /// Every row with only what the statistics count: the mode, result, score, stage, deck,
  /// treasures and ladder level (from an index of those).
  std::vector<HistoryRow> tallies();
  /// The table's columns as the store keeps them.
  static const engine::TableSchema& schema();

 private:
  engine::RecordTable& table_;
};
