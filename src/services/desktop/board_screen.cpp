/*
 * Builds the leaderboard overlay and fills its fixed set of row labels from either the local table
 * or the online feed. Choosing a page or switching between the top and the player's surroundings
 * goes through showPage, which shows local scores first and replaces them if the feed answers.
 * Requests are numbered, so that only the answer to the latest one reaches the labels. Both
 * sources write to the same labels, so each must set or clear everything the other may have left.
 */
#include "services/desktop/board_screen.h"

#include <algorithm>
#include <ctime>

#include "engine/device.h"
#include "services/desktop/board_catalog.h"
#include "services/desktop/overlay_widgets.h"

namespace services::desktop {

namespace {

// Formats a Unix time as a date in the device's time zone; the ten characters and terminator fit
// the buffer.
std::string dateOf(std::int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// The server's id of a page: the daily page is today's daily board.
std::string onlineId(const BoardInfo& board, int today) {
  // A date of 20250131 gives "daily-20250131", so each day has its own board on the server.
  if (board.kind == BoardInfo::Kind::Daily) return "daily-" + std::to_string(today);
  return *board.id;
}

}  // namespace

BoardScreen& BoardScreen::open(engine::Engine& engine, const LeaderboardTable& table,
                               std::string player, BoardFeed* feed) {
  auto& root = makeOverlay(engine, "BoardScreen");
  auto& screen = root.addBehaviour<BoardScreen>();
  // The table and the feed are kept as plain pointers, so both must outlive the screen.
  screen.table_ = &table;
  screen.feed_ = feed;
  screen.player_ = std::move(player);

  auto& panel = makePanel(root, "Panel", {0, 90}, {1160, 1560}, palette::kPanel);
  auto& heading = makeLabel(panel, "Heading", localized(engine, {"ランキング", "Leaderboards"}),
                            {0, 680}, {900, 110}, 72);
  heading.bold = true;
  makeButton(panel, "Previous", "◀", {-470, 540}, {160, 140}, palette::kCalm,
             [&screen] { screen.previous(); });
  makeButton(panel, "Next", "▶", {470, 540}, {160, 140}, palette::kCalm,
             [&screen] { screen.next(); });
  screen.title_ = &makeLabel(panel, "Board", "", {0, 540}, {740, 120}, 52, palette::kAccent);
  using engine::ui::TextAnchor;
  auto cell = [&panel](const std::string& name, float x, float y, float width, TextAnchor align,
                       engine::Color color) {
    auto& text = makeLabel(panel, name, "", {x, y}, {width, 84}, 48, color);
    text.alignment = align;
    return &text;
  };
  // Rows are 84 units apart from y 410 downwards: row 0 sits at 410, row 3 at 158.
  for (int i = 0; i < kRows; ++i) {
    float y = 410.f - 84.f * static_cast<float>(i);
    std::string n = std::to_string(i);
    screen.rows_.push_back(
        {cell("Rank" + n, -470, y, 100, TextAnchor::MiddleRight, palette::kMuted),
         cell("Score" + n, -300, y, 220, TextAnchor::MiddleRight, palette::kInk),
         cell("Player" + n, 40, y, 400, TextAnchor::MiddleLeft, palette::kInk),
         cell("Date" + n, 400, y, 300, TextAnchor::MiddleRight, palette::kMuted)});
  }
  // Shares the first row's height, which is free because the text is set only when there are no
  // rows.
  screen.empty_ = &makeLabel(panel, "Empty", "", {0, 410}, {1000, 84}, 48, palette::kMuted);
  screen.sourceNote_ = &makeLabel(panel, "Source", "", {0, -450}, {1060, 80}, 40, palette::kMuted);
  screen.best_ = &makeLabel(panel, "Best", "", {0, -550}, {1000, 90}, 52, palette::kCalm);
  screen.best_->bold = true;
  // Without a feed there is no online view to switch, so these two buttons are left out.
  if (feed) {
    makeButton(panel, "Top", localized(engine, {"トップ", "Top"}), {-250, -670}, {440, 120},
               palette::kCalm, [&screen] { screen.showAroundMe(false); });
    makeButton(panel, "AroundMe", localized(engine, {"自分の周り", "Around me"}), {250, -670},
               {440, 120}, palette::kCalm, [&screen] { screen.showAroundMe(true); });
  }
  makeButton(root, "Close", localized(engine, {"閉じる", "Close"}), {0, -830}, {560, 150},
             palette::kAccent, [&screen] { screen.close(); });
  // Must follow the creation of the labels, since showing a page writes to them.
  screen.showPage(0);
  onBack(root, [&screen] { screen.close(); });
  return screen;
}

void BoardScreen::showAroundMe(bool around) {
  aroundMe_ = around;
  showPage(page_);
}

void BoardScreen::showPage(int index) {
  const auto& boards = boardCatalog();
  const int count = static_cast<int>(boards.size());
  // Wraps in both directions. With 13 boards, index 13 gives 0; index -1 leaves a remainder of -1,
  // and adding 13 before the second remainder gives 12.
  page_ = ((index % count) + count) % count;
  const BoardInfo& board = boards[static_cast<size_t>(page_)];
  title_->setText(localized(engine(), board.label));
  // Counted before the online check, so a page shown from the local table also invalidates an
  // answer still on its way.
  const int asked = ++asked_;
  if (!feed_ || !feed_->online()) {
    showLocal(Source::Local);
    return;
  }
  // Local scores fill the page while the request runs, and remain if it fails.
  showLocal(Source::Loading);
  // The answer may come after the screen is gone; the reference then yields null, where a captured
  // this would dangle.
  engine::Ref<BoardScreen> self(this);
  feed_->fetch(onlineId(board, engine().device().localDate()), aroundMe_, kRows,
               [self, asked](const BoardFeed::Rows& rows) {
                 auto* screen = self.get();
                 if (!screen || screen->asked_ != asked)
                   return;  // closed, or another page asked since
                 if (rows)
                   screen->showOnline(*rows);
                 else
                   screen->showLocal(Source::Offline);
               });
}

void BoardScreen::showLocal(Source why) {
  source_ = why;
  const BoardInfo& board = boardCatalog()[static_cast<size_t>(page_)];
  // Tells apart the two cases of a plain local page: with a feed that is switched off the note
  // points to the settings, with no feed it stays empty.
  const bool online = feed_ && feed_->online();
  sourceNote_->setText(
      why == Source::Offline
          ? localized(engine(), {"オフライン：この端末の記録を表示しています",
                                 "Offline: showing the scores kept on this device"})
      : why == Source::Loading
          ? localized(engine(), {"オンラインランキングを読み込み中…", "Loading the online board…"})
      : feed_ && !online
          ? localized(engine(), {"この端末の記録です（オンラインは設定でオンにできます）",
                                 "The scores kept on this device (online boards: Settings)"})
          : "");

  auto entries = table_->top(*board.id, kRows);
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    // Labels beyond the last entry are blanked, or they would keep the previous page's text.
    if (i >= entries.size()) {
      for (auto* text : {row.rank, row.score, row.player, row.date}) text->setText("");
      continue;
    }
    const ScoreEntry& e = entries[i];
    row.rank->setText(std::to_string(i + 1) + ".");
    row.score->setText(std::to_string(e.score));
    row.player->setText(e.player == player_ ? localized(engine(), {"あなた", "You"}) : e.player);
    row.date->setText(dateOf(e.reportedAt));
    // An online page may have turned this label green for a verified run, so the colour is put
    // back.
    row.date->setColor(palette::kMuted);
  }
  empty_->setText(entries.empty() ? localized(engine(), {"まだ記録がありません", "No scores yet"})
                                  : "");

  if (player_.empty()) {
    best_->setText(localized(engine(), {"サインインしていません", "Not signed in"}));
    return;
  }
  // Looked up apart from the listed rows, so a player ranked below them still sees a best score.
  auto best = table_->best(*board.id, player_);
  best_->setText(
      best ? localized(engine(), {"あなたのベスト: ", "Your best: "}) + std::to_string(*best)
           : localized(engine(), {"あなたの記録はまだありません", "You have no score yet"}));
}

void BoardScreen::showOnline(const std::vector<FeedRow>& rows) {
  source_ = Source::Online;
  const BoardInfo& board = boardCatalog()[static_cast<size_t>(page_)];
  const std::int64_t me = feed_->player();
  sourceNote_->setText(
      localized(engine(), {"オンラインランキング：サーバーが再生して確かめたプレイだけ",
                           "Online board: only runs the server has replayed and verified"}));
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    if (i >= rows.size()) {
      for (auto* text : {row.rank, row.score, row.player, row.date}) text->setText("");
      continue;
    }
    const FeedRow& r = rows[i];
    // The server's rank is used, not the row's position, because rows around the player need not
    // begin at first place.
    row.rank->setText(std::to_string(r.rank) + ".");
    // Only stage boards show the stage; the count and daily boards show the score field too.
    row.score->setText(std::to_string(board.kind == BoardInfo::Kind::Stage ? r.stage : r.score));
    // Ids are compared instead of names, and the check for a positive id keeps an unregistered
    // player, whose id is 0, from matching a row.
    row.player->setText(me > 0 && r.player == me
                            ? localized(engine(), {"あなた", "You"}) + " (" + r.name + ")"
                            : r.name);
    row.date->setText(r.verified ? localized(engine(), {"✓ 検証済み", "✓ verified"})
                                 : localized(engine(), {"未検証", "unverified"}));
    row.date->setColor(r.verified ? engine::Color::hex(0x2f8f4e) : palette::kMuted);
  }
  empty_->setText(rows.empty() ? localized(engine(), {"まだ記録がありません", "No scores yet"})
                               : "");
  const bool listed = std::any_of(rows.begin(), rows.end(),
                                  [me](const FeedRow& r) { return me > 0 && r.player == me; });
  // An id of 0 is tested first, as such a player cannot be listed. A listed player gets no
  // message, since their own row is marked above.
  best_->setText(me <= 0  ? localized(engine(), {"まだ送ったプレイがありません",
                                                 "None of your runs has been sent yet"})
                 : listed ? ""
                          : localized(engine(), {"あなたはまだこの表にいません",
                                                 "You are not on this board yet"}));
}

}  // namespace services::desktop
