/*
 * Converts finished runs between HistoryRow and the engine's generic records, and passes each call
 * on to one engine table. Position alone ties a value to its column: recordOf, rowOf and the
 * schema list the same fifteen columns in the same order, while the id travels outside them. The
 * reads differ in how much of a row they ask for, from find() for a single whole row to listing()
 * and tallies(), which name the columns they need.
 */
#include "core/history_table.h"

#include "engine/record_table.h"
#include "engine/store.h"

namespace {

using engine::FieldValue;
using engine::TableColumn;
using Kind = TableColumn::Kind;

// Values go in schema order, widened to 64 bits where the row holds an int, and `daily` becomes 1
// or 0. actionLogBytes is not stored, because it describes what a read left out.
engine::TableRecord recordOf(const HistoryRow& row) {
  engine::TableRecord record;
  record.id = row.id;
  record.values = {FieldValue(std::int64_t{row.date}),
                   FieldValue(std::int64_t{row.mode}),
                   FieldValue(row.seed),
                   FieldValue(std::int64_t{row.result}),
                   FieldValue(std::int64_t{row.stage}),
                   FieldValue(std::int64_t{row.score}),
                   FieldValue(std::int64_t{row.rubies}),
                   FieldValue(std::int64_t{row.daily ? 1 : 0}),
                   FieldValue(row.deck),
                   FieldValue(row.treasures),
                   FieldValue(row.cause),
                   FieldValue(row.gameMilliseconds),
                   FieldValue(row.actionLog),
                   FieldValue(row.snapshot),
                   FieldValue(std::int64_t{row.level})};
  return record;
}

// Reads all fifteen positions whatever the query asked for, so even a partial record needs a value
// of the right kind in each; std::get throws on a text where an integer is expected. A new column
// needs the same index here as in recordOf and the schema.
HistoryRow rowOf(const engine::TableRecord& record) {
  auto integer = [&](size_t i) { return std::get<std::int64_t>(record.values[i]); };
  auto text = [&](size_t i) { return std::get<std::string>(record.values[i]); };
  HistoryRow row;
  row.id = record.id;
  row.date = static_cast<int>(integer(0));
  row.mode = static_cast<int>(integer(1));
  row.seed = integer(2);
  row.result = static_cast<int>(integer(3));
  row.stage = static_cast<int>(integer(4));
  row.score = static_cast<int>(integer(5));
  row.rubies = static_cast<int>(integer(6));
  row.daily = integer(7) != 0;
  row.deck = text(8);
  row.treasures = text(9);
  row.cause = text(10);
  row.gameMilliseconds = integer(11);
  row.actionLog = text(12);
  row.snapshot = text(13);
  row.level = static_cast<int>(integer(14));
  // The length comes from the record, not from actionLog, whose text may have been left out.
  row.actionLogBytes = record.leftOutBytes;
  return row;
}

}  // namespace

// Built on the first call and shared from then on, so the constructor can use it however early a
// table is made.
const engine::TableSchema& HistoryTable::schema() {
  // The stored column names: a profile's finished runs are read back by them.
  static const engine::TableSchema kSchema{"history",
                                           {{"date", Kind::Integer},
                                            {"mode", Kind::Integer},
                                            {"seed", Kind::Integer},
                                            {"result", Kind::Integer},
                                            {"stage", Kind::Integer},
                                            {"score", Kind::Integer},
                                            {"rubies", Kind::Integer},
                                            {"daily", Kind::Integer},
                                            {"deck", Kind::Text},
                                            {"treasures", Kind::Text},
                                            {"cause", Kind::Text},
                                            {"game_milliseconds", Kind::Integer},
                                            {"action_log", Kind::Text, true},
                                            {"snapshot", Kind::Text},
                                            // Tables from before the ladder gain it.
                                            {"level", Kind::Integer, false, true}}};
  return kSchema;
}

HistoryTable::HistoryTable(engine::KeyValueStore& store) : table_(store.table(schema())) {}

std::int64_t HistoryTable::append(const HistoryRow& row) { return table_.append(recordOf(row)); }

// recordOf fills every column from the row, so pass a complete one, as from find(). A row from
// listing() or summary() would bring along whatever stands in the columns it did not read.
bool HistoryTable::replace(const HistoryRow& row) { return table_.replace(recordOf(row)); }

std::vector<HistoryRow> HistoryTable::newestFirst() {
  std::vector<HistoryRow> rows;
  for (const auto& record : table_.newestFirst()) rows.push_back(rowOf(record));
  return rows;
}

std::optional<HistoryRow> HistoryTable::find(std::int64_t id) {
  auto record = table_.find(id);
  if (!record) return std::nullopt;
  return rowOf(*record);
}

std::int64_t HistoryTable::count() { return table_.count(); }

std::vector<HistoryRow> HistoryTable::listing(std::int64_t offset, int limit) {
  // These names must match the schema's column names; rowOf still finds each value at its schema
  // position, not at its place in this list.
  static const std::vector<std::string> kListed = {"date",   "mode",  "daily",
                                                   "result", "stage", "score"};
  std::vector<HistoryRow> rows;
  for (const auto& record : table_.page(offset, limit, kListed)) rows.push_back(rowOf(record));
  return rows;
}

std::optional<HistoryRow> HistoryTable::summary(std::int64_t id) {
  auto record = table_.findListed(id);
  if (!record) return std::nullopt;
  return rowOf(*record);
}

std::vector<HistoryRow> HistoryTable::tallies() {
  // The deck and treasures texts are among the columns read here, unlike in listing(), while the
  // date and daily flag are not.
  static const std::vector<std::string> kCounted = {"mode", "result",    "score", "stage",
                                                    "deck", "treasures", "level"};
  std::vector<HistoryRow> rows;
  for (const auto& record : table_.every(kCounted)) rows.push_back(rowOf(record));
  return rows;
}
