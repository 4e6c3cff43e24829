// The persistent key-value store: strings and 32-bit integers under string keys.
//
// Writes are pending until commit(); commit makes all of them durable at once.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/record_table.h"

namespace engine {

class Database;
class Statement;

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  /// The string under `key`; an absent key (or one holding only an integer) reads as "".
  virtual std::string getString(const std::string& key) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  /// The integer under `key`, or `fallback` when none is stored.
  virtual std::int32_t getInt(const std::string& key, std::int32_t fallback) = 0;
  virtual void setInt(const std::string& key, std::int32_t value) = 0;
  /// True when a string has been written under `key` (pending writes included).
  virtual bool hasString(const std::string& key) = 0;
  /// Makes every pending write durable in one step.
  virtual void commit() = 0;
  /// Runs `work` as one step that no other writer of the same file can interleave with: what
  /// it reads stays current until what it commits is durable (a read-modify-write). Nested
  /// calls join the outer one. An exception from `work` undoes what it committed.
  virtual void transaction(const std::function<void()>& work) = 0;

  /// A value worked out from the text under `key` (the parsed profile, say), kept by the store
  /// until that key is written or a transaction is undone, so a reader need not work it out
  /// again; nullptr when none is kept. A store may keep nothing.
  virtual std::shared_ptr<const void> derived(const std::string& /*key*/) const { return nullptr; }
  /// Keeps `value` as worked out from the text now under `key`.
  virtual void keepDerived(const std::string& /*key*/,
                           const std::shared_ptr<const void>& /*value*/) {}
  /// The table `schema.name` kept beside the keys, made when first asked for (the same table
  /// on every later call; asking with other columns throws std::logic_error). A write inside
  /// transaction() joins it.
  virtual RecordTable& table(const TableSchema& schema) = 0;
};

/// Pending-write bookkeeping shared by both stores.
class BufferedStore : public KeyValueStore {
 public:
  std::string getString(const std::string& key) override;
  void setString(const std::string& key, const std::string& value) override;
  std::int32_t getInt(const std::string& key, std::int32_t fallback) override;
  void setInt(const std::string& key, std::int32_t value) override;
  bool hasString(const std::string& key) override;
  void commit() override;
  void transaction(const std::function<void()>& work) override;
  /// Writes not yet committed.
  size_t pendingCount() const { return pendingText_.size() + pendingInt_.size(); }
  std::shared_ptr<const void> derived(const std::string& key) const override;
  void keepDerived(const std::string& key, const std::shared_ptr<const void>& value) override;

 protected:
  virtual std::optional<std::string> loadString(const std::string& key) = 0;
  virtual std::optional<std::int32_t> loadInt(const std::string& key) = 0;
  virtual void persist(const std::map<std::string, std::string>& texts,
                       const std::map<std::string, std::int32_t>& ints) = 0;
  /// The outer transaction's bounds; the memory store needs none.
  virtual void beginTransaction() {}
  virtual void endTransaction() {}
  virtual void abortTransaction() noexcept {}
  /// True inside transaction(): persist joins it instead of opening its own.
  bool inTransaction() const { return transactionDepth_ > 0; }
  /// Drops every derived value (the stored values may have changed behind the store's back).
  void forgetDerived() { derived_.clear(); }

 private:
  int transactionDepth_ = 0;
  std::map<std::string, std::shared_ptr<const void>, std::less<>> derived_;
  std::map<std::string, std::string> pendingText_;
  std::map<std::string, std::int32_t> pendingInt_;
};

/// A store that lives in memory only (tests).
class MemoryStore : public BufferedStore {
 public:
  /// What survives a "crash": committed values only.
  const std::map<std::string, std::string>& committedTexts() const { return texts_; }
  RecordTable& table(const TableSchema& schema) override;

 protected:
  std::optional<std::string> loadString(const std::string& key) override;
  std::optional<std::int32_t> loadInt(const std::string& key) override;
  void persist(const std::map<std::string, std::string>& texts,
               const std::map<std::string, std::int32_t>& ints) override;
  void beginTransaction() override;
  void abortTransaction() noexcept override;

 private:
  std::map<std::string, std::string> texts_;
  std::map<std::string, std::int32_t> ints_;
  // The committed values when the transaction began, put back if it fails.
  std::map<std::string, std::string> savedTexts_;
  std::map<std::string, std::int32_t> savedInts_;
  std::map<std::string, MemoryRecordTable> tables_;
  std::map<std::string, std::vector<TableRecord>> savedRecords_;
};

/// The game's store: table kv(key TEXT PRIMARY KEY, text TEXT, integer INTEGER) in an SQLite
/// database with a WAL journal. A string write sets `text`, an integer write sets `integer`.
class SqliteStore : public BufferedStore {
 public:
  /// Opens or creates the database file; throws engine::DatabaseError on failure. A new file is
  /// built under a temporary name and moved into place, so a crash never leaves a half-made
  /// one. An existing file of zero bytes is not a store (SQLite would take it for a new one
  /// and the profile would start over unnoticed): it is set aside as `<path>.damaged-<n>`,
  /// logged as an error, and a new store is made.
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;
  /// Writes a copy of the store at `from` to the new file `to`, as one consistent read (a
  /// running game's store too); `from` is opened read-only and never written. Throws
  /// engine::DatabaseError naming the file.
  static void copyFile(const std::string& from, const std::string& to);
  /// The connection, for subsystems that keep their own tables in the same file. The store
  /// keeps what it has read in memory (no other process writes the folder: it is locked); it
  /// forgets it here, in case the caller is about to change the store's own table.
  Database& database();
  RecordTable& table(const TableSchema& schema) override;

 protected:
  std::optional<std::string> loadString(const std::string& key) override;
  std::optional<std::int32_t> loadInt(const std::string& key) override;
  void persist(const std::map<std::string, std::string>& texts,
               const std::map<std::string, std::int32_t>& ints) override;
  void beginTransaction() override;
  void endTransaction() override;
  void abortTransaction() noexcept override;

 private:
  /// Forgets what was read, after a failed write or an undone transaction.
  void forgetReads() noexcept;
  std::unique_ptr<Database> db_;
  // The file's values as this connection last read or wrote them (std::nullopt: none).
  std::map<std::string, std::optional<std::string>, std::less<>> texts_;
  std::map<std::string, std::optional<std::int32_t>, std::less<>> ints_;
  // Kept prepared for the connection's life; declared after db_ so they go first.
  std::unique_ptr<Statement> selectText_;
  std::unique_ptr<Statement> selectInt_;
  std::unique_ptr<Statement> upsertText_;
  std::unique_ptr<Statement> upsertInt_;
  std::map<std::string, std::unique_ptr<SqliteRecordTable>> tables_;
};

}  // namespace engine
