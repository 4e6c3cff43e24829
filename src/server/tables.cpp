/*
 * Holds the SQL behind players, submitted runs, the verification queue and the boards. A new run
 * is stored as pending together with a queue row; a worker leases that row for a time, and the
 * verdict later settles the run, removes the row and, when verified, updates the boards. Writes
 * happen in a transaction that rolls back unless it is committed, so a run's state and its queue
 * row change together.
 */
#include "server/tables.h"

#include <pqxx/pqxx>

#include "server/boards.h"

namespace server {

namespace {

std::string dailyText(const std::optional<int>& daily) {
  return daily ? std::to_string(*daily) : std::string();
}

// Reads five columns in a row from `first`: mode, daily, result, stage, score. runOf passes 2 and
// takeJob 1, so their column lists must keep this order.
Claim claimFrom(const pqxx::row& row, int first) {
  Claim claim;
  claim.mode = row[first].as<std::string>();
  if (!row[first + 1].is_null()) claim.daily = row[first + 1].as<int>();
  claim.result = row[first + 2].as<std::string>();
  claim.stage = row[first + 3].as<int>();
  claim.score = row[first + 4].as<int>();
  return claim;
}

// Ranks come from position alone, so ties never share one: from 9 the rows get 9, 10, 11.
std::vector<BoardRow> boardRows(const pqxx::result& r, int firstRank) {
  std::vector<BoardRow> rows;
  for (const auto& row : r) {
    BoardRow b;
    b.rank = firstRank + static_cast<int>(rows.size());
    b.player = row[0].as<std::int64_t>();
    b.name = row[1].as<std::string>();
    b.score = row[2].as<int>();
    b.stage = row[3].as<int>();
    b.run = row[4].as<std::int64_t>();
    rows.push_back(std::move(b));
  }
  return rows;
}

// Callers append LIMIT or OFFSET, hence the trailing space. On equal keys the lower run id stands
// ahead, and boardAround's count must follow this same order.
constexpr const char* kBoardColumns =
    "SELECT b.player_id, p.name, b.score, b.stage, b.run_id FROM board_entries b "
    "JOIN players p ON p.id = b.player_id WHERE b.board = $1 "
    "ORDER BY b.rank_key DESC, b.tie_key DESC, b.run_id ";

// Keeps one row per player and board, replaced only by a better one. The pair is compared key by
// key: (500, 3) beats (500, 2), while an equal pair leaves the earlier entry in place.
void putOnBoard(pqxx::work& w, const std::string& board, std::int64_t player, std::int64_t run,
                long long rankKey, long long tieKey, int score, int stage) {
  w.exec_params(
      "INSERT INTO board_entries (board, player_id, run_id, rank_key, tie_key, score, stage) "
      "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (board, player_id) DO UPDATE SET "
      "run_id = EXCLUDED.run_id, rank_key = EXCLUDED.rank_key, tie_key = EXCLUDED.tie_key, "
      "score = EXCLUDED.score, stage = EXCLUDED.stage "
      "WHERE (EXCLUDED.rank_key, EXCLUDED.tie_key) > (board_entries.rank_key, "
      "board_entries.tie_key)",
      board, player, run, rankKey, tieKey, score, stage);
}

}  // namespace

std::int64_t createPlayer(pqxx::connection& c, const std::string& name,
                          const std::string& tokenHash) {
  pqxx::work w(c);
  const pqxx::result r = w.exec_params(
      "INSERT INTO players (name, token_hash) VALUES ($1, $2) RETURNING id", name, tokenHash);
  w.commit();
  return r[0][0].as<std::int64_t>();
}

std::optional<std::string> tokenHashOf(pqxx::connection& c, std::int64_t id) {
  pqxx::nontransaction n(c);
  const pqxx::result r = n.exec_params("SELECT token_hash FROM players WHERE id = $1", id);
  if (r.empty()) return std::nullopt;
  return r[0][0].as<std::string>();
}

// Stores a new log, or says why it was not stored. DO NOTHING swallows a conflict on any unique
// key and returns no row, so the hash lookup afterwards tells a known log from a daily already
// taken.
Submitted submitRun(pqxx::connection& c, std::int64_t player, const std::string& log,
                    const std::string& logHash, const Claim& claim) {
  pqxx::work w(c);
  const pqxx::result inserted = w.exec_params(
      "INSERT INTO runs (player_id, log, log_hash, mode, daily, claimed_result, claimed_stage, "
      "claimed_score) VALUES ($1, $2, $3, $4, NULLIF($5, '')::integer, $6, $7, $8) "
      "ON CONFLICT DO NOTHING RETURNING id",
      player, log, logHash, claim.mode, dailyText(claim.daily), claim.result, claim.stage,
      claim.score);
  Submitted out;
  if (!inserted.empty()) {
    out.run = inserted[0][0].as<std::int64_t>();
    out.state = "pending";
    // In the same transaction as the run, so no pending run is stored here without a place in the
    // queue.
    w.exec_params("INSERT INTO verification_queue (run_id) VALUES ($1)", out.run);
    w.commit();
    return out;
  }
  const pqxx::result same =
      w.exec_params("SELECT id, player_id, state FROM runs WHERE log_hash = $1", logHash);
  if (!same.empty()) {
    out.run = same[0][0].as<std::int64_t>();
    out.state = same[0][2].as<std::string>();
    out.kind = same[0][1].as<std::int64_t>() == player ? Submitted::Kind::Existing
                                                       : Submitted::Kind::OtherPlayer;
  } else {
    out.kind = Submitted::Kind::DailyTaken;
  }
  w.commit();
  return out;
}

std::optional<RunView> runOf(pqxx::connection& c, std::int64_t id, std::int64_t player) {
  pqxx::nontransaction n(c);
  const pqxx::result r = n.exec_params(
      "SELECT state, reason, mode, daily, claimed_result, claimed_stage, claimed_score, "
      "replayed_result, replayed_stage, replayed_score FROM runs "
      "WHERE id = $1 AND player_id = $2",
      id, player);
  if (r.empty()) return std::nullopt;
  const pqxx::row row = r[0];
  RunView view;
  view.id = id;
  view.state = row[0].as<std::string>();
  if (!row[1].is_null()) view.reason = row[1].as<std::string>();
  view.claim = claimFrom(row, 2);
  // finishJob sets the three replayed columns together or leaves all NULL, so one test covers
  // them.
  if (!row[7].is_null()) {
    Replayed replayed;
    replayed.result = row[7].as<std::string>();
    replayed.stage = row[8].as<int>();
    replayed.score = row[9].as<int>();
    view.replayed = replayed;
  }
  return view;
}

std::optional<std::string> verifiedLog(pqxx::connection& c, std::int64_t id) {
  pqxx::nontransaction n(c);
  const pqxx::result r =
      n.exec_params("SELECT log FROM runs WHERE id = $1 AND state = 'verified'", id);
  if (r.empty()) return std::nullopt;
  return r[0][0].as<std::string>();
}

std::vector<BoardRow> boardTop(pqxx::connection& c, const std::string& board, int count) {
  pqxx::nontransaction n(c);
  return boardRows(n.exec_params(std::string(kBoardColumns) + "LIMIT $2", board, count), 1);
}

std::vector<BoardRow> boardAround(pqxx::connection& c, const std::string& board,
                                  std::int64_t player, int count) {
  // One snapshot for the place and the page, so they agree.
  pqxx::work w(c);
  // Counts the rows ahead of the player, which is 0 both for the leader and for a player not on
  // the board; the next query tells these apart.
  const pqxx::result ahead = w.exec_params(
      "SELECT count(*) FROM board_entries b, board_entries me "
      "WHERE me.board = $1 AND me.player_id = $2 AND b.board = $1 AND "
      "((b.rank_key, b.tie_key) > (me.rank_key, me.tie_key) OR "
      "((b.rank_key, b.tie_key) = (me.rank_key, me.tie_key) AND b.run_id < me.run_id))",
      board, player);
  const pqxx::result present = w.exec_params(
      "SELECT 1 FROM board_entries WHERE board = $1 AND player_id = $2", board, player);
  if (present.empty()) return {};
  const long long place = ahead[0][0].as<long long>();
  // Puts the player in the middle: with count 5 and 10 ahead, `first` is 8 and ranks 9 to 13 come
  // back. With 1 ahead the -1 is raised to 0, giving ranks 1 to 5.
  const long long first = std::max(0LL, place - (count - 1) / 2);
  auto rows = boardRows(
      w.exec_params(std::string(kBoardColumns) + "OFFSET $2 LIMIT $3", board, first, count),
      static_cast<int>(first) + 1);
  w.commit();
  return rows;
}

// Counts leased jobs too, not just waiting ones.
std::int64_t queueLength(pqxx::connection& c) {
  pqxx::nontransaction n(c);
  return n.exec("SELECT count(*) FROM verification_queue")[0][0].as<std::int64_t>();
}

// Leases the lowest run id that is free or whose lease ran out. SKIP LOCKED lets workers asking at
// once take different rows without waiting; after the commit `leased_until` holds the others off.
// A job can be handed out again while a slow worker still replays it, so finishJob has to cope
// with two verdicts.
std::optional<Job> takeJob(pqxx::connection& c, const std::string& worker, double leaseSeconds) {
  pqxx::work w(c);
  const pqxx::result free = w.exec(
      "SELECT run_id FROM verification_queue "
      "WHERE leased_until IS NULL OR leased_until < now() "
      "ORDER BY run_id LIMIT 1 FOR UPDATE SKIP LOCKED");
  if (free.empty()) return std::nullopt;
  Job job;
  job.run = free[0][0].as<std::int64_t>();
  const pqxx::result leased = w.exec_params(
      "UPDATE verification_queue SET leased_until = now() + make_interval(secs => $2), "
      "leased_by = $3, attempts = attempts + 1 WHERE run_id = $1 RETURNING attempts",
      job.run, leaseSeconds, worker);
  job.attempts = leased[0][0].as<int>();
  const pqxx::result run = w.exec_params(
      "UPDATE runs SET replays = replays + 1 WHERE id = $1 RETURNING log, mode, daily, "
      "claimed_result, claimed_stage, claimed_score",
      job.run);
  job.log = run[0][0].as<std::string>();
  job.claim = claimFrom(run[0], 1);
  w.commit();
  return job;
}

// Settles a run once. Only a pending run is updated, so a second verdict for it changes neither
// run nor boards and returns false.
bool finishJob(pqxx::connection& c, std::int64_t run, const Verdict& verdict) {
  pqxx::work w(c);
  const Replayed none;
  const Replayed& replayed = verdict.replayed ? *verdict.replayed : none;
  const pqxx::result decided = w.exec_params(
      "UPDATE runs SET state = $2, reason = NULLIF($3, ''), "
      "replayed_result = NULLIF($4, ''), "
      "replayed_stage = CASE WHEN $4 = '' THEN NULL ELSE $5::integer END, "
      "replayed_score = CASE WHEN $4 = '' THEN NULL ELSE $6::integer END, "
      "replay_seconds = $7::double precision, "
      "verdicts = verdicts + 1, decided_at = now() WHERE id = $1 AND state = 'pending' "
      "RETURNING player_id, mode, daily, claimed_stage, claimed_score",
      run, verdict.verified ? "verified" : "rejected", verdict.verified ? "" : verdict.reason,
      verdict.replayed ? replayed.result : std::string(), replayed.stage, replayed.score,
      verdict.replaySeconds);
  // Done even when the run was already settled, so a leftover queue row goes too; the early return
  // commits for that reason.
  w.exec_params("DELETE FROM verification_queue WHERE run_id = $1", run);
  if (decided.empty()) {
    w.commit();
    return false;
  }
  if (verdict.verified) {
    const auto player = decided[0][0].as<std::int64_t>();
    const auto mode = modeFrom(decided[0][1].as<std::string>());
    const int stage = decided[0][3].as<int>();
    const int score = decided[0][4].as<int>();
    for (const BoardEntry& entry :
         boardEntriesOf(mode ? *mode : SaveData::Mode::Normal,
                        decided[0][2].is_null() ? std::optional<int>() : decided[0][2].as<int>(),
                        stage, score, decided[0][1].as<std::string>())) {
      if (entry.counts) {
        // This kind of board counts verified runs: the first inserts 1, the third makes 3. The
        // pending check above keeps a run from being added twice.
        w.exec_params(
            "INSERT INTO board_entries (board, player_id, run_id, rank_key, tie_key, score, "
            "stage) VALUES ($1, $2, $3, 1, 0, 1, 0) ON CONFLICT (board, player_id) DO UPDATE "
            "SET rank_key = board_entries.rank_key + 1, score = board_entries.score + 1, "
            "run_id = EXCLUDED.run_id",
            entry.board, player, run);
      } else {
        putOnBoard(w, entry.board, player, run, entry.rankKey, entry.tieKey, score, stage);
      }
    }
  }
  // Verdict, queue and boards take effect together; a failure before this leaves the run pending
  // and its queue row in place.
  w.commit();
  return true;
}

}  // namespace server
