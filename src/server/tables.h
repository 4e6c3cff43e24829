// The statements of the server, each with its values passed as parameters (never spliced into
// the SQL text).
#pragma once

#include <pqxx/connection>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/claim.h"

namespace server {

std::int64_t createPlayer(pqxx::connection& c, const std::string& name,
                          const std::string& tokenHash);
/// The stored token hash of player `id`; nullopt when there is no such player.
std::optional<std::string> tokenHashOf(pqxx::connection& c, std::int64_t id);

struct Submitted {
  enum class Kind {
    Created,      ///< a new run, queued
    Existing,     ///< this player sent these bytes before: that run
    OtherPlayer,  ///< another player sent these bytes
    DailyTaken,   ///< the player's daily run of that date was already submitted
  };
  Kind kind = Kind::Created;
  std::int64_t run = 0;
  std::string state;
};
Submitted submitRun(pqxx::connection& c, std::int64_t player, const std::string& log,
                    const std::string& logHash, const Claim& claim);

struct RunView {
  std::int64_t id = 0;
  std::string state;
  std::optional<std::string> reason;
  Claim claim;
  std::optional<Replayed> replayed;  ///< result, stage and score only
};
/// Player `player`'s run `id`; nullopt for another player's or none.
std::optional<RunView> runOf(pqxx::connection& c, std::int64_t id, std::int64_t player);
/// The log of run `id` when it was verified.
std::optional<std::string> verifiedLog(pqxx::connection& c, std::int64_t id);

struct BoardRow {
  int rank = 0;
  std::int64_t player = 0;
  std::string name;
  int score = 0;
  int stage = 0;
  std::int64_t run = 0;
};
std::vector<BoardRow> boardTop(pqxx::connection& c, const std::string& board, int count);
/// `count` rows with `player` in the middle (fewer at the board's ends); none when the player
/// is not on the board.
std::vector<BoardRow> boardAround(pqxx::connection& c, const std::string& board,
                                  std::int64_t player, int count);

std::int64_t queueLength(pqxx::connection& c);

struct Job {
  std::int64_t run = 0;
  int attempts = 0;  ///< this one included
  std::string log;
  Claim claim;
};
/// Leases the oldest job no live lease holds, for `leaseSeconds`; nullopt when none is free.
std::optional<Job> takeJob(pqxx::connection& c, const std::string& worker, double leaseSeconds);

struct Verdict {
  bool verified = false;
  std::string reason;
  std::optional<Replayed> replayed;
  double replaySeconds = 0;
};
/// Writes the verdict of a pending run, puts a verified run on its boards and ends the job, in
/// one transaction. False when the run was decided already (a worker whose lease ran out
/// finished after another took the job): nothing is written twice.
bool finishJob(pqxx::connection& c, std::int64_t run, const Verdict& verdict);

}  // namespace server
