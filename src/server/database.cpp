/*
 * Lends out pooled connections through Lease, which takes an idle one or reserves a place and
 * connects outside the lock, and whose destructor returns or discards it.
 */
#include "server/database.h"

namespace server {

Database::Database(std::string url, int size) : url_(std::move(url)), size_(std::max(1, size)) {}

Database::Lease::Lease(Database& db) : database(db) {
  std::unique_lock lock(db.mutex_);
  db.returned_.wait(lock, [&] { return !db.idle_.empty() || db.open_ < db.size_; });
  if (!db.idle_.empty()) {
    connection = std::move(db.idle_.back());
    db.idle_.pop_back();
    if (connection->is_open()) return;
    connection.reset();
  } else {
    ++db.open_;
  }
  lock.unlock();
  try {
    connection = std::make_unique<pqxx::connection>(db.url_);
  } catch (const std::exception& e) {
    {
      std::lock_guard relock(db.mutex_);
      // A constructor that throws never runs ~Lease, so the reserved place is given back here;
      // otherwise the pool would lose it for good.
      --db.open_;
    }
    db.returned_.notify_one();
    throw DatabaseDown(std::string("cannot connect to the database: ") + e.what());
  }
}

Database::Lease::~Lease() {
  {
    std::lock_guard lock(database.mutex_);
    if (broken || !connection || !connection->is_open()) {
      --database.open_;
    } else {
      database.idle_.push_back(std::move(connection));
    }
  }
  database.returned_.notify_one();
}

}  // namespace server
