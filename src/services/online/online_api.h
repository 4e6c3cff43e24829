// The server's API (version 1) as the client speaks it: the bodies it sends and what it reads
// from the answers. Plain functions over text, so they are tested without a network.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/history_table.h"

namespace services::online {

/// What a finished run claims; the server replays the log and compares.
struct RunClaim {
  std::string mode;    ///< "normal", "hard", "normal_no_ruby" or "hard_no_ruby"
  int dailyDate = 0;   ///< yyyymmdd of the daily run; 0 for any other run
  std::string result;  ///< "clear", "lost" or "given_up"
  int stage = 0;
  int score = 0;
};

/// The claim of a history row; `dailyDate` is the day of the daily attempt when the row is one.
RunClaim claimOf(const HistoryRow& row, int dailyDate);

/// POST /v1/players.
std::string registerBody(const std::string& name);
/// POST /v1/runs.
std::string runBody(const std::string& log, const RunClaim& claim);

struct Registration {
  std::int64_t player = 0;
  std::string name;
  std::string token;
};
/// The answer to a registration; nullopt unless it holds a player id and a 64-hex-digit token.
std::optional<Registration> parseRegistration(const std::string& body);
/// The server's id of a submitted run (its answer to POST /v1/runs); nullopt when absent.
std::optional<std::int64_t> parseSubmittedRun(const std::string& body);
/// The server's word on a run (its answer to GET /v1/runs/<id>).
struct RunVerdict {
  std::string state;   ///< "pending", "verified" or "rejected"
  std::string reason;  ///< why it was rejected, in the server's words
};
/// nullopt unless the body holds one of the three states.
std::optional<RunVerdict> parseRunVerdict(const std::string& body);
/// GET path of a run's state.
std::string runPath(std::int64_t run);
/// The "error" words of a refusal; empty when there are none.
std::string errorOf(const std::string& body);

struct BoardRow {
  int rank = 0;
  std::int64_t player = 0;
  std::string name;
  std::int64_t score = 0;
  int stage = 0;
  std::int64_t run = 0;
  bool verified = false;
};
/// The rows of a board's answer; nullopt when the text is not one.
std::optional<std::vector<BoardRow>> parseBoard(const std::string& body);

/// The ids the server knows boards by: the nine of the build and the daily board of a date.
std::string dailyBoardId(int yyyymmdd);
/// GET paths of a board's top `count` and of the `count` rows around `player`.
std::string topPath(const std::string& board, int count);
std::string aroundPath(const std::string& board, std::int64_t player, int count);

/// The Authorization value's credential part ("<player>.<token>").
std::string bearerOf(std::int64_t player, const std::string& token);
/// True for 64 lower-case hex digits.
bool isToken(const std::string& text);

}  // namespace services::online
