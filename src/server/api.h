// The HTTP API (/v1): players, runs, boards, health and metrics.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "server/rate_limit.h"

namespace httplib {
class Server;
}

namespace server {

class Database;
class Metrics;

struct ApiSettings {
  /// Origins whose pages may call the API from a browser (the game's web build).
  std::vector<std::string> allowedOrigins;
  /// Every request from one address; registrations from one address; submissions of one
  /// player.
  RateLimit perAddress{50, 200};
  RateLimit registrations{0.2, 20};
  RateLimit submissions{1, 30};
};

/// Largest request body, and largest log inside it (a log's JSON string is longer than the log).
inline constexpr std::size_t kMaxBodyBytes = std::size_t{3} << 19;  // 1.5 MiB
inline constexpr std::size_t kMaxLogBytes = std::size_t{1} << 20;
/// Deepest nesting a body may have: the API's own bodies are two levels deep.
inline constexpr int kMaxJsonDepth = 8;

/// Puts the routes, the CORS answers, the error bodies and the request log on `http`. The
/// handlers' state is returned: keep it, and `database` and `metrics`, while `http` serves.
std::shared_ptr<void> installApi(httplib::Server& http, Database& database, Metrics& metrics,
                                 const ApiSettings& settings);

}  // namespace server
