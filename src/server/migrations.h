// The schema as numbered migrations, each applied once in a transaction of its own and recorded.
#pragma once

#include <pqxx/connection>

#include <stdexcept>
#include <string>
#include <vector>

namespace server {

struct Migration {
  int version = 0;
  std::string name;
  std::string sql;
};

/// server/migrations/*.sql, in version order (generated at build time).
const std::vector<Migration>& builtInMigrations();

/// The database's schema cannot be used by this server (newer than it knows, or damaged).
class SchemaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Brings the database forward to the last of `migrations`; returns how many were applied.
/// Several servers starting at once take turns (an advisory lock). Throws SchemaError when the
/// database records a version this server does not know.
int migrate(pqxx::connection& connection, const std::vector<Migration>& migrations);

}  // namespace server
