// The desktop leaderboard screen: one of the ten boards at a time, paged with arrow buttons.
// With a feed the player shows their runs to, it lists the online board (its top, or the rows
// around the player; the daily page is today's daily board), each row marked verified; without
// one, or while no answer comes, it lists the reports kept on this machine (equal scores newest
// first) with the player's best, and says so.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "services/desktop/board_feed.h"
#include "services/desktop/leaderboard_table.h"

namespace services::desktop {

class BoardScreen : public engine::Behaviour {
 public:
  /// Rows listed per board.
  static constexpr int kRows = 10;

  /// Opens the screen on the first board. `player` is the signed-in player ("" when none);
  /// `feed` (may be null) gives the online boards and must outlive the screen.
  static BoardScreen& open(engine::Engine& engine, const LeaderboardTable& table,
                           std::string player, BoardFeed* feed = nullptr);

  void showPage(int index);
  void next() { showPage(page_ + 1); }
  void previous() { showPage(page_ - 1); }
  /// Online: the board's top rows, or the rows around the player.
  void showAroundMe(bool around);
  void close() { gameObject().destroy(); }
  int page() const { return page_; }
  bool aroundMe() const { return aroundMe_; }

  /// What the rows show now.
  enum class Source { Local, Loading, Online, Offline };
  Source source() const { return source_; }

  /// One listed row: its rank, number, player and its day (local) or mark (online).
  struct Row {
    engine::ui::Text* rank;
    engine::ui::Text* score;
    engine::ui::Text* player;
    engine::ui::Text* date;
  };

  const engine::ui::Text& title() const { return *title_; }
  const std::vector<Row>& rows() const { return rows_; }
  const engine::ui::Text& bestLine() const { return *best_; }
  /// Says so when the board has no report yet.
  const engine::ui::Text& emptyNote() const { return *empty_; }
  /// Where the rows come from: the online board, or this machine and why.
  const engine::ui::Text& sourceNote() const { return *sourceNote_; }

 private:
  void showLocal(Source why);
  void showOnline(const std::vector<FeedRow>& rows);
  const LeaderboardTable* table_ = nullptr;
  BoardFeed* feed_ = nullptr;
  std::string player_;
  int page_ = 0;
  bool aroundMe_ = false;
  Source source_ = Source::Local;
  /// Counts the pages asked for, so a late answer for a page left behind is dropped.
  int asked_ = 0;
  engine::ui::Text* title_ = nullptr;
  engine::ui::Text* best_ = nullptr;
  engine::ui::Text* empty_ = nullptr;
  engine::ui::Text* sourceNote_ = nullptr;
  std::vector<Row> rows_;
};

}  // namespace services::desktop
