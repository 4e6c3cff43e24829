/*
 * Builds the leaderboard overlay once and then refills the same text widgets for each page.
 * Opening creates the panel, the arrows, a fixed grid of rows and the two message lines, then
 * shows page 0. Paging goes through showPage, which wraps the index, looks the board up in the
 * catalog and queries the table again, so a page shows the reports stored at that moment. The
 * table is held by pointer and must outlive the screen.
 */
#include "services/desktop/board_screen.h"

#include <ctime>

#include "services/desktop/board_catalog.h"
#include "services/desktop/overlay_widgets.h"

namespace services::desktop {

namespace {

// Gives the day in the machine's local time zone, so a report made near midnight UTC may show the
// neighbouring date. The text takes ten characters plus the terminator for a four-digit year.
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

  auto& panel = makePanel(root, "Panel", {0, 90}, {1160, 1560}, palette::kPanel);
  auto& heading = makeLabel(panel, "Heading", localized(engine, {"ランキング", "Leaderboards"}),
                            {0, 680}, {900, 110}, 72);
  heading.bold = true;
  // The callbacks capture the screen by reference; the buttons live under the same root object as
  // the screen, so they go away with it.
  makeButton(panel, "Previous", "◀", {-470, 540}, {160, 140}, palette::kCalm,
             [&screen] { screen.previous(); });
  makeButton(panel, "Next", "▶", {470, 540}, {160, 140}, palette::kCalm,
             [&screen] { screen.next(); });
  screen.title_ = &makeLabel(panel, "Board", "", {0, 540}, {740, 120}, 52, palette::kAccent);
  using engine::ui::TextAnchor;
  auto cell = [&panel](const std::string& name, float x, float y, float width, TextAnchor align,
                       engine::Color color) {
    auto& text = makeLabel(panel, name, "", {x, y}, {width, 90}, 50, color);
    text.alignment = align;
    return &text;
  };
  // Rows step down 92 units for cells 90 high: row 0 sits at 400 and row 9 at -428, clear of the
  // best line at -600.
  for (int i = 0; i < kRows; ++i) {
    float y = 400.f - 92.f * static_cast<float>(i);
    std::string n = std::to_string(i);
    screen.rows_.push_back(
        {cell("Rank" + n, -440, y, 120, TextAnchor::MiddleRight, palette::kMuted),
         cell("Score" + n, -190, y, 300, TextAnchor::MiddleRight, palette::kInk),
         cell("Player" + n, 90, y, 220, TextAnchor::MiddleLeft, palette::kInk),
         cell("Date" + n, 370, y, 320, TextAnchor::MiddleRight, palette::kMuted)});
  }
  // Shares the place of the first row, which is blank whenever this note has text.
  screen.empty_ = &makeLabel(panel, "Empty", "", {0, 400}, {1000, 90}, 50, palette::kMuted);
  screen.best_ = &makeLabel(panel, "Best", "", {0, -600}, {1000, 100}, 56, palette::kCalm);
  screen.best_->bold = true;
  makeButton(root, "Close", localized(engine, {"閉じる", "Close"}), {0, -830}, {560, 150},
             palette::kAccent, [&screen] { screen.close(); });
  // Must follow the creation of the widgets, since showPage writes to the title, the rows and both
  // message lines through their pointers.
  screen.showPage(0);
  onBack(root, [&screen] { screen.close(); });
  return screen;
}

void BoardScreen::showPage(int index) {
  const auto& boards = boardCatalog();
  const int count = static_cast<int>(boards.size());
  // Wraps in both directions. C++ keeps the sign of the remainder, so with ten boards -1 gives -1,
  // then 9 after adding the count; 10 gives 0.
  page_ = ((index % count) + count) % count;
  const BoardInfo& board = boards[static_cast<size_t>(page_)];
  title_->setText(localized(engine(), board.label));

  auto entries = table_->top(*board.id, kRows);
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    // Rows past the last report are cleared, or they would keep the text of the page shown before.
    if (i >= entries.size()) {
      for (auto* text : {row.rank, row.score, row.player, row.date}) text->setText("");
      continue;
    }
    const ScoreEntry& e = entries[i];
    row.rank->setText(std::to_string(i + 1) + ".");
    row.score->setText(std::to_string(e.score));
    // With nobody signed in, player_ is empty and the local player's reports appear under their
    // stored name.
    row.player->setText(e.player == player_ ? localized(engine(), {"あなた", "You"}) : e.player);
    row.date->setText(dateOf(e.reportedAt));
  }
  empty_->setText(entries.empty() ? localized(engine(), {"まだ記録がありません", "No scores yet"})
                                  : "");

  if (player_.empty()) {
    best_->setText(localized(engine(), {"サインインしていません", "Not signed in"}));
    return;
  }
  // Asked for separately because the player's best may rank below the listed rows.
  auto best = table_->best(*board.id, player_);
  best_->setText(
      best ? localized(engine(), {"あなたのベスト: ", "Your best: "}) + std::to_string(*best)
           : localized(engine(), {"あなたの記録はまだありません", "You have no score yet"}));
}

}  // namespace services::desktop
