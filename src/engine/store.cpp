/*
 * Collects writes in memory and hands them to a concrete store in one go at commit(), while reads
 * look at the waiting writes first and then ask that store. The transaction logic sits in the
 * shared base and calls the begin, end and abort hooks around the caller's work. One concrete
 * store keeps committed values in maps and rolls back from copies; the other keeps them in an
 * SQLite table and remembers what it has read. Cached reads and derived values must be dropped
 * whenever a rollback or failed write may have made them stale.
 */
#include "engine/store.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "engine/database.h"
#include "engine/log.h"

namespace engine {

std::string BufferedStore::getString(const std::string& key) {
  // A pending write wins over the stored value, so callers read back what they set before any
  // commit.
  if (auto it = pendingText_.find(key); it != pendingText_.end()) return it->second;
  return loadString(key).value_or("");
}

void BufferedStore::setString(const std::string& key, const std::string& value) {
  pendingText_[key] = value;
  // Dropped now and not at commit, because getString() already returns the new text.
  derived_.erase(key);
}

std::shared_ptr<const void> BufferedStore::derived(const std::string& key) const {
  auto it = derived_.find(key);
  return it == derived_.end() ? nullptr : it->second;
}

void BufferedStore::keepDerived(const std::string& key, const std::shared_ptr<const void>& value) {
  derived_[key] = value;
}

std::int32_t BufferedStore::getInt(const std::string& key, std::int32_t fallback) {
  if (auto it = pendingInt_.find(key); it != pendingInt_.end()) return it->second;
  return loadInt(key).value_or(fallback);
}

// Derived values are worked out from text, so an integer write leaves them alone.
void BufferedStore::setInt(const std::string& key, std::int32_t value) { pendingInt_[key] = value; }

bool BufferedStore::hasString(const std::string& key) {
  return pendingText_.count(key) > 0 || loadString(key).has_value();
}

// The pending maps are cleared only once persist() has returned. If it throws, the writes stay
// pending and a later commit can try them again.
void BufferedStore::commit() {
  if (pendingText_.empty() && pendingInt_.empty()) return;
  persist(pendingText_, pendingInt_);
  pendingText_.clear();
  pendingInt_.clear();
}

// A nested call just runs its work: it has no rollback of its own, so an exception caught by the
// outer work undoes nothing. The depth is therefore only ever 0 or 1.
void BufferedStore::transaction(const std::function<void()>& work) {
  if (inTransaction()) {
    work();
    return;
  }
  // Writes left pending from before stay pending if this fails; those made inside are dropped.
  auto pendingText = pendingText_;
  auto pendingInt = pendingInt_;
  // Begins before the depth is set: if this throws, the store is still outside a transaction and
  // the pending writes are untouched.
  beginTransaction();
  transactionDepth_ = 1;
  try {
    work();
    // Commits what was pending before the call too, together with the writes made by the work.
    commit();
    // Cleared before endTransaction(); should that throw, the handler below still aborts and
    // restores the pending writes.
    transactionDepth_ = 0;
    endTransaction();
  } catch (...) {
    transactionDepth_ = 0;
    abortTransaction();
    pendingText_ = std::move(pendingText);
    pendingInt_ = std::move(pendingInt);
    // Some may have been derived from text that has just been rolled back.
    derived_.clear();
    throw;
  }
}

std::optional<std::string> MemoryStore::loadString(const std::string& key) {
  auto it = texts_.find(key);
  if (it == texts_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::int32_t> MemoryStore::loadInt(const std::string& key) {
  auto it = ints_.find(key);
  if (it == ints_.end()) return std::nullopt;
  return it->second;
}

// Merges into the committed maps; keys not named here keep their values. Texts and integers are
// apart, so one key can hold both.
void MemoryStore::persist(const std::map<std::string, std::string>& texts,
                          const std::map<std::string, std::int32_t>& ints) {
  for (const auto& [k, v] : texts) texts_[k] = v;
  for (const auto& [k, v] : ints) ints_[k] = v;
}

namespace {

void checkSameSchema(const TableSchema& kept, const TableSchema& asked) {
  if (!(kept == asked)) {
    throw std::logic_error("store: table " + asked.name + " asked for with other columns");
  }
}

}  // namespace

// The returned reference stays valid as further tables are added, since std::map does not move its
// elements.
RecordTable& MemoryStore::table(const TableSchema& schema) {
  auto it = tables_.find(schema.name);
  if (it == tables_.end()) it = tables_.emplace(schema.name, MemoryRecordTable(schema)).first;
  checkSameSchema(it->second.schema(), schema);
  return it->second;
}

// Copies the whole committed state, so the cost grows with what the store holds and not with what
// the work changes.
void MemoryStore::beginTransaction() {
  savedTexts_ = texts_;
  savedInts_ = ints_;
  savedRecords_.clear();
  for (auto& [name, table] : tables_) savedRecords_[name] = table.records();
}

// Swapping instead of copying needs no allocation, which keeps this within its noexcept promise.
void MemoryStore::abortTransaction() noexcept {
  texts_.swap(savedTexts_);
  ints_.swap(savedInts_);
  // A table made inside the transaction goes back to empty.
  for (auto& [name, table] : tables_) {
    auto saved = savedRecords_.find(name);
    if (saved != savedRecords_.end()) {
      table.records().swap(saved->second);
    } else {
      table.records().clear();
    }
  }
}

namespace {

namespace fs = std::filesystem;

// Runs on each open as well as on creation: the synchronous setting belongs to the connection and
// is not saved in the file. A kv row has a text and an integer column, so one key can carry both.
void prepareSchema(Database& db) {
#ifdef __EMSCRIPTEN__
  // A browser's file system has no shared memory for a write-ahead log: a rollback journal.
  db.exec("PRAGMA journal_mode=DELETE");
#else
  db.exec("PRAGMA journal_mode=WAL");
#endif
  db.exec("PRAGMA synchronous=FULL");
  db.exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, text TEXT, integer INTEGER)");
}

/// Makes a rename in `folder` durable.
void syncFolder(const fs::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder. A folder that
  // cannot be opened is skipped without an error.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// SQLite finds a journal by the database's name, so one left behind would be matched with the new
// file made at `from`. The main file moves last, and only its failure throws; errors on the side
// files are ignored.
void moveWithJournal(const std::string& from, const std::string& to) {
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ec;
    if (fs::exists(from + suffix, ec)) fs::rename(from + suffix, to + suffix, ec);
  }
  fs::rename(from, to);
}

void setAsideEmptyFile(const std::string& path) {
  std::string aside;
  for (int n = 1;; ++n) {
    // Takes the first free number: with .damaged-1 and .damaged-2 present it picks .damaged-3, so
    // earlier files are not overwritten.
    aside = path + ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(aside, ec)) break;
  }
  try {
    moveWithJournal(path, aside);
  } catch (const fs::filesystem_error& e) {
    throw DatabaseError("database: \"" + path + "\" is an empty file, not a store, and cannot be " +
                        "set aside: " + e.code().message());
  }
  syncFolder(fs::path(path).parent_path());
  logError("database: \"" + path + "\" was an empty file (0 bytes), not a store: kept it as \"" +
           aside + "\" and made a new store");
}

void createAtomically(const std::string& path) {
  const std::string building = path + ".new";
  // Clears what an interrupted build may have left, so the new one starts from nothing.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ec;
    fs::remove(building + suffix, ec);
  }
  {
    Database db(building);
    prepareSchema(db);
  }  // the last connection's close folds the journal into the file
  std::error_code ec;
  fs::rename(building, path, ec);
  if (ec) {
    throw DatabaseError("database: cannot create \"" + path + "\": " + ec.message());
  }
  syncFolder(fs::path(path).parent_path());
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path) {
  if (path != ":memory:") {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // A missing file sets `ec` and falls through to creation. An empty one is moved away first, so
    // the next test finds no file and builds one.
    if (!ec && size == 0) setAsideEmptyFile(path);
    if (!fs::exists(path, ec)) createAtomically(path);
  }
  db_ = std::make_unique<Database>(path);
  prepareSchema(*db_);
  selectText_ = std::make_unique<Statement>(db_->prepare("SELECT text FROM kv WHERE key = ?1"));
  selectInt_ = std::make_unique<Statement>(db_->prepare("SELECT integer FROM kv WHERE key = ?1"));
  // The conflict clause updates just the one column, so an integer stored under the same key
  // survives a text write, and the reverse.
  upsertText_ = std::make_unique<Statement>(
      db_->prepare("INSERT INTO kv(key, text) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET "
                   "text = excluded.text"));
  upsertInt_ = std::make_unique<Statement>(
      db_->prepare("INSERT INTO kv(key, integer) VALUES(?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET integer = excluded.integer"));
}

RecordTable& SqliteStore::table(const TableSchema& schema) {
  // Leaves a null slot if the constructor below throws, so the next call tries again.
  auto& table = tables_[schema.name];
  if (!table) table = std::make_unique<SqliteRecordTable>(*db_, schema);
  checkSameSchema(table->schema(), schema);
  return *table;
}

// Defined here because destroying the unique_ptr members needs the full Database and Statement
// types, which the header only declares.
SqliteStore::~SqliteStore() = default;

Database& SqliteStore::database() {
  forgetReads();
  return *db_;
}

void SqliteStore::forgetReads() noexcept {
  texts_.clear();
  ints_.clear();
  forgetDerived();
}

namespace {
// Resets a kept statement however its use ends, so it holds no read open on the file.
struct ResetAfter {
  Statement& statement;
  ~ResetAfter() { statement.reset(); }
};
}  // namespace

std::optional<std::string> SqliteStore::loadString(const std::string& key) {
  // A remembered std::nullopt also counts as found, so an absent key is queried once and not on
  // each read.
  if (auto it = texts_.find(key); it != texts_.end()) return it->second;
  std::optional<std::string> value;
  {
    ResetAfter done{*selectText_};
    selectText_->bind(1, key);
    // A row written only as an integer has NULL text and reads as absent.
    if (selectText_->step() && !selectText_->isNull(0)) value = selectText_->text(0);
  }
  texts_.emplace(key, value);
  return value;
}

std::optional<std::int32_t> SqliteStore::loadInt(const std::string& key) {
  if (auto it = ints_.find(key); it != ints_.end()) return it->second;
  std::optional<std::int32_t> value;
  {
    ResetAfter done{*selectInt_};
    selectInt_->bind(1, key);
    if (selectInt_->step() && !selectInt_->isNull(0)) {
      value = static_cast<std::int32_t>(selectInt_->integer(0));
    }
  }
  ints_.emplace(key, value);
  return value;
}

void SqliteStore::persist(const std::map<std::string, std::string>& texts,
                          const std::map<std::string, std::int32_t>& ints) {
  // One transaction: a crash keeps either all of these writes or none. Inside transaction()
  // the writes join the open one.
  const bool own = !inTransaction();
  // Takes the write lock at the start, so a busy file fails here and not halfway through the
  // writes.
  if (own) db_->exec("BEGIN IMMEDIATE");
  try {
    for (const auto& [k, v] : texts) {
      ResetAfter done{*upsertText_};
      upsertText_->bind(1, k).bind(2, v);
      upsertText_->run();
    }
    for (const auto& [k, v] : ints) {
      ResetAfter done{*upsertInt_};
      upsertInt_->bind(1, k).bind(2, static_cast<std::int64_t>(v));
      upsertInt_->run();
    }
    if (own) db_->exec("COMMIT");
  } catch (...) {
    // The first error is the one to report (a full disk, say); SQLite may already have ended
    // the transaction itself.
    if (own) db_->rollbackQuietly();
    // Inside transaction() the rollback is left to its handler, but the remembered values are
    // dropped in either case.
    forgetReads();
    throw;
  }
  // Written through: what this connection reads back from now on.
  for (const auto& [k, v] : texts) texts_[k] = v;
  // Inside an open transaction these are not yet durable; abortTransaction() forgets them if it is
  // undone.
  for (const auto& [k, v] : ints) ints_[k] = v;
}

void SqliteStore::copyFile(const std::string& from, const std::string& to) {
  Database source(from, Database::Access::ReadOnly);
  // The target's name is bound, never spliced into the statement.
  Statement copy = source.prepare("VACUUM INTO ?");
  copy.bind(1, to);
  copy.run();
}

// IMMEDIATE locks out other writers before the work reads anything. A plain BEGIN would wait for
// the first write, by which time the values read could be out of date.
void SqliteStore::beginTransaction() { db_->exec("BEGIN IMMEDIATE"); }

void SqliteStore::endTransaction() { db_->exec("COMMIT"); }

void SqliteStore::abortTransaction() noexcept {
  db_->rollbackQuietly();
  forgetReads();
  // The rollback may have taken back a table made inside it: each is checked again when next
  // used.
  for (auto& [name, table] : tables_) table->checkAgain();
}

}  // namespace engine
