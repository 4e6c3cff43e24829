// Tables of records kept beside the key-value table, one row each, for what a key cannot hold
// well (a growing list of finished runs, say). The engine keeps the columns it is given; the
// game names them and decides what they hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Database;
class Statement;

/// A field's value: a column holds whole numbers or texts.
using FieldValue = std::variant<std::int64_t, std::string>;

struct TableColumn {
  enum class Kind { Integer, Text };
  std::string name;
  Kind kind = Kind::Integer;
  /// A long text a listing leaves out (find() has it): the listing gives its length in bytes.
  bool leftOutOfListing = false;
  /// A column added after the table's first version, at its end: a table without it gains it
  /// (its rows reading 0 or an empty text) instead of being set aside.
  bool addedLater = false;
  bool operator==(const TableColumn&) const = default;
};

/// A table's name and its columns, the id aside. Names are the program's own, never outside
/// text: they are written into the statements.
struct TableSchema {
  std::string name;
  std::vector<TableColumn> columns;
  bool operator==(const TableSchema&) const = default;
};

struct TableRecord {
  std::int64_t id = 0;  ///< given by append; 0 before
  /// One per column of the schema, in its order.
  std::vector<FieldValue> values;
  /// The byte lengths of the texts left out of a listing, added up (find() gives them too).
  std::int64_t leftOutBytes = 0;
};

class RecordTable {
 public:
  virtual ~RecordTable() = default;
  /// Stores a new record and returns its id. Durable on return unless inside a store
  /// transaction, which it then joins.
  virtual std::int64_t append(const TableRecord& record) = 0;
  /// Overwrites the record with `record.id`; false when there is none.
  virtual bool replace(const TableRecord& record) = 0;
  /// Every record, the newest first, the columns left out of a listing empty.
  virtual std::vector<TableRecord> newestFirst() = 0;
  virtual std::optional<TableRecord> find(std::int64_t id) = 0;
  /// find() without the texts left out of a listing (their length is there).
  virtual std::optional<TableRecord> findListed(std::int64_t id) = 0;
  /// How many records there are.
  virtual std::int64_t count() = 0;
  /// Up to `limit` records of newestFirst's order from `offset` on, with the values of
  /// `columns` alone (the others 0 or empty): read from an index of those columns, so a page
  /// costs the same however many records there are.
  virtual std::vector<TableRecord> page(std::int64_t offset, int limit,
                                        const std::vector<std::string>& columns) = 0;
  /// Every record, in no particular order, with the values of `columns` alone, read from an
  /// index of those columns.
  virtual std::vector<TableRecord> every(const std::vector<std::string>& columns) = 0;
  const TableSchema& schema() const { return schema_; }

 protected:
  explicit RecordTable(TableSchema schema) : schema_(std::move(schema)) {}
  /// The byte lengths of `values`' texts left out of a listing.
  std::int64_t leftOutBytesOf(const std::vector<FieldValue>& values) const;
  /// Throws std::invalid_argument unless `record` has one value of the right kind per column.
  void checkFits(const TableRecord& record) const;
  /// The place of each of `columns` in the schema; throws std::invalid_argument for a name
  /// it does not have.
  std::vector<size_t> placesOf(const std::vector<std::string>& columns) const;
  /// `record` with only the values at `places` kept.
  TableRecord keeping(const TableRecord& record, const std::vector<size_t>& places) const;

 private:
  TableSchema schema_;
};

/// Records in memory (tests, the memory store).
class MemoryRecordTable : public RecordTable {
 public:
  explicit MemoryRecordTable(TableSchema schema) : RecordTable(std::move(schema)) {}
  std::int64_t append(const TableRecord& record) override;
  bool replace(const TableRecord& record) override;
  std::vector<TableRecord> newestFirst() override;
  std::optional<TableRecord> find(std::int64_t id) override;
  std::optional<TableRecord> findListed(std::int64_t id) override;
  std::int64_t count() override { return static_cast<std::int64_t>(records_.size()); }
  std::vector<TableRecord> page(std::int64_t offset, int limit,
                                const std::vector<std::string>& columns) override;
  std::vector<TableRecord> every(const std::vector<std::string>& columns) override;
  /// The records as a whole, for the memory store's transaction undo.
  std::vector<TableRecord>& records() { return records_; }

 private:
  std::vector<TableRecord> records_;
  std::int64_t nextId_ = 1;
};

/// The table in the store's database file, on the store's own connection, so a write inside a
/// store transaction commits or rolls back with the rest of it. The left-out texts' length is
/// a column of its own, written with the record, so no listing reads them to measure them.
class SqliteRecordTable : public RecordTable {
 public:
  /// Creates the table when absent. A table of that name with other columns (another
  /// program's, or a damaged schema) is renamed out of the way, rows and all, to the first
  /// free "<name>_set_aside_N", and logged. A table of before the left-out length was kept
  /// gets that column, filled.
  SqliteRecordTable(Database& db, TableSchema schema);
  std::int64_t append(const TableRecord& record) override;
  bool replace(const TableRecord& record) override;
  std::vector<TableRecord> newestFirst() override;
  std::optional<TableRecord> find(std::int64_t id) override;
  std::optional<TableRecord> findListed(std::int64_t id) override;
  std::int64_t count() override;
  std::vector<TableRecord> page(std::int64_t offset, int limit,
                                const std::vector<std::string>& columns) override;
  std::vector<TableRecord> every(const std::vector<std::string>& columns) override;
  /// Makes sure again, on next use, that the table is there (a rolled-back transaction may
  /// have taken back the one it made).
  void checkAgain() { made_ = false; }

 private:
  /// Sets a foreign table aside and creates ours when absent.
  void make();
  /// Runs `work` in its own transaction unless one is open.
  template <class Work>
  auto write(Work&& work);
  /// "SELECT id, <columns>, <left-out bytes> FROM <name>", the left-out columns as '' when
  /// `listing`.
  std::string selectAll(bool listing) const;
  TableRecord read(const Statement& st) const;
  /// Makes an index of `columns` (after the id with `byId`) when absent; returns its name.
  std::string indexOf(const std::vector<std::string>& columns, bool byId);
  /// Reads the values at `places` from a statement selecting those columns.
  TableRecord readSome(const Statement& st, const std::vector<size_t>& places, bool withId) const;
  Database& db_;
  bool made_ = false;
};

}  // namespace engine
