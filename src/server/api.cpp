/*
 * Serves the game's HTTP API: it takes in players and runs, and hands out run states, logs and
 * boards. A request first passes the limit per address, then a guarded route that turns database
 * failures into 503, then a handler that checks its input before it asks the database. CORS
 * headers and the log line come last, after the handler has set the answer. The start time, route
 * and player of a request live in thread-local variables, which the pre-routing step resets and
 * the logger reads.
 */
#include "server/api.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "server/boards.h"
#include "server/claim.h"
#include "server/database.h"
#include "server/json_guard.h"
#include "server/metrics.h"
#include "server/names.h"
#include "server/tables.h"
#include "server/tokens.h"

namespace server {

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

/// Set per request on the thread that serves it (one connection is served by one thread).
thread_local Clock::time_point requestStart;
// Holds string literals only, so the pointer stays valid until the logger reads it.
thread_local const char* requestRoute = "unmatched";
// 0 stands for a request without a known player; logRequest then leaves the player out of the
// line.
thread_local std::int64_t requestPlayer = 0;

void answer(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void error(httplib::Response& res, int status, const std::string& text) {
  answer(res, status, {{"error", text}});
}

// Writes two lower-case digits a byte, so 0xAB becomes "ab". The loop variable is unsigned because
// a negative char would shift to a negative index.
std::string hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
  }
  return out;
}

/// A decimal number in [low, high]; nullopt for anything else.
std::optional<long long> number(const std::string& text, long long low, long long high) {
  // Eighteen digits always fit a long long, so std::stoll below cannot throw. Signs and spaces are
  // refused as non-digits, and leading zeros count towards the length.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const long long value = std::stoll(text);
  if (value < low || value > high) return std::nullopt;
  return value;
}

// The fields are packed so that later dates are larger numbers: tm_year 127, tm_mon 0 and tm_mday
// 3 give 2027 * 10000 + 1 * 100 + 3 = 20270103.
int utcDate(std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  return (utc.tm_year + 1900) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday;
}

/// The body as JSON, refused before parsing when it nests too deep.
std::optional<Json> parseBody(const httplib::Request& req, httplib::Response& res) {
  if (jsonDepth(req.body, kMaxJsonDepth) > kMaxJsonDepth) {
    error(res, 400, "the body nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return std::nullopt;
  }
  // The last argument turns exceptions off: broken JSON comes back as a discarded value and is
  // answered with 400, where a throw would end as 500 in the exception handler.
  Json body = Json::parse(req.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    error(res, 400, "the body is not a JSON object");
    return std::nullopt;
  }
  return body;
}

class Api {
 public:
  Api(Database& database, Metrics& metrics, const ApiSettings& settings)
      : db_(database),
        metrics_(metrics),
        settings_(settings),
        perAddress_(settings.perAddress),
        registrations_(settings.registrations),
        submissions_(settings.submissions) {}

  void install(httplib::Server& http) {
    http.set_payload_max_length(kMaxBodyBytes);
    // Runs before any route is chosen. The reset matters because a thread serves many requests:
    // without it a request with no login would be logged under the player of the one before.
    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      requestStart = Clock::now();
      requestRoute = "unmatched";
      requestPlayer = 0;
      if (!perAddress_.allow(req.remote_addr)) {
        requestRoute = "limited";
        error(res, 429, "too many requests from this address; try again in a few seconds");
        return httplib::Server::HandlerResponse::Handled;
      }
      return httplib::Server::HandlerResponse::Unhandled;
    });
    http.set_post_routing_handler(
        [this](const httplib::Request& req, httplib::Response& res) { addCors(req, res); });
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
      // httplib calls this handler for the error statuses the routes set themselves too, so a body
      // that is already there must be kept.
      if (!res.body.empty()) return;
      if (res.status == 413)
        error(res, 413,
              "the request body is larger than " + std::to_string(kMaxBodyBytes) + " bytes");
      else if (res.status == 404)
        error(res, 404, "no such address");
      else
        error(res, res.status, "the request could not be served");
    });
    http.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, const std::exception_ptr&) {
          error(res, 500, "the server failed to answer");
        });
    http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
      logRequest(req, res);
    });

    // A browser asks this before a cross-origin request with an Authorization header. Only the
    // status is set here; addCors adds the headers afterwards.
    http.Options(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      requestRoute = "preflight";
      res.status = allowedOrigin(req) ? 204 : 403;
    });
    http.Post("/v1/players",
              guarded("/v1/players", [this](auto& req, auto& res) { registerPlayer(req, res); }));
    http.Post("/v1/runs", guarded("/v1/runs", [this](auto& req, auto& res) { submit(req, res); }));
    http.Get(R"(/v1/runs/(\d+))",
             guarded("/v1/runs/{id}", [this](auto& req, auto& res) { runState(req, res); }));
    http.Get(R"(/v1/runs/(\d+)/log)",
             guarded("/v1/runs/{id}/log", [this](auto& req, auto& res) { runLog(req, res); }));
    http.Get(R"(/v1/boards/([^/]+))",
             guarded("/v1/boards/{board}", [this](auto& req, auto& res) { board(req, res); }));
    http.Get("/healthz", guarded("/healthz", [this](auto& req, auto& res) { health(req, res); }));
    http.Get("/metrics", guarded("/metrics", [this](auto&, auto& res) {
               long long queue = -1;
               try {
                 queue = db_.with([](pqxx::connection& c) { return queueLength(c); });
               } catch (const DatabaseDown&) {
                 // Shown as -1: the scrape still gets the rest.
               }
               res.set_content(metrics_.text(queue), "text/plain; version=0.0.4");
             }));
  }

 private:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  /// Names the route for the log and metrics, and answers 503 when the database is down.
  Handler guarded(const char* route, Handler handler) {
    // The route is named before the handler runs, so a handler that throws is still counted under
    // it. The pattern is used, not the path: /v1/runs/7 and /v1/runs/8 share one metrics entry.
    return
        [route, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
          requestRoute = route;
          try {
            handler(req, res);
          } catch (const DatabaseDown&) {
            error(res, 503, "the database is unreachable; try again later");
          } catch (const pqxx::failure& e) {
            // The database's own message goes to the log alone; the client gets a fixed text.
            std::cerr << "velmora-server: database error on " << route << ": " << e.what() << "\n";
            error(res, 503, "the database failed to answer; try again later");
          }
        };
  }

  bool allowedOrigin(const httplib::Request& req) const {
    if (!req.has_header("Origin")) return false;
    const std::string origin = req.get_header_value("Origin");
    for (const std::string& allowed : settings_.allowedOrigins)
      if (origin == allowed) return true;
    return false;
  }

  void addCors(const httplib::Request& req, httplib::Response& res) const {
    // A request with no Origin, or one off the list, still gets its normal answer; it only lacks
    // the headers a browser needs to let a page read it.
    if (!allowedOrigin(req)) return;
    res.set_header("Access-Control-Allow-Origin", req.get_header_value("Origin"));
    // The header above repeats the caller's origin, so a cache must keep the answers for different
    // origins apart.
    res.set_header("Vary", "Origin");
    if (req.method == "OPTIONS") {
      res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
      res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
      res.set_header("Access-Control-Max-Age", "600");
    }
  }

  void logRequest(const httplib::Request& req, const httplib::Response& res) {
    const double seconds = std::chrono::duration<double>(Clock::now() - requestStart).count();
    metrics_.request(requestRoute, res.status, seconds);
    // One line a request: never a header or a body (the token travels in one).
    char when[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
    // Time is logged in whole microseconds: half a second reads 500000us. The line is put together
    // first and written in one go, since several threads may log at once.
    std::string line = std::string(when) + " " + req.remote_addr + " " + req.method + " " +
                       req.path + " " + std::to_string(res.status) + " " +
                       std::to_string(static_cast<long>(seconds * 1e6)) + "us";
    if (requestPlayer) line += " player=" + std::to_string(requestPlayer);
    line += "\n";
    std::cerr << line << std::flush;
  }

  /// The player the request's token names, or nullopt after answering 401.
  std::optional<std::int64_t> authenticate(const httplib::Request& req, httplib::Response& res) {
    const auto credentials = parseBearer(req.get_header_value("Authorization"));
    if (!credentials) {
      error(res, 401, "send \"Authorization: Bearer <player>.<token>\"");
      return std::nullopt;
    }
    // Only a hash of the token is stored, so the given token is hashed too and the two hex texts
    // are compared.
    const auto stored =
        db_.with([&](pqxx::connection& c) { return tokenHashOf(c, credentials->player); });
    // A player that does not exist costs the same comparison as a wrong token.
    const std::string given = hex(sha256(credentials->token));
    const std::string expected = stored ? *stored : std::string(given.size(), '0');
    // The comparison stands first so that it also runs for an unknown player; the second test then
    // refuses that player whatever the comparison gave.
    if (!sameSecret(given, expected) || !stored) {
      error(res, 401, "the token is not this player's");
      return std::nullopt;
    }
    // Set only once the token has matched, so the log never names a player who was merely claimed.
    requestPlayer = credentials->player;
    return credentials->player;
  }

  void registerPlayer(const httplib::Request& req, httplib::Response& res) {
    // This limit comes on top of the general one per address, and is asked before the body is
    // parsed, so requests with a bad name pass through it as well.
    if (!registrations_.allow(req.remote_addr)) {
      error(res, 429, "too many new players from this address; try again later");
      return;
    }
    const auto body = parseBody(req, res);
    if (!body) return;
    const auto name = body->find("name");
    if (name == body->end() || !name->is_string()) {
      error(res, 400, "\"name\" must be a string");
      return;
    }
    std::string why;
    const auto clean = cleanName(name->get<std::string>(), &why);
    if (!clean) {
      error(res, 400, why);
      return;
    }
    // The database receives only the hash, so the answer below is the one place where the token is
    // given out. The client later sends it as "<player>.<token>".
    const std::string token = newToken();
    const std::string hash = hex(sha256(token));
    const std::int64_t id =
        db_.with([&](pqxx::connection& c) { return createPlayer(c, *clean, hash); });
    requestPlayer = id;
    answer(res, 201, {{"player", id}, {"name", *clean}, {"token", token}});
  }

  void submit(const httplib::Request& req, httplib::Response& res) {
    // Has to come first: the submission limit is kept per player, not per address, and needs the
    // proven id as its key.
    const auto player = authenticate(req, res);
    if (!player) return;
    if (!submissions_.allow(std::to_string(*player))) {
      error(res, 429, "too many runs sent by this player; try again in a minute");
      return;
    }
    const auto body = parseBody(req, res);
    if (!body) return;
    const auto log = body->find("log");
    if (log == body->end() || !log->is_string()) {
      error(res, 400, "\"log\" must be the run's action log as a string");
      return;
    }
    // A reference into the parsed body, not a copy; it is valid as long as `body` lives, which is
    // to the end of this method.
    const std::string& text = log->get_ref<const std::string&>();
    // The body limit does not cover this: a body of 1.5 MiB with few escaped characters can hold a
    // log well over 1 MiB.
    if (text.size() > kMaxLogBytes) {
      error(res, 413, "the log is larger than 1 MiB");
      return;
    }
    // A text column ends at a NUL: such a log would be stored as another.
    if (text.find('\0') != std::string::npos) {
      error(res, 400, "the log holds a NUL character");
      return;
    }
    const auto claimValue = body->find("claim");
    if (claimValue == body->end()) {
      error(res, 400, "\"claim\" is missing");
      return;
    }
    std::string why;
    const auto claim = parseClaim(*claimValue, &why);
    if (!claim) {
      error(res, 400, why);
      return;
    }
    // A day later than anyone's today cannot have been played yet.
    if (claim->daily && *claim->daily > utcDate(std::time(nullptr) + 24 * 3600)) {
      // One day of slack lets in players whose clocks are ahead of UTC: while it is 20270103 in
      // UTC, a claim for 20270104 passes and one for 20270105 is refused.
      error(res, 400, "the daily run's date is in the future");
      return;
    }
    const std::string hash = hex(sha256(text));
    const Submitted done =
        db_.with([&](pqxx::connection& c) { return submitRun(c, *player, text, hash, *claim); });
    // A log that is already known gets 200 with its run and state, not an error, so a client that
    // missed the first answer can send the same log again.
    switch (done.kind) {
      case Submitted::Kind::Created:
        answer(res, 202, {{"run", done.run}, {"state", done.state}});
        break;
      case Submitted::Kind::Existing:
        answer(res, 200, {{"run", done.run}, {"state", done.state}});
        break;
      case Submitted::Kind::OtherPlayer:
        error(res, 409, "this log was sent by another player");
        break;
      // Reads the claim's date without a test, so submitRun may return this kind only for a claim
      // that has one.
      case Submitted::Kind::DailyTaken:
        error(res, 409,
              "a daily run of " + std::to_string(*claim->daily) +
                  " was already sent by this player: the first one counts");
        break;
    }
  }

  static std::optional<std::int64_t> idFrom(const httplib::Request& req) {
    // The route lets through digits of any length; 0 and numbers of more than 18 digits end here
    // as nullopt, which the callers answer with 404.
    const auto id = number(req.matches[1].str(), 1, std::numeric_limits<std::int64_t>::max());
    if (!id) return std::nullopt;
    return static_cast<std::int64_t>(*id);
  }

  void runState(const httplib::Request& req, httplib::Response& res) {
    const auto player = authenticate(req, res);
    if (!player) return;
    const auto id = idFrom(req);
    const auto view =
        id ? db_.with([&](pqxx::connection& c) { return runOf(c, *id, *player); }) : std::nullopt;
    // An unusable number and a run that runOf does not give for this player get the same answer,
    // so the caller cannot tell whether the number exists.
    if (!view) {
      error(res, 404, "you have no run of that number");
      return;
    }
    // Stays null in the answer until the run has a replay result, so clients always find the key.
    Json replayed = nullptr;
    if (view->replayed)
      replayed = {{"result", view->replayed->result},
                  {"stage", view->replayed->stage},
                  {"score", view->replayed->score}};
    answer(res, 200,
           {{"run", view->id},
            {"state", view->state},
            {"reason", view->reason ? Json(*view->reason) : Json(nullptr)},
            {"claim", toJson(view->claim)},
            {"replayed", replayed}});
  }

  // Asks for no token: anyone may read the log of a run that verifiedLog returns.
  void runLog(const httplib::Request& req, httplib::Response& res) {
    const auto id = idFrom(req);
    const auto log =
        id ? db_.with([&](pqxx::connection& c) { return verifiedLog(c, *id); }) : std::nullopt;
    if (!log) {
      error(res, 404, "no verified run has that number");
      return;
    }
    res.set_content(*log, "text/plain; charset=utf-8");
  }

  void board(const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1].str();
    // Checked before any query, so the database is only asked for names on the fixed list or for
    // real dates.
    if (!knownBoard(name)) {
      error(res, 404, "no board is called \"" + name + "\"");
      return;
    }
    std::vector<BoardRow> rows;
    // "around" wins when both parameters are sent, and "top" is then ignored. A missing count
    // falls back to 11 rows here and 50 below, but a bad one, such as n=0, is refused and not
    // clamped.
    if (req.has_param("around")) {
      const auto player =
          number(req.get_param_value("around"), 1, std::numeric_limits<std::int64_t>::max());
      const auto n = req.has_param("n") ? number(req.get_param_value("n"), 1, 100)
                                        : std::optional<long long>(11);
      if (!player || !n) {
        error(res, 400, "around must be a player's number and n a count from 1 to 100");
        return;
      }
      rows = db_.with([&](pqxx::connection& c) {
        return boardAround(c, name, static_cast<std::int64_t>(*player), static_cast<int>(*n));
      });
    } else {
      const auto top = req.has_param("top") ? number(req.get_param_value("top"), 1, 100)
                                            : std::optional<long long>(50);
      if (!top) {
        error(res, 400, "top must be a count from 1 to 100");
        return;
      }
      rows =
          db_.with([&](pqxx::connection& c) { return boardTop(c, name, static_cast<int>(*top)); });
    }
    // Made an array from the start, so a board without rows is sent as [] and not as null.
    Json out = Json::array();
    for (const BoardRow& row : rows)
      out.push_back({{"rank", row.rank},
                     {"player", row.player},
                     {"name", row.name},
                     {"score", row.score},
                     {"stage", row.stage},
                     {"run", row.run},
                     {"verified", true}});
    answer(res, 200, {{"board", name}, {"rows", out}});
  }

  void health(const httplib::Request&, httplib::Response& res) {
    // Catches the failure before guarded would, so that a health check keeps the same two keys
    // when the database is down. Other database errors still go to guarded.
    try {
      const auto queue = db_.with([](pqxx::connection& c) { return queueLength(c); });
      answer(res, 200, {{"database", true}, {"queue", queue}});
    } catch (const DatabaseDown&) {
      answer(res, 503, {{"database", false}, {"queue", nullptr}});
    }
  }

  Database& db_;
  Metrics& metrics_;
  ApiSettings settings_;
  RateLimiter perAddress_;
  RateLimiter registrations_;
  RateLimiter submissions_;
};

}  // namespace

std::shared_ptr<void> installApi(httplib::Server& http, Database& database, Metrics& metrics,
                                 const ApiSettings& settings) {
  // The handlers on `http` hold a plain pointer to this object, which is why the caller has to
  // keep it. The shared_ptr<void> hides the type yet still destroys it as an Api.
  auto api = std::make_shared<Api>(database, metrics, settings);
  api->install(http);
  return api;
}

}  // namespace server
