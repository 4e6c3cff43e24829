/*
 * Keeps finished runs in two forms, a vector in memory and a SQLite table. Both hand out growing
 * ids, and the newest-first order rests on that. In the SQLite half one column order ties the code
 * together: kColumns, the placeholders bindRow fills and the positions readRow reads must agree.
 * The constructor first brings the table to that order, then creates the indexes that the short
 * queries name. Appends and replacements go through write, which opens a transaction or joins the
 * one already open.
 */
#include "engine/history_table.h"

#include <algorithm>

#include "engine/database.h"
#include "engine/log.h"

namespace engine {

std::int64_t MemoryHistoryTable::append(const HistoryRow& row) {
  HistoryRow stored = row;
  stored.actionLogBytes = static_cast<std::int64_t>(row.actionLog.size());
  // rows() lets a caller swap the rows, so the last id is checked too: with a last id of 7 and
  // nextId_ at 1, the new row gets 8. If rows were taken away instead, nextId_ stays ahead and
  // their ids are not given out again.
  nextId_ = std::max(nextId_, rows_.empty() ? 1 : rows_.back().id + 1);
  stored.id = nextId_++;
  rows_.push_back(stored);
  return stored.id;
}

bool MemoryHistoryTable::replace(const HistoryRow& row) {
  for (auto& r : rows_) {
    if (r.id == row.id) {
      r = row;
      // Measured from the log itself; the caller's actionLogBytes is ignored, as in append.
      r.actionLogBytes = static_cast<std::int64_t>(row.actionLog.size());
      return true;
    }
  }
  return false;
}

std::vector<HistoryRow> MemoryHistoryTable::newestFirst() {
  // Rows sit in the order they were appended, so walking backwards gives the newest first. Only
  // the log is cleared; its length stays in actionLogBytes.
  std::vector<HistoryRow> rows(rows_.rbegin(), rows_.rend());
  for (auto& r : rows) r.actionLog.clear();
  return rows;
}

std::optional<HistoryRow> MemoryHistoryTable::find(std::int64_t id) {
  for (const auto& r : rows_) {
    if (r.id == id) return r;
  }
  return std::nullopt;
}

std::vector<HistoryRow> MemoryHistoryTable::listing(std::int64_t offset, int limit) {
  std::vector<HistoryRow> rows;
  const auto total = static_cast<std::int64_t>(rows_.size());
  // Counts from the newest row: with 5 rows, offset 1 and limit 2, i runs over 1 and 2 and picks
  // indexes 3 and 2. A negative offset starts at the newest row, and a limit of 0 or less, or an
  // offset past the end, gives an empty list.
  for (std::int64_t i = std::max<std::int64_t>(offset, 0);
       i < total && static_cast<int>(rows.size()) < limit; ++i) {
    const HistoryRow& r = rows_[static_cast<size_t>(total - 1 - i)];
    HistoryRow listed;
    listed.id = r.id;
    listed.date = r.date;
    listed.mode = r.mode;
    listed.daily = r.daily;
    listed.result = r.result;
    listed.stage = r.stage;
    listed.score = r.score;
    rows.push_back(listed);
  }
  return rows;
}

std::optional<HistoryRow> MemoryHistoryTable::summary(std::int64_t id) {
  auto row = find(id);
  if (row) row->actionLog.clear();
  return row;
}

namespace {

// The columns of before the log's length was kept, and that column.
constexpr const char* kFirstColumns =
    "date, mode, seed, result, stage, score, rubies, daily, deck, treasures, cause, "
    "game_milliseconds, action_log, snapshot";
// The order is a contract: bindRow's numbers, readRow's positions, kCreateTable and the check in
// setAsideForeignTable all follow it. A new column has to be added to each of them.
constexpr const char* kColumns =
    "date, mode, seed, result, stage, score, rubies, daily, deck, treasures, cause, "
    "game_milliseconds, action_log, snapshot, action_log_bytes";

// Fills ?1 to ?15 in kColumns' order for both the insert and the update; the update binds the id
// itself as ?16. The last value is measured from the log, not taken from the row's own field.
void bindRow(Statement& st, const HistoryRow& row) {
  st.bind(1, static_cast<std::int64_t>(row.date))
      .bind(2, static_cast<std::int64_t>(row.mode))
      .bind(3, row.seed)
      .bind(4, static_cast<std::int64_t>(row.result))
      .bind(5, static_cast<std::int64_t>(row.stage))
      .bind(6, static_cast<std::int64_t>(row.score))
      .bind(7, static_cast<std::int64_t>(row.rubies))
      .bind(8, static_cast<std::int64_t>(row.daily ? 1 : 0))
      .bind(9, row.deck)
      .bind(10, row.treasures)
      .bind(11, row.cause)
      .bind(12, row.gameMilliseconds)
      .bind(13, row.actionLog)
      .bind(14, row.snapshot)
      .bind(15, static_cast<std::int64_t>(row.actionLog.size()));
}

// Expects the id at position 0 and then kColumns' order. A query that leaves the log out must
// still select something at position 13, or the snapshot and the length would shift by one.
HistoryRow readRow(const Statement& st) {
  HistoryRow row;
  row.id = st.integer(0);
  row.date = static_cast<int>(st.integer(1));
  row.mode = static_cast<int>(st.integer(2));
  row.seed = st.integer(3);
  row.result = static_cast<int>(st.integer(4));
  row.stage = static_cast<int>(st.integer(5));
  row.score = static_cast<int>(st.integer(6));
  row.rubies = static_cast<int>(st.integer(7));
  row.daily = st.integer(8) != 0;
  row.deck = st.text(9);
  row.treasures = st.text(10);
  row.cause = st.text(11);
  row.gameMilliseconds = st.integer(12);
  row.actionLog = st.text(13);
  row.snapshot = st.text(14);
  row.actionLogBytes = st.integer(15);
  return row;
}

}  // namespace

namespace {

// AUTOINCREMENT keeps SQLite from reusing the id of a deleted row, so a higher id means a later
// append.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS history(id INTEGER PRIMARY KEY AUTOINCREMENT, date INTEGER, "
    "mode INTEGER, seed INTEGER, result INTEGER, stage INTEGER, score INTEGER, rubies "
    "INTEGER, daily INTEGER, deck TEXT, treasures TEXT, cause TEXT, game_milliseconds "
    "INTEGER, action_log TEXT, snapshot TEXT, action_log_bytes INTEGER NOT NULL DEFAULT 0)";
// What the listing and the statistics read, kept apart from the rows' long texts.
constexpr const char* kCreateListing =
    "CREATE INDEX IF NOT EXISTS history_listing ON history(id, date, mode, daily, result, "
    "stage, score)";
// Holds every column tallies() selects, so that query is answered from the index alone.
constexpr const char* kCreateTallies =
    "CREATE INDEX IF NOT EXISTS history_tallies ON history(mode, result, score, stage, deck, "
    "treasures)";

// Gives the names in the table's own column order, or an empty list when there is no such table.
std::vector<std::string> columnsOf(Database& db, const std::string& table) {
  auto st = db.prepare("SELECT name FROM pragma_table_info(?1)");
  st.bind(1, table);
  std::vector<std::string> names;
  while (st.step()) names.push_back(st.text(0));
  return names;
}

// Looks at every kind of schema entry, not just tables, because an index of the same name would
// also block a rename.
bool tableExists(Database& db, const std::string& table) {
  auto st = db.prepare("SELECT 1 FROM sqlite_master WHERE name = ?1");
  st.bind(1, table);
  return st.step();
}

/// A history table of other columns (another program's, or a damaged schema) is renamed out
/// of the way, rows and all, so the game can keep its own; the first free
/// "history_set_aside_N" takes it.
void setAsideForeignTable(Database& db) {
  const std::vector<std::string> found = columnsOf(db, "history");
  std::string names;
  // Joins the names as "id, date, mode, ..." so that one comparison checks both the set of columns
  // and their order.
  for (const auto& name : found) names += (names.empty() ? "" : ", ") + name;
  // Ours: the id, then the columns every row writes, in kCreateTable's order (or of before
  // the log's length was kept, which the constructor adds).
  if (found.empty() || names == std::string("id, ") + kColumns ||
      names == std::string("id, ") + kFirstColumns) {
    return;
  }
  std::string aside;
  for (int n = 1;; ++n) {
    aside = "history_set_aside_" + std::to_string(n);
    if (!tableExists(db, aside)) break;
  }
  // `aside` is made of digits and a fixed name, never of outside text.
  db.exec("ALTER TABLE history RENAME TO " + aside);
  // Logged rather than thrown, so the constructor goes on to create a fresh table.
  logError("database: the history table had other columns (" + names + "): kept it as \"" + aside +
           "\" and made a new one");
}

}  // namespace

// The return type is deduced from the body, so this definition has to stand above its callers.
// `work` must return a value, which is why the constructor's lambda returns 0.
template <class Work>
auto SqliteHistoryTable::write(Work&& work) {
  // Same rule as the key-value writes: a crash keeps the whole row or none of it.
  const bool own = !db_.inTransaction();
  // IMMEDIATE takes SQLite's write lock at the start, so a competing writer is met here and not
  // halfway through the work.
  if (own) db_.exec("BEGIN IMMEDIATE");
  try {
    auto result = work();
    if (own) db_.exec("COMMIT");
    return result;
  } catch (...) {
    // Also reached when COMMIT itself fails. In a joined transaction nothing is rolled back here:
    // the exception goes on to whoever opened it.
    if (own) db_.rollbackQuietly();
    throw;
  }
}

SqliteHistoryTable::SqliteHistoryTable(Database& db) : db_(db) {
  // Has to come first: CREATE TABLE IF NOT EXISTS accepts any table called history, whatever its
  // columns, and the queries below would then fail.
  setAsideForeignTable(db_);
  write([&] {
    const std::vector<std::string> found = columnsOf(db_, "history");
    // An empty list means a new database, where kCreateTable makes the column. Otherwise the
    // column is added at the end, which gives kColumns' order, so the next start finds nothing to
    // do.
    if (!found.empty() && found.back() != "action_log_bytes") {
      // Measured once here, so a listing never reads a log to measure it.
      db_.exec("ALTER TABLE history ADD COLUMN action_log_bytes INTEGER NOT NULL DEFAULT 0");
      // The cast makes length() count bytes instead of characters, to match actionLog.size(): in
      // UTF-8 a lone "é" is 1 character but 2 bytes. Adding and filling share a transaction, since
      // a column left unfilled would look finished at the next start.
      db_.exec("UPDATE history SET action_log_bytes = length(CAST(action_log AS BLOB))");
    }
    db_.exec(kCreateTable);
    db_.exec(kCreateListing);
    db_.exec(kCreateTallies);
    return 0;
  });
}

std::int64_t SqliteHistoryTable::append(const HistoryRow& row) {
  return write([&] {
    auto st =
        db_.prepare(std::string("INSERT INTO history(") + kColumns +
                    ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
    bindRow(st, row);
    st.run();
    // last_insert_rowid() belongs to the connection, so it must be read before anything else
    // inserts on it.
    auto last = db_.prepare("SELECT last_insert_rowid()");
    last.step();
    return last.integer(0);
  });
}

bool SqliteHistoryTable::replace(const HistoryRow& row) {
  return write([&] {
    auto st = db_.prepare(
        "UPDATE history SET date = ?1, mode = ?2, seed = ?3, result = ?4, stage = ?5, score = "
        "?6, rubies = ?7, daily = ?8, deck = ?9, treasures = ?10, cause = ?11, "
        "game_milliseconds = ?12, action_log = ?13, snapshot = ?14, action_log_bytes = ?15 "
        "WHERE id = ?16");
    bindRow(st, row);
    st.bind(16, row.id);
    st.run();
    // changes() reports on the latest completed write of this connection, so no other write may
    // come between. A row that matches counts even if its values stay the same, so false means the
    // id was not found.
    auto changed = db_.prepare("SELECT changes()");
    changed.step();
    return changed.integer(0) > 0;
  });
}

std::vector<HistoryRow> SqliteHistoryTable::newestFirst() {
  // The '' stands in for action_log at position 13, so readRow's positions still hold.
  auto st = db_.prepare(
      "SELECT id, date, mode, seed, result, stage, score, rubies, daily, deck, treasures, cause, "
      "game_milliseconds, '', snapshot, action_log_bytes FROM history ORDER BY id DESC");
  std::vector<HistoryRow> rows;
  while (st.step()) rows.push_back(readRow(st));
  return rows;
}

std::optional<HistoryRow> SqliteHistoryTable::find(std::int64_t id) {
  auto st = db_.prepare(std::string("SELECT id, ") + kColumns + " FROM history WHERE id = ?1");
  st.bind(1, id);
  if (!st.step()) return std::nullopt;
  return readRow(st);
}

std::int64_t SqliteHistoryTable::count() {
  // INDEXED BY makes the statement fail to prepare if the index is missing, instead of quietly
  // scanning the whole table.
  auto st = db_.prepare("SELECT count(*) FROM history INDEXED BY history_listing");
  st.step();
  return st.integer(0);
}

std::vector<HistoryRow> SqliteHistoryTable::listing(std::int64_t offset, int limit) {
  auto st = db_.prepare(
      "SELECT id, date, mode, daily, result, stage, score FROM history INDEXED BY "
      "history_listing ORDER BY id DESC LIMIT ?1 OFFSET ?2");
  // SQLite takes a negative LIMIT as no limit at all, so it is raised to 0 to return nothing, as
  // the memory table does.
  st.bind(1, static_cast<std::int64_t>(std::max(limit, 0)))
      .bind(2, std::max<std::int64_t>(offset, 0));
  std::vector<HistoryRow> rows;
  while (st.step()) {
    HistoryRow row;
    // This query has its own short column order, so readRow does not fit; fields that are not
    // selected keep their defaults.
    row.id = st.integer(0);
    row.date = static_cast<int>(st.integer(1));
    row.mode = static_cast<int>(st.integer(2));
    row.daily = st.integer(3) != 0;
    row.result = static_cast<int>(st.integer(4));
    row.stage = static_cast<int>(st.integer(5));
    row.score = static_cast<int>(st.integer(6));
    rows.push_back(row);
  }
  return rows;
}

std::optional<HistoryRow> SqliteHistoryTable::summary(std::int64_t id) {
  // Same column layout as newestFirst, with '' in the log's place for readRow.
  auto st = db_.prepare(
      "SELECT id, date, mode, seed, result, stage, score, rubies, daily, deck, treasures, cause, "
      "game_milliseconds, '', snapshot, action_log_bytes FROM history WHERE id = ?1");
  st.bind(1, id);
  if (!st.step()) return std::nullopt;
  return readRow(st);
}

std::vector<HistoryRow> SqliteHistoryTable::tallies() {
  // There is no ORDER BY, so callers must not count on the order of the rows. The id is not
  // selected and stays 0.
  auto st = db_.prepare(
      "SELECT mode, result, score, stage, deck, treasures FROM history INDEXED BY "
      "history_tallies");
  std::vector<HistoryRow> rows;
  while (st.step()) {
    HistoryRow row;
    row.mode = static_cast<int>(st.integer(0));
    row.result = static_cast<int>(st.integer(1));
    row.score = static_cast<int>(st.integer(2));
    row.stage = static_cast<int>(st.integer(3));
    row.deck = st.text(4);
    row.treasures = st.text(5);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace engine
