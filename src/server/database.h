// A pool of PostgreSQL connections that reconnects after the server restarts.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <pqxx/pqxx>

namespace server {

/// The database could not be reached (the request is answered 503 and may be sent again).
class DatabaseDown : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Database {
 public:
  /// At most `size` connections to `url` ("postgresql://…"), opened when first needed.
  Database(std::string url, int size);

  /// Runs `work` on a connection of the pool. A connection found broken is dropped and `work`
  /// runs once more on a new one, so `work` must be safe to repeat (every caller's is: a
  /// transaction that did not commit left nothing, and submissions count a log once). Throws
  /// DatabaseDown when no connection can be had.
  template <class F>
  auto with(F&& work) -> decltype(work(std::declval<pqxx::connection&>())) {
    for (int attempt = 0;; ++attempt) {
      Lease lease(*this);
      try {
        return work(*lease.connection);
      } catch (const pqxx::failure& e) {
        // A restarted server ends its sessions with an error of its own, not always as a
        // broken connection: what counts is whether the connection is still there.
        if (lease.connection->is_open() && !dynamic_cast<const pqxx::broken_connection*>(&e)) throw;
        lease.broken = true;
        if (attempt >= 1) throw DatabaseDown(e.what());
      }
    }
  }
  const std::string& url() const { return url_; }

 private:
  struct Lease {
    explicit Lease(Database& database);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Database& database;
    std::unique_ptr<pqxx::connection> connection;
    bool broken = false;
  };
  std::string url_;
  int size_;
  int open_ = 0;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<pqxx::connection>> idle_;
};

}  // namespace server
