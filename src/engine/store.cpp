#include "engine/store.h"

#include <stdexcept>

#include "engine/database.h"

namespace engine {

std::string BufferedStore::getString(const std::string& key) {
  if (auto it = pendingText_.find(key); it != pendingText_.end()) return it->second;
  return loadString(key).value_or("");
}

void BufferedStore::setString(const std::string& key, const std::string& value) {
  pendingText_[key] = value;
}

std::int32_t BufferedStore::getInt(const std::string& key, std::int32_t fallback) {
  if (auto it = pendingInt_.find(key); it != pendingInt_.end()) return it->second;
  return loadInt(key).value_or(fallback);
}

void BufferedStore::setInt(const std::string& key, std::int32_t value) { pendingInt_[key] = value; }

bool BufferedStore::hasString(const std::string& key) {
  return pendingText_.count(key) > 0 || loadString(key).has_value();
}

void BufferedStore::commit() {
  if (pendingText_.empty() && pendingInt_.empty()) return;
  persist(pendingText_, pendingInt_);
  pendingText_.clear();
  pendingInt_.clear();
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

void MemoryStore::persist(const std::map<std::string, std::string>& texts,
                          const std::map<std::string, std::int32_t>& ints) {
  for (const auto& [k, v] : texts) texts_[k] = v;
  for (const auto& [k, v] : ints) ints_[k] = v;
}

SqliteStore::SqliteStore(const std::string& path) : db_(std::make_unique<Database>(path)) {
  db_->exec("PRAGMA journal_mode=WAL");
  db_->exec("PRAGMA synchronous=FULL");
  db_->exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, text TEXT, integer INTEGER)");
}

SqliteStore::~SqliteStore() = default;

std::optional<std::string> SqliteStore::loadString(const std::string& key) {
  auto st = db_->prepare("SELECT text FROM kv WHERE key = ?1");
  st.bind(1, key);
  if (!st.step() || st.isNull(0)) return std::nullopt;
  return st.text(0);
}

std::optional<std::int32_t> SqliteStore::loadInt(const std::string& key) {
  auto st = db_->prepare("SELECT integer FROM kv WHERE key = ?1");
  st.bind(1, key);
  if (!st.step() || st.isNull(0)) return std::nullopt;
  return static_cast<std::int32_t>(st.integer(0));
}

void SqliteStore::persist(const std::map<std::string, std::string>& texts,
                          const std::map<std::string, std::int32_t>& ints) {
  // One transaction: a crash keeps either all of these writes or none.
  db_->exec("BEGIN IMMEDIATE");
  try {
    auto text = db_->prepare(
        "INSERT INTO kv(key, text) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET text = "
        "excluded.text");
    for (const auto& [k, v] : texts) {
      text.bind(1, k).bind(2, v);
      text.run();
    }
    auto integer = db_->prepare(
        "INSERT INTO kv(key, integer) VALUES(?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET integer = excluded.integer");
    for (const auto& [k, v] : ints) {
      integer.bind(1, k).bind(2, static_cast<std::int64_t>(v));
      integer.run();
    }
    db_->exec("COMMIT");
  } catch (...) {
    db_->exec("ROLLBACK");
    throw;
  }
}

}  // namespace engine
