/*
 * Stores records that follow a schema, either in a vector or in an SQLite table, behind the same
 * checks and the same blanking of long texts. Columns marked leftOutOfListing come back empty from
 * listings, while leftOutBytes still tells how long they were. The SQLite side prepares its table
 * through make() before first use, which also adapts or sets aside a table that is already there.
 * Its changes to records run inside write(), and partial reads go through indexes that hold just
 * the requested columns.
 */
#include "engine/record_table.h"

#include <algorithm>
#include <stdexcept>

#include "engine/database.h"
#include "engine/log.h"

namespace engine {

// Counts bytes, not characters: left-out texts "abc" and "é" in UTF-8 give 5. Integers add
// nothing.
std::int64_t RecordTable::leftOutBytesOf(const std::vector<FieldValue>& values) const {
  std::int64_t bytes = 0;
  for (size_t i = 0; i < schema_.columns.size() && i < values.size(); ++i) {
    if (!schema_.columns[i].leftOutOfListing) continue;
    if (const auto* text = std::get_if<std::string>(&values[i])) {
      bytes += static_cast<std::int64_t>(text->size());
    }
  }
  return bytes;
}

// Both tables call this before they change anything. Later code indexes values by column position
// and relies on the count and kinds matching: a Text, Integer schema takes {"a", 1} but throws on
// {1, "a"}.
void RecordTable::checkFits(const TableRecord& record) const {
  if (record.values.size() != schema_.columns.size()) {
    throw std::invalid_argument("table " + schema_.name + ": a record of " +
                                std::to_string(record.values.size()) + " values for " +
                                std::to_string(schema_.columns.size()) + " columns");
  }
  for (size_t i = 0; i < record.values.size(); ++i) {
    const bool text = std::holds_alternative<std::string>(record.values[i]);
    if (text != (schema_.columns[i].kind == TableColumn::Kind::Text)) {
      throw std::invalid_argument("table " + schema_.name + ", column " + schema_.columns[i].name +
                                  ": a value of the wrong kind");
    }
  }
}

// Turns names into schema positions, in the order asked for. An unknown name throws, which is also
// how indexOf keeps names outside the schema out of its SQL.
std::vector<size_t> RecordTable::placesOf(const std::vector<std::string>& columns) const {
  std::vector<size_t> places;
  for (const auto& name : columns) {
    size_t i = 0;
    while (i < schema_.columns.size() && schema_.columns[i].name != name) ++i;
    if (i == schema_.columns.size()) {
      throw std::invalid_argument("table " + schema_.name + " has no column " + name);
    }
    places.push_back(i);
  }
  return places;
}

// The result keeps the schema's full width, with empty text or 0 in the columns not asked for, so
// callers can still index it by schema position. leftOutBytes is not carried over.
TableRecord RecordTable::keeping(const TableRecord& record,
                                 const std::vector<size_t>& places) const {
  TableRecord kept;
  kept.id = record.id;
  for (const auto& column : schema_.columns) {
    if (column.kind == TableColumn::Kind::Text) {
      kept.values.emplace_back(std::string());
    } else {
      kept.values.emplace_back(std::int64_t{0});
    }
  }
  for (size_t place : places) kept.values[place] = record.values[place];
  return kept;
}

std::int64_t MemoryRecordTable::append(const TableRecord& record) {
  checkFits(record);
  TableRecord stored = record;
  stored.leftOutBytes = leftOutBytesOf(record.values);
  // The caller's id is ignored. With a last id of 7 and nextId_ at 5, the record gets 8 and
  // nextId_ becomes 9. Ids therefore rise along the vector as records are appended, which lets
  // newestFirst and page simply read it backwards.
  nextId_ = std::max(nextId_, records_.empty() ? 1 : records_.back().id + 1);
  stored.id = nextId_++;
  records_.push_back(stored);
  return stored.id;
}

// Replaces every value, so pass a record from find(): one from a listing has its left-out texts
// blank and would overwrite the stored ones with nothing. The byte count is measured afresh, not
// taken from the caller.
bool MemoryRecordTable::replace(const TableRecord& record) {
  checkFits(record);
  for (auto& r : records_) {
    if (r.id == record.id) {
      r = record;
      r.leftOutBytes = leftOutBytesOf(record.values);
      return true;
    }
  }
  return false;
}

std::vector<TableRecord> MemoryRecordTable::newestFirst() {
  std::vector<TableRecord> records(records_.rbegin(), records_.rend());
  // Only the copies are blanked. Their leftOutBytes stays, so a listing can still show the size.
  for (auto& r : records) {
    for (size_t i = 0; i < schema().columns.size(); ++i) {
      if (schema().columns[i].leftOutOfListing) r.values[i] = std::string();
    }
  }
  return records;
}

std::optional<TableRecord> MemoryRecordTable::find(std::int64_t id) {
  for (const auto& r : records_) {
    if (r.id == id) return r;
  }
  return std::nullopt;
}

std::optional<TableRecord> MemoryRecordTable::findListed(std::int64_t id) {
  auto record = find(id);
  if (!record) return std::nullopt;
  for (size_t i = 0; i < schema().columns.size(); ++i) {
    if (schema().columns[i].leftOutOfListing) record->values[i] = std::string();
  }
  return record;
}

std::vector<TableRecord> MemoryRecordTable::page(std::int64_t offset, int limit,
                                                 const std::vector<std::string>& columns) {
  const auto places = placesOf(columns);
  std::vector<TableRecord> records;
  const auto total = static_cast<std::int64_t>(records_.size());
  for (std::int64_t i = std::max<std::int64_t>(offset, 0);
       i < total && static_cast<int>(records.size()) < limit; ++i) {
    // Counts back from the newest. With five records, offset 1 and limit 2, this takes indexes 3
    // and 2, the second and third newest. A limit of 0 or less returns nothing.
    records.push_back(keeping(records_[static_cast<size_t>(total - 1 - i)], places));
  }
  return records;
}

// Oldest first and with ids, unlike the SQLite version, which reads no ids and asks for no order.
std::vector<TableRecord> MemoryRecordTable::every(const std::vector<std::string>& columns) {
  const auto places = placesOf(columns);
  std::vector<TableRecord> records;
  for (const auto& r : records_) records.push_back(keeping(r, places));
  return records;
}

namespace {

// The stored length of a record's left-out texts.
constexpr const char* kLeftOutBytes = "left_out_bytes";

// Table and column names come from the program's schemas, never from outside text; the
// values are always bound.

std::string columnNames(const TableSchema& schema) {
  std::string names;
  for (const auto& column : schema.columns) names += (names.empty() ? "" : ", ") + column.name;
  return names;
}

// AUTOINCREMENT keeps SQLite from giving a deleted record's id to a new one. IF NOT EXISTS lets
// make() run this even when the table is already there.
std::string createStatement(const TableSchema& schema) {
  std::string sql =
      "CREATE TABLE IF NOT EXISTS " + schema.name + "(id INTEGER PRIMARY KEY AUTOINCREMENT";
  for (const auto& column : schema.columns) {
    sql += ", " + column.name + (column.kind == TableColumn::Kind::Text ? " TEXT" : " INTEGER");
  }
  return sql + ", " + kLeftOutBytes + " INTEGER NOT NULL DEFAULT 0)";
}

/// "?1, ?2, …" for the schema's columns and the left-out length.
std::string placeholders(const TableSchema& schema) {
  std::string marks;
  // The extra mark is for the left-out length: two columns give "?1, ?2, ?3".
  for (size_t i = 1; i <= schema.columns.size() + 1; ++i) {
    marks += (i > 1 ? ", ?" : "?") + std::to_string(i);
  }
  return marks;
}

// SQLite numbers parameters from 1, so n values take 1 to n and the length n + 1. replace() then
// binds the id at n + 2, and its SQL must keep to this numbering.
void bindValues(Statement& st, const TableRecord& record, std::int64_t leftOutBytes) {
  for (size_t i = 0; i < record.values.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    if (const auto* text = std::get_if<std::string>(&record.values[i])) {
      st.bind(index, *text);
    } else {
      st.bind(index, std::get<std::int64_t>(record.values[i]));
    }
  }
  st.bind(static_cast<int>(record.values.size()) + 1, leftOutBytes);
}

// A table that does not exist gives no rows, so an empty result means there is no such table.
std::vector<std::string> columnsOf(Database& db, const std::string& table) {
  auto st = db.prepare("SELECT name FROM pragma_table_info(?1)");
  st.bind(1, table);
  std::vector<std::string> names;
  while (st.step()) names.push_back(st.text(0));
  return names;
}

// Does not filter by type, so an index or view of that name counts too. SQLite would refuse the
// rename for those as well.
bool tableExists(Database& db, const std::string& table) {
  auto st = db.prepare("SELECT 1 FROM sqlite_master WHERE name = ?1");
  st.bind(1, table);
  return st.step();
}

/// A table of the same name but other columns is renamed out of the way, rows and all, so the
/// program can keep its own; the first free "<name>_set_aside_N" takes it.
void setAsideForeignTable(Database& db, const TableSchema& schema) {
  std::vector<std::string> found = columnsOf(db, schema.name);
  std::string names;
  // Collected before the left-out column is erased from `found`, so the log names every column the
  // table had.
  for (const auto& name : found) names += (names.empty() ? "" : ", ") + name;
  if (found.empty()) return;
  // The left-out length is the table's own, wherever a version added it (make() adds it to a
  // table of before it was kept).
  std::erase(found, std::string(kLeftOutBytes));
  const auto& columns = schema.columns;
  // Whether the table has the id, then the schema's first `count` columns in order.
  auto hasFirst = [&](size_t count) {
    // One more than `count` because of the leading id. An extra, missing or reordered column makes
    // the table foreign.
    if (found.size() != count + 1 || found[0] != "id") return false;
    for (size_t i = 0; i < count; ++i) {
      if (found[i + 1] != columns[i].name) return false;
    }
    return true;
  };
  // Ours.
  if (hasFirst(columns.size())) return;
  // Ours of an earlier version: only columns added later are missing, from the end.
  for (size_t kept = columns.size(); kept > 0 && columns[kept - 1].addedLater; --kept) {
    // Tries ever shorter beginnings of the schema. With columns a, b, c, where b and c were added
    // later, a table of id and a fails for two columns, matches for one, and then gains b and c.
    // The loop ends at the first column not marked addedLater.
    if (!hasFirst(kept - 1)) continue;
    for (size_t i = kept - 1; i < columns.size(); ++i) {
      // SQLite accepts a NOT NULL column on an existing table only with a default, which also
      // fills the old rows.
      const bool text = columns[i].kind == TableColumn::Kind::Text;
      // The schema's own names and kinds, never outside text.
      db.exec("ALTER TABLE " + schema.name + " ADD COLUMN " + columns[i].name +
              (text ? " TEXT NOT NULL DEFAULT ''" : " INTEGER NOT NULL DEFAULT 0"));
    }
    return;
  }
  std::string aside;
  // If "_set_aside_1" is taken, the next number is tried, so earlier set-aside tables are never
  // replaced.
  for (int n = 1;; ++n) {
    aside = schema.name + "_set_aside_" + std::to_string(n);
    if (!tableExists(db, aside)) break;
  }
  // `aside` is made of digits and the schema's own name, never of outside text.
  db.exec("ALTER TABLE " + schema.name + " RENAME TO " + aside);
  logError("database: the " + schema.name + " table had other columns (" + names +
           "): kept it as \"" + aside + "\" and made a new one");
}

}  // namespace

// Inside a transaction that is already open, the work simply joins it, and committing or rolling
// back is left to whoever began it. Otherwise BEGIN IMMEDIATE takes the write lock at the start,
// and any exception, even from COMMIT, rolls back and is passed on.
template <class Work>
auto SqliteRecordTable::write(Work&& work) {
  // Same rule as the key-value writes: a crash keeps the whole record or none of it.
  const bool own = !db_.inTransaction();
  if (own) db_.exec("BEGIN IMMEDIATE");
  try {
    auto result = work();
    if (own) db_.exec("COMMIT");
    return result;
  } catch (...) {
    if (own) db_.rollbackQuietly();
    throw;
  }
}

SqliteRecordTable::SqliteRecordTable(Database& db, TableSchema schema)
    : RecordTable(std::move(schema)), db_(db) {
  make();
}

// The order matters. The old table is renamed or extended first, the columns are then read again
// to see the outcome, and the table is created last if none is left. made_ is set only at the end,
// so a failure makes the next use try again.
void SqliteRecordTable::make() {
  setAsideForeignTable(db_, schema());
  const std::vector<std::string> found = columnsOf(db_, schema().name);
  if (!found.empty() && std::find(found.begin(), found.end(), kLeftOutBytes) == found.end()) {
    // Measured once here, so that no listing reads the long texts to measure them.
    std::string bytes = "0";
    // Builds a sum such as "0 + coalesce(length(...), 0)". The cast to BLOB makes length count
    // bytes, as leftOutBytesOf does, and coalesce turns a NULL text into 0.
    for (const auto& column : schema().columns) {
      if (column.leftOutOfListing) {
        bytes += " + coalesce(length(CAST(" + column.name + " AS BLOB)), 0)";
      }
    }
    // One transaction for both statements. If a crash kept the new column without its values, the
    // next make() would find the column, skip this step and leave every length at 0.
    write([&] {
      db_.exec("ALTER TABLE " + schema().name + " ADD COLUMN " + kLeftOutBytes +
               " INTEGER NOT NULL DEFAULT 0");
      db_.exec("UPDATE " + schema().name + " SET " + kLeftOutBytes + " = " + bytes);
      // write() stores and returns the result of the work, so the lambda has to return something.
      return 0;
    });
  }
  db_.exec(createStatement(schema()));
  made_ = true;
}

std::int64_t SqliteRecordTable::append(const TableRecord& record) {
  checkFits(record);
  if (!made_) make();
  return write([&] {
    auto st = db_.prepare("INSERT INTO " + schema().name + "(" + columnNames(schema()) + ", " +
                          kLeftOutBytes + ") VALUES(" + placeholders(schema()) + ")");
    bindValues(st, record, leftOutBytesOf(record.values));
    st.run();
    // The id is left out of the INSERT, so SQLite assigns it. It must be read before another
    // insert on this connection.
    auto last = db_.prepare("SELECT last_insert_rowid()");
    last.step();
    return last.integer(0);
  });
}

bool SqliteRecordTable::replace(const TableRecord& record) {
  checkFits(record);
  if (!made_) make();
  return write([&] {
    // For columns a and b this yields "a = ?1, b = ?2, left_out_bytes = ?3 WHERE id = ?4", which
    // matches the order in bindValues.
    std::string sets;
    for (size_t i = 0; i < schema().columns.size(); ++i) {
      sets += (i ? ", " : "") + schema().columns[i].name + " = ?" + std::to_string(i + 1);
    }
    sets +=
        std::string(", ") + kLeftOutBytes + " = ?" + std::to_string(schema().columns.size() + 1);
    const std::string idMark = "?" + std::to_string(schema().columns.size() + 2);
    auto st = db_.prepare("UPDATE " + schema().name + " SET " + sets + " WHERE id = " + idMark);
    bindValues(st, record, leftOutBytesOf(record.values));
    st.bind(static_cast<int>(schema().columns.size()) + 2, record.id);
    st.run();
    // SQLite counts a matched row even when its values stay the same, so true means that the id
    // exists, not that something differed.
    auto changed = db_.prepare("SELECT changes()");
    changed.step();
    return changed.integer(0) > 0;
  });
}

// A listing selects an empty literal in place of a left-out column. The long text is not fetched,
// and the positions stay as read() expects: the id at 0, the columns from 1, the length last.
std::string SqliteRecordTable::selectAll(bool listing) const {
  std::string sql = "SELECT id";
  for (const auto& column : schema().columns) {
    sql += ", " + (listing && column.leftOutOfListing ? std::string("''") : column.name);
  }
  return sql + ", " + kLeftOutBytes + " FROM " + schema().name;
}

TableRecord SqliteRecordTable::read(const Statement& st) const {
  TableRecord record;
  record.id = st.integer(0);
  const auto& columns = schema().columns;
  for (size_t i = 0; i < columns.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    if (columns[i].kind == TableColumn::Kind::Text) {
      record.values.emplace_back(st.text(index));
    } else {
      record.values.emplace_back(st.integer(index));
    }
  }
  record.leftOutBytes = st.integer(static_cast<int>(columns.size()) + 1);
  return record;
}

std::vector<TableRecord> SqliteRecordTable::newestFirst() {
  if (!made_) make();
  auto st = db_.prepare(selectAll(true) + " ORDER BY id DESC");
  std::vector<TableRecord> records;
  while (st.step()) records.push_back(read(st));
  return records;
}

std::optional<TableRecord> SqliteRecordTable::find(std::int64_t id) {
  if (!made_) make();
  auto st = db_.prepare(selectAll(false) + " WHERE id = ?1");
  st.bind(1, id);
  if (!st.step()) return std::nullopt;
  return read(st);
}

std::optional<TableRecord> SqliteRecordTable::findListed(std::int64_t id) {
  if (!made_) make();
  auto st = db_.prepare(selectAll(true) + " WHERE id = ?1");
  st.bind(1, id);
  if (!st.step()) return std::nullopt;
  return read(st);
}

// Makes an index holding every column the query needs, so SQLite can answer from it without
// touching the records and their long texts. For a table t and column a it is t_by_id_a on (id,
// a), or t_of_a on (a). Putting id first lets page() walk it backwards for newest first. Repeated
// calls find the index in place, but another column order makes another index.
std::string SqliteRecordTable::indexOf(const std::vector<std::string>& columns, bool byId) {
  if (!made_) make();
  placesOf(columns);  // names of the schema alone
  std::string name = schema().name + (byId ? "_by_id" : "_of");
  std::string list = byId ? "id" : "";
  for (const auto& column : columns) {
    name += "_" + column;
    list += (list.empty() ? "" : ", ") + column;
  }
  db_.exec("CREATE INDEX IF NOT EXISTS " + name + " ON " + schema().name + "(" + list + ")");
  return name;
}

TableRecord SqliteRecordTable::readSome(const Statement& st, const std::vector<size_t>& places,
                                        bool withId) const {
  TableRecord all;
  for (const auto& column : schema().columns) {
    if (column.kind == TableColumn::Kind::Text) {
      all.values.emplace_back(std::string());
    } else {
      all.values.emplace_back(std::int64_t{0});
    }
  }
  // With the id selected, the requested columns start one further along: for places {2}, result
  // column 1 goes to values[2].
  const int first = withId ? 1 : 0;
  if (withId) all.id = st.integer(0);
  for (size_t k = 0; k < places.size(); ++k) {
    const int index = first + static_cast<int>(k);
    if (schema().columns[places[k]].kind == TableColumn::Kind::Text) {
      all.values[places[k]] = st.text(index);
    } else {
      all.values[places[k]] = st.integer(index);
    }
  }
  return all;
}

std::int64_t SqliteRecordTable::count() {
  if (!made_) make();
  // The smallest index serves, not the records.
  auto st = db_.prepare("SELECT count(*) FROM " + schema().name);
  st.step();
  return st.integer(0);
}

std::vector<TableRecord> SqliteRecordTable::page(std::int64_t offset, int limit,
                                                 const std::vector<std::string>& columns) {
  const auto places = placesOf(columns);
  const std::string index = indexOf(columns, true);
  std::string list = "id";
  for (const auto& column : columns) list += ", " + column;
  // INDEXED BY makes the statement fail if the index cannot be used, where SQLite would otherwise
  // quietly scan the table.
  auto st = db_.prepare("SELECT " + list + " FROM " + schema().name + " INDEXED BY " + index +
                        " ORDER BY id DESC LIMIT ?1 OFFSET ?2");
  // SQLite reads a negative LIMIT as no limit at all. Held at 0 it returns nothing, as the memory
  // table does.
  st.bind(1, static_cast<std::int64_t>(std::max(limit, 0)))
      .bind(2, std::max<std::int64_t>(offset, 0));
  std::vector<TableRecord> records;
  while (st.step()) records.push_back(readSome(st, places, true));
  return records;
}

std::vector<TableRecord> SqliteRecordTable::every(const std::vector<std::string>& columns) {
  const auto places = placesOf(columns);
  const std::string index = indexOf(columns, false);
  std::string list;
  for (const auto& column : columns) list += (list.empty() ? "" : ", ") + column;
  // There is no ORDER BY, so callers must not count on an order. The ids are not selected, and
  // readSome leaves them unset.
  auto st = db_.prepare("SELECT " + list + " FROM " + schema().name + " INDEXED BY " + index);
  std::vector<TableRecord> records;
  while (st.step()) records.push_back(readSome(st, places, false));
  return records;
}

}  // namespace engine
