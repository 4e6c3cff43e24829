// The desktop leaderboard screen: one of the nine boards at a time with its best reports
// (equal scores newest first) and the local player's best, paged with arrow buttons.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "services/desktop/leaderboard_table.h"

namespace services::desktop {

class BoardScreen : public engine::Behaviour {
 public:
  /// Rows listed per board.
  static constexpr int kRows = 10;

  /// Opens the screen on the first board. `player` is the signed-in player ("" when none).
  static BoardScreen& open(engine::Engine& engine, const LeaderboardTable& table,
                           std::string player);

  void showPage(int index);
  void next() { showPage(page_ + 1); }
  void previous() { showPage(page_ - 1); }
  void close() { gameObject().destroy(); }
  int page() const { return page_; }

  /// One listed report: its rank, score, player and day (empty below the last report).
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

 private:
  const LeaderboardTable* table_ = nullptr;
  std::string player_;
  int page_ = 0;
  engine::ui::Text* title_ = nullptr;
  engine::ui::Text* best_ = nullptr;
  engine::ui::Text* empty_ = nullptr;
  std::vector<Row> rows_;
};

}  // namespace services::desktop
