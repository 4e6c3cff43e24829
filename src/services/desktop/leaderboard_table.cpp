/*
 * Stores score reports as rows and answers ranking questions with SQL. Each report is a new row,
 * so one player can fill several places on a board, and nothing is overwritten by a better or
 * worse score.
 */
#include "services/desktop/leaderboard_table.h"

#include "engine/database.h"

namespace services::desktop {

LeaderboardTable::LeaderboardTable(engine::Database& database) : db_(database) {
  db_.exec(
      "CREATE TABLE IF NOT EXISTS leaderboard_reports("
      "id INTEGER PRIMARY KEY AUTOINCREMENT, board TEXT NOT NULL, player TEXT NOT NULL, "
      "score INTEGER NOT NULL, reported_at INTEGER NOT NULL)");
  // Matches the filter and sort order of top(), so SQLite can read the first rows straight from
  // the index without sorting the board.
  db_.exec(
      "CREATE INDEX IF NOT EXISTS leaderboard_reports_rank "
      "ON leaderboard_reports(board, score DESC, id DESC)");
}

void LeaderboardTable::add(const std::string& board, const std::string& player, std::int64_t score,
                           std::int64_t reportedAt) {
  db_.prepare(
         "INSERT INTO leaderboard_reports(board, player, score, reported_at) "
         "VALUES(?1, ?2, ?3, ?4)")
      .bind(1, board)
      .bind(2, player)
      .bind(3, score)
      .bind(4, reportedAt)
      .run();
}

// With scores 300, 500 and 500 added in that order, the third report comes first, then the second,
// then the first. SQLite treats a negative limit as no limit.
std::vector<ScoreEntry> LeaderboardTable::top(const std::string& board, int limit) const {
  // The id grows with every insert, so it orders equal scores by age exactly.
  auto st = db_.prepare(
      "SELECT player, score, reported_at FROM leaderboard_reports WHERE board = ?1 "
      "ORDER BY score DESC, id DESC LIMIT ?2");
  st.bind(1, board).bind(2, static_cast<std::int64_t>(limit));
  std::vector<ScoreEntry> out;
  while (st.step()) out.push_back({st.text(0), st.integer(1), st.integer(2)});
  return out;
}

std::optional<std::int64_t> LeaderboardTable::best(const std::string& board,
                                                   const std::string& player) const {
  auto st =
      db_.prepare("SELECT MAX(score) FROM leaderboard_reports WHERE board = ?1 AND player = ?2");
  st.bind(1, board).bind(2, player);
  // MAX over no rows still yields one row holding NULL, so the null check is what tells "no score
  // yet" from a real score of 0.
  if (!st.step() || st.isNull(0)) return std::nullopt;
  return st.integer(0);
}

}  // namespace services::desktop
