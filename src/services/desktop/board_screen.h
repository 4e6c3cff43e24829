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
  static constexpr int ROWS = 10;

  /// Opens the screen on the first board. `player` is the signed-in player ("" when none).
  static BoardScreen& open(engine::Engine& engine, const LeaderboardTable& table,
                           std::string player);

  void showPage(int index);
  void next() { showPage(page_ + 1); }
  void previous() { showPage(page_ - 1); }
  void close() { gameObject().destroy(); }
  int page() const { return page_; }

  const engine::ui::Text& title() const { return *title_; }
  /// The listed rows, empty texts below the last report.
  const std::vector<engine::ui::Text*>& rows() const { return rows_; }
  const engine::ui::Text& bestLine() const { return *best_; }

 private:
  const LeaderboardTable* table_ = nullptr;
  std::string player_;
  int page_ = 0;
  engine::ui::Text* title_ = nullptr;
  engine::ui::Text* best_ = nullptr;
  std::vector<engine::ui::Text*> rows_;
};

}  // namespace services::desktop
