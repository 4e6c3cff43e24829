/*
 * Translates between the game's values and the text of the server's API, keeping no state between
 * calls. Outgoing, claimOf() turns a history row into a claim that runBody() wraps with the log,
 * and the path functions build the URLs. Incoming, each JSON answer passes through parsed() first,
 * and its reader then checks the members it needs. Bad input comes back as nullopt or an empty
 * string, so a caller can treat it like a failed request.
 */
#include "services/online/online_api.h"

#include <nlohmann/json.hpp>

#include "core/history_table.h"
#include "services/leaderboard_ids.h"

namespace services::online {

namespace {

using Json = nlohmann::ordered_json;

std::optional<Json> parsed(const std::string& body) {
  // The false turns parse errors into a discarded value instead of an exception. Requiring an
  // object lets the callers use find() without checking the type again.
  Json json = Json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

const char* modeName(int mode) {
  switch (mode) {
    case 1:
      return "hard";
    case 2:
      return "normal_no_ruby";
    case 3:
      return "hard_no_ruby";
    // Mode 0 and every number not listed above count as "normal".
    default:
      return "normal";
  }
}

const char* resultName(int result) {
  // The history's results: 0 cleared, 1 lost, 2 given up.
  switch (result) {
    case 0:
      return "clear";
    case 2:
      return "given_up";
    default:
      return "lost";
  }
}

// Letters, digits and the few marks a board id has; anything else would change the path.
bool isPlainId(const std::string& id) {
  if (id.empty()) return false;
  for (char c : id) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.';
    if (!plain) return false;
  }
  return true;
}

std::string escapedId(const std::string& id) {
  if (isPlainId(id)) return id;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The byte is read as unsigned so that the shift gives an index from 0 to 15 even above 127. A
  // slash, 0x2F, becomes "%2F": 2 from the high half, 15 (F) from the low.
  for (unsigned char c : id) {
    if (isPlainId(std::string(1, static_cast<char>(c)))) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

RunClaim claimOf(const HistoryRow& row, int dailyDate) {
  RunClaim claim;
  // A ladder run's band travels in its mode key, which the server's boards already read.
  const std::string ladder = row.mode == 1 ? ladderModeKey(row.level) : std::string();
  // Only mode 1 rows are asked for a ladder key; an empty key means the plain mode name is sent.
  claim.mode = ladder.empty() ? modeName(row.mode) : ladder;
  claim.dailyDate = row.daily ? dailyDate : 0;
  claim.result = resultName(row.result);
  claim.stage = row.stage;
  claim.score = row.score;
  return claim;
}

std::string registerBody(const std::string& name) { return Json{{"name", name}}.dump(); }

std::string runBody(const std::string& log, const RunClaim& claim) {
  Json c{{"mode", claim.mode}};
  // The day goes out as a JSON string, and null marks a run that is not a daily one, matching the
  // 0 that claimOf() sets.
  c["daily"] = claim.dailyDate > 0 ? Json(std::to_string(claim.dailyDate)) : Json(nullptr);
  c["result"] = claim.result;
  c["stage"] = claim.stage;
  c["score"] = claim.score;
  // A log is our own text, but a damaged one must not stop the run being sent: replace what
  // is not UTF-8 rather than throw.
  return Json{{"log", log}, {"claim", c}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Registration> parseRegistration(const std::string& body) {
  auto json = parsed(body);
  if (!json) return std::nullopt;
  const auto player = json->find("player");
  const auto token = json->find("token");
  // Each end() test comes before its iterator is dereferenced. Both members are required, and a
  // player id written as a string or a fraction is refused; the name may be missing and then stays
  // empty.
  if (player == json->end() || !player->is_number_integer() || token == json->end() ||
      !token->is_string())
    return std::nullopt;
  Registration r;
  r.player = player->get<std::int64_t>();
  r.token = token->get<std::string>();
  if (const auto name = json->find("name"); name != json->end() && name->is_string())
    r.name = name->get<std::string>();
  if (r.player <= 0 || !isToken(r.token)) return std::nullopt;
  return r;
}

std::optional<std::int64_t> parseSubmittedRun(const std::string& body) {
  auto json = parsed(body);
  if (!json) return std::nullopt;
  const auto run = json->find("run");
  if (run == json->end() || !run->is_number_integer()) return std::nullopt;
  return run->get<std::int64_t>();
}

std::optional<RunVerdict> parseRunVerdict(const std::string& body) {
  auto json = parsed(body);
  if (!json) return std::nullopt;
  const auto state = json->find("state");
  if (state == json->end() || !state->is_string()) return std::nullopt;
  RunVerdict verdict{state->get<std::string>(), ""};
  // A state outside these three gives nullopt, so the client leaves its stored state as it was
  // instead of saving a word it cannot map.
  if (verdict.state != "pending" && verdict.state != "verified" && verdict.state != "rejected")
    return std::nullopt;
  const auto reason = json->find("reason");
  if (reason != json->end() && reason->is_string()) verdict.reason = reason->get<std::string>();
  return verdict;
}

std::string runPath(std::int64_t run) { return "/v1/runs/" + std::to_string(run); }

// Works on a body that is not JSON too, such as an HTML error page: the result is then empty.
std::string errorOf(const std::string& body) {
  auto json = parsed(body);
  if (!json) return {};
  const auto error = json->find("error");
  return error != json->end() && error->is_string() ? error->get<std::string>() : std::string();
}

std::optional<std::vector<BoardRow>> parseBoard(const std::string& body) {
  auto json = parsed(body);
  if (!json) return std::nullopt;
  const auto rows = json->find("rows");
  if (rows == json->end() || !rows->is_array()) return std::nullopt;
  std::vector<BoardRow> out;
  // value() throws on a member of the wrong type: such an answer is not a board.
  try {
    // A missing member takes its default, but one of the wrong type, such as a rank sent as text,
    // throws and rejects the whole board. An empty array is still a valid board with no rows,
    // distinct from nullopt.
    for (const Json& r : *rows) {
      if (!r.is_object()) return std::nullopt;
      BoardRow row;
      row.rank = r.value("rank", 0);
      row.player = r.value("player", std::int64_t{0});
      row.name = r.value("name", std::string());
      row.score = r.value("score", std::int64_t{0});
      row.stage = r.value("stage", 0);
      row.run = r.value("run", std::int64_t{0});
      row.verified = r.value("verified", false);
      out.push_back(std::move(row));
    }
  } catch (const Json::exception&) {
    return std::nullopt;
  }
  return out;
}

std::string dailyBoardId(int yyyymmdd) { return "daily-" + std::to_string(yyyymmdd); }

std::string topPath(const std::string& board, int count) {
  return "/v1/boards/" + escapedId(board) + "?top=" + std::to_string(count);
}

// Player 42 with a count of 5 gives "?around=42&n=5" after the board's id.
std::string aroundPath(const std::string& board, std::int64_t player, int count) {
  return "/v1/boards/" + escapedId(board) + "?around=" + std::to_string(player) +
         "&n=" + std::to_string(count);
}

std::string bearerOf(std::int64_t player, const std::string& token) {
  return std::to_string(player) + "." + token;
}

// The client also checks its stored token with this before sending runs: an empty or damaged one
// fails, which leads to a new registration. Upper-case hex digits fail as well.
bool isToken(const std::string& text) {
  if (text.size() != 64) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace services::online
