#include "services/desktop/board_screen.h"

#include <ctime>

#include "services/desktop/board_catalog.h"
#include "services/desktop/overlay_widgets.h"

namespace services::desktop {

namespace {

std::string dateOf(std::int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace

BoardScreen& BoardScreen::open(engine::Engine& engine, const LeaderboardTable& table,
                               std::string player) {
  auto& root = makeOverlay(engine, "BoardScreen");
  auto& screen = root.addBehaviour<BoardScreen>();
  screen.table_ = &table;
  screen.player_ = std::move(player);

  auto& panel = makePanel(root, "Panel", {0, 40}, {1160, 1640}, palette::panel);
  auto& heading = makeLabel(panel, "Heading", localized({"ランキング", "Leaderboards"}), {0, 720},
                            {900, 110}, 72);
  heading.bold = true;
  makeButton(panel, "Previous", "◀", {-470, 580}, {160, 140}, palette::calm,
             [&screen] { screen.previous(); });
  makeButton(panel, "Next", "▶", {470, 580}, {160, 140}, palette::calm,
             [&screen] { screen.next(); });
  screen.title_ = &makeLabel(panel, "Board", "", {0, 580}, {740, 120}, 54, palette::accent);
  for (int i = 0; i < ROWS; ++i) {
    auto& row =
        makeLabel(panel, "Row" + std::to_string(i), "", {0, 440.f - 96.f * i}, {1000, 90}, 50);
    row.alignment = engine::ui::TextAnchor::MiddleLeft;
    screen.rows_.push_back(&row);
  }
  screen.best_ = &makeLabel(panel, "Best", "", {0, -600}, {1000, 100}, 54, palette::calm);
  makeButton(root, "Close", localized({"閉じる", "Close"}), {0, -850}, {560, 160}, palette::accent,
             [&screen] { screen.close(); });
  screen.showPage(0);
  return screen;
}

void BoardScreen::showPage(int index) {
  const auto& boards = boardCatalog();
  const int count = static_cast<int>(boards.size());
  page_ = ((index % count) + count) % count;
  const BoardInfo& board = boards[static_cast<size_t>(page_)];
  title_->setText(localized(board.label));

  auto entries = table_->top(*board.id, ROWS);
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (i >= entries.size()) {
      rows_[i]->setText(i == 0 ? localized({"まだ記録がありません", "No scores yet"}) : "");
      continue;
    }
    const ScoreEntry& e = entries[i];
    std::string who = e.player == player_ ? localized({"あなた", "You"}) : e.player;
    rows_[i]->setText(std::to_string(i + 1) + ".  " + std::to_string(e.score) + "   " + who +
                      "   " + dateOf(e.reportedAt));
  }

  if (player_.empty()) {
    best_->setText(localized({"サインインしていません", "Not signed in"}));
    return;
  }
  auto best = table_->best(*board.id, player_);
  best_->setText(best ? localized({"あなたのベスト: ", "Your best: "}) + std::to_string(*best)
                      : localized({"あなたの記録はまだありません", "You have no score yet"}));
}

}  // namespace services::desktop
