/*
 * Lets the player page through finished runs, open one in detail and see totals over all of them.
 * build() lays out three panels under one root, and showOnly() switches between them. The list,
 * the detail and the statistics each read the history table afresh when opened. page_ and rows_
 * hold the list's place, while shown_ is the run that watching, the rematch and the online status
 * work on, so showDetail() has to fill it first. Answers about the online status may arrive late
 * and are matched to the run by its id.
 */
#include "screens/history_screen.h"

#include <algorithm>
#include <cstdio>

#include "core/game_context.h"
#include "core/history_table.h"
#include "core/phrases.h"
#include "core/run_history.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "play/action_log.h"
#include "screens/screen_widgets.h"
#include "screens/ui_refs.h"
#include "services/platform_services.h"

namespace ui = engine::ui;
namespace anchor = ui::anchor;
namespace palette = ui::palette;
using engine::Color;
using screen_widgets::button;
using screen_widgets::label;

namespace history_screen {

// The number combines two choices: an odd value is hard, and 2 or 3 means no power release. So 3
// is hard without the release. 0 and any unknown value read as plain normal.
std::string modeName(int mode, const GameContext& context) {
  switch (mode) {
    case 1:
      return context.text("ハード", "Hard");
    case 2:
      return context.text("ノーマル 力の解放なし", "Normal, no power");
    case 3:
      return context.text("ハード 力の解放なし", "Hard, no power");
    default:
      return context.text("ノーマル", "Normal");
  }
}

// The result is stored as a plain number. One that matches neither named case reads as a lost run.
std::string resultName(int result, const GameContext& context) {
  switch (static_cast<RunResult>(result)) {
    case RunResult::Cleared:
      return context.text("クリア", "Cleared");
    case RunResult::GivenUp:
      return context.text("あきらめた", "Given up");
    default:
      return context.text("力尽きた", "Lost");
  }
}

// Splits the digits by division: 12340506 / 10000 is 1234, 12340506 / 100 % 100 is 5 and 12340506
// % 100 is 6, which gives "1234-05-06". snprintf cuts an oversized value to the buffer.
std::string dateText(int yyyymmdd) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", yyyymmdd / 10000, yyyymmdd / 100 % 100,
                yyyymmdd % 100);
  return text;
}

}  // namespace history_screen

using history_screen::dateText;
using history_screen::modeName;
using history_screen::resultName;

namespace {

// A card that the card table does not know is listed under its id's name, so an old run still
// shows its whole deck.
std::string cardNames(const std::vector<CardId>& cards, const GameContext& context) {
  std::string names;
  for (CardId id : cards) {
    const CardData* c = context.cards().getCardData(id);
    if (!names.empty()) names += context.text("、", ", ");
    names += c ? context.text(c->cardName, c->cardNameEng) : std::string(cardIdName(id));
  }
  return names;
}

std::string treasureName(TreasureId id, const GameContext& context) {
  const TreasureStruct* t = context.treasures().findTreasure(id);
  return t ? t->getName(context.language) : std::string(treasureIdName(id));
}

// Minutes are not split into hours, and the part of a second is dropped: 3725000 ms is 3725 s,
// shown as "62:05".
std::string playTime(std::int64_t milliseconds) {
  const std::int64_t seconds = milliseconds / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

}  // namespace

void HistoryScreen::start() { showList(0); }

// The two lines of one list button. levelText() brings its own leading space, so a run without a
// ladder level leaves no gap.
std::string HistoryScreen::rowLine(const HistoryRow& row) const {
  std::string line = dateText(row.date) + "  " + modeName(row.mode, context_) + levelText(row);
  if (row.daily) line += context_.text(" (今日の冒険)", " (daily)");
  line += "\n" + resultName(row.result, context_) + "  " + context_.text("ステージ ", "Stage ") +
          std::to_string(row.stage) + "  " + context_.text("スコア ", "Score ") +
          std::to_string(row.score);
  return line;
}

std::string HistoryScreen::levelText(const HistoryRow& row) const {
  // Zero or less means there is no ladder level to show.
  if (row.level <= 0) return "";
  return context_.text(" 挑戦レベル", " ladder level ") + std::to_string(row.level);
}

// Takes one of the three panels, shows it and hides the other two. A new panel has to join this
// list, or it would stay visible over the others.
void HistoryScreen::showOnly(const engine::ObjectRef& panel) {
  for (const auto* p : {&listPanel, &detailPanel, &statsPanel}) {
    ui_refs::setActive(*p, p->get() == panel.get());
  }
}

void HistoryScreen::showList(int page) {
  HistoryTable history(context_.store);
  total_ = history.count();
  // Rounds up, so a part-filled last page counts: if a page held 8 rows, 17 runs would need (17 +
  // 7) / 8 = 3 pages. An empty history still has one page, which keeps the clamp below valid.
  const int pages = std::max(1, static_cast<int>((total_ + kRowsPerPage - 1) / kRowsPerPage));
  // A page before the first or after the last lands on the nearest real one, so callers need not
  // check the range.
  page_ = std::clamp(page, 0, pages - 1);
  rows_ = history.listing(static_cast<std::int64_t>(page_) * kRowsPerPage, kRowsPerPage);
  showOnly(listPanel);
  // Runs over the buttons, not the rows, so the buttons left over on a short last page are hidden
  // instead of keeping another page's text.
  for (size_t i = 0; i < rowButtons.size(); ++i) {
    const bool shown = i < rows_.size();
    ui_refs::setActive(rowButtons[i], shown);
    if (!shown) continue;
    if (auto* labelObject = rowButtons[i]->findChild("Label")) {
      if (auto* t = labelObject->getBehaviour<ui::Text>()) t->setText(rowLine(rows_[i]));
    }
  }
  ui_refs::setText(pageLabel, std::to_string(page_ + 1) + " / " + std::to_string(pages));
  // Depends on the whole history's count, not on the rows of this page.
  ui_refs::setActive(emptyNote, total_ == 0);
}

// The index counts from the start of the whole history, not of the page. The run is first found by
// position to learn its id and then read by that id.
void HistoryScreen::showDetail(size_t index) {
  HistoryTable history(context_.store);
  const auto listed = history.listing(static_cast<std::int64_t>(index), 1);
  // With no run at that position the screen stays as it was, shown_ included.
  if (listed.empty()) return;
  shown_ = history.summary(listed.front().id);
  if (!shown_) return;
  const HistoryRow& row = *shown_;
  showOnly(detailPanel);
  std::string t = dateText(row.date) + "  " + modeName(row.mode, context_) + levelText(row) + "\n";
  t += context_.text("結果: ", "Result: ") + resultName(row.result, context_) + "   " +
       context_.text("ステージ ", "Stage ") + std::to_string(row.stage) + "\n";
  t += context_.text("スコア ", "Score ") + std::to_string(row.score) + "   " +
       context_.text("ルビー ", "Rubies ") + std::to_string(row.rubies) + "   " +
       context_.text("プレイ時間 ", "Play time ") + playTime(row.gameMilliseconds) + "\n";
  if (!row.cause.empty()) {
    std::string who = row.cause;
    // The cause may be a card's id name, which is turned into the card's display name. Any other
    // text is shown as it stands.
    if (auto id = cardIdFromName(row.cause)) who = cardNames({*id}, context_);
    t += context_.text("とどめを刺したのは: ", "Last blows by: ") + who + "\n";
  }
  // Printed as unsigned, so a seed stored as -1 reads 18446744073709551615.
  t += context_.text("シード ", "Seed ") + std::to_string(static_cast<std::uint64_t>(row.seed));
  ui_refs::setText(detailWords, t);
  ui_refs::setText(detailDeck, context_.text("デッキ: ", "Deck: ") +
                                   cardNames(run_history::cardsFrom(row.deck), context_));
  std::string treasures;
  for (TreasureId id : run_history::treasuresFrom(row.treasures)) {
    if (!treasures.empty()) treasures += context_.text("、", ", ");
    treasures += treasureName(id, context_);
  }
  if (treasures.empty()) treasures = context_.text("なし", "none");
  ui_refs::setText(detailTreasures, context_.text("おたから: ", "Treasures: ") + treasures);
  // A rematch needs a snapshot that can be read back, and a run that was not given up. The cheap
  // test for an empty one comes first and saves the parse.
  const bool canRematch = !row.snapshot.empty() && run_history::snapshotFrom(row.snapshot) &&
                          row.result != static_cast<int>(RunResult::GivenUp);
  ui_refs::setInteractable(rematchButton, canRematch);
  const bool recorded = row.actionLogBytes > 0;
  ui_refs::setInteractable(watchButton, recorded);
  // resumedStage() loads the whole row with its log, so it is asked only when there is a
  // recording.
  const int resumedAt = recorded ? resumedStage(row.id) : 0;
  // The note appears in two cases: nothing was recorded, or the recording begins at a resume. When
  // resumedAt is 0 for a recorded run the text is still built, but the note stays hidden.
  ui_refs::setActive(watchNote, !recorded || resumedAt > 0);
  watchNoteText_ =
      recorded ? context_.text("再開(ステージ" + std::to_string(resumedAt) + ")からの録画",
                               "Recorded from its resume at stage " + std::to_string(resumedAt))
               : context_.text("この冒険は録画されていない", "This run was not recorded");
  ui_refs::setText(watchNote, watchNoteText_);
  showOnlineStatus(true);
}

// Draws the status the client knows now. With ask set it also requests a newer one for a pending
// run, and the answer draws again with ask false, so one opening of the detail sends at most one
// request.
void HistoryScreen::showOnlineStatus(bool ask) {
  if (!shown_) return;
  const std::int64_t id = shown_->id;
  services::GamesClient* games = services::platform(engine()).games.get();
  // Without a games client there is no status, and the note is hidden further down.
  const auto status = games ? games->runStatus(id) : std::nullopt;
  // Cleared first because an empty text is what hides the note. Otherwise a run without a status
  // would show the words of the run opened before it.
  onlineNoteText_.clear();
  if (status) {
    using State = services::GamesClient::RunStatus::State;
    switch (status->state) {
      case State::Waiting:
        onlineNoteText_ = context_.text("オンライン: 送信待ち", "Online: waiting to be sent");
        break;
      case State::Pending:
        onlineNoteText_ = context_.text("オンライン: サーバーが再生して確認中",
                                        "Online: the server is replaying it to check it");
        break;
      case State::Verified:
        onlineNoteText_ = context_.text("オンライン: 確認済み(ランキングに載っています)",
                                        "Online: verified, on the boards");
        break;
      case State::Rejected:
        // The reason is the server's own words.
        onlineNoteText_ = context_.text("オンライン: 認められなかった — ", "Online: rejected — ") +
                          status->reason;
        break;
    }
  }
  ui_refs::setActive(onlineNote, !onlineNoteText_.empty());
  ui_refs::setText(onlineNote, onlineNoteText_);
  // Only a pending run is asked about; the other states are shown as the client has them.
  if (!ask || !games || !status ||
      status->state != services::GamesClient::RunStatus::State::Pending)
    return;
  engine::Ref<HistoryScreen> self(this);
  games->refreshRunStatus(id, [self, id] {
    // Still showing that run: the answer may come after the player moved on.
    HistoryScreen* screen = self.get();
    if (screen && screen->shown_ && screen->shown_->id == id) screen->showOnlineStatus(false);
  });
}

// Gives the stage a recording was resumed at. 0 covers all the rest: the row is gone, the log does
// not begin at a resume, or its header or snapshot cannot be read. showDetail() relies on a value
// above 0 meaning a resume.
int HistoryScreen::resumedStage(std::int64_t id) {
  // The list leaves the logs out; the header of this one says where it began.
  const auto full = HistoryTable(context_.store).find(id);
  if (!full) return 0;
  try {
    const play::ActionLog header = play::readLogHeader(full->actionLog, "history");
    if (header.begins != play::LogStart::Resume) return 0;
    const auto run = run_history::snapshotFrom(header.run.state);
    return run ? run->stage : 0;
  } catch (const play::LogError&) {
    return 0;  // the replay says what is wrong with it
  }
}

void HistoryScreen::watchShown() {
  // The watch action may be unset, and calling an empty std::function throws.
  if (!shown_ || !actions_.watch || shown_->actionLogBytes == 0) return;
  // The list leaves the logs out; the one watched is read now.
  if (auto row = HistoryTable(context_.store).find(shown_->id)) actions_.watch(row->actionLog);
}

void HistoryScreen::rematchShown() {
  // Tests only that there is a snapshot. That it can be read and that the run was not given up are
  // rules showDetail() keeps through the button's enabled state, so a new caller has to check them
  // itself.
  if (shown_ && actions_.rematch && !shown_->snapshot.empty()) actions_.rematch(*shown_);
}

void HistoryScreen::showStatistics() {
  showOnly(statsPanel);
  // One tally of the history feeds the mode table, the ladder line, the favourites and the chart,
  // so the four agree with each other.
  const run_history::Stats stats = run_history::statsOf(HistoryTable(context_.store).tallies());
  std::string t;
  // Four modes, matching the numbers 0 to 3 that modeName() tells apart.
  for (int m = 0; m < 4; ++m) {
    const auto& s = stats.modes[static_cast<size_t>(m)];
    // The languages are built apart because English needs a singular and a plural of "run", while
    // the Japanese counter does not change.
    const std::string counts =
        context_.language == Language::Japanese
            ? std::to_string(s.runs) + "回 クリア" + std::to_string(s.clears) + "回  最高 "
            : phrases::count(s.runs, "run", "runs") + ", " + std::to_string(s.clears) +
                  " cleared, best ";
    t += modeName(m, context_) + ": " + counts + std::to_string(s.bestScore) +
         context_.text(" / ステージ", " / stage ") + std::to_string(s.bestStage) + "\n";
  }
  // Left out entirely when no level was played, so the heading never stands alone. Five runs at
  // level 3 with two cleared read "Lv3 5/2".
  if (!stats.ladderLevels.empty()) {
    // One entry per level played: runs / cleared.
    t += context_.text("ハードの挑戦 回/クリア:", "Hard ladder runs/cleared:");
    for (const auto& [level, s] : stats.ladderLevels) {
      t += "  Lv" + std::to_string(level) + " " + std::to_string(s.runs) + "/" +
           std::to_string(s.clears);
    }
    t += "\n";
  }
  ui_refs::setText(statsWords, t);

  std::string fav = context_.text("クリアで多く持っていたカード: ", "Cards most held in clears: ");
  // At most three cards, counted over cleared runs only. The treasures below work the same way.
  const auto cards = run_history::mostFrequent(stats.cardsInClears, 3);
  if (cards.empty()) fav += context_.text("まだなし", "none yet");
  for (size_t i = 0; i < cards.size(); ++i) {
    // The separator goes before every entry but the first.
    fav += (i ? context_.text("、", ", ") : "") + cardNames({cards[i].first}, context_) + " ×" +
           std::to_string(cards[i].second);
  }
  fav +=
      "\n" + context_.text("クリアで多く持っていたおたから: ", "Treasures most held in clears: ");
  const auto treasures = run_history::mostFrequent(stats.treasuresInClears, 3);
  if (treasures.empty()) fav += context_.text("まだなし", "none yet");
  for (size_t i = 0; i < treasures.size(); ++i) {
    fav += (i ? context_.text("、", ", ") : "") + treasureName(treasures[i].first, context_) +
           " ×" + std::to_string(treasures[i].second);
  }
  ui_refs::setText(statsFavourites, fav);
  drawStageChart(stats.endStages);
}

void HistoryScreen::drawStageChart(const std::map<int, int>& endStages) {
  engine::GameObject* chart = stageChart.get();
  if (!chart) return;
  // The bars of the last visit go first, or each opening of the statistics would stack another set
  // on top.
  for (auto* c : chart->children()) c->destroy();
  // Starts at 1, so the bar heights can be divided by it even when no run has ended yet.
  int most = 1;
  for (const auto& [stage, count] : endStages) most = std::max(most, count);
  constexpr float kBarWidth = 26, kStep = 32, kHeight = 360;
  // One column for each stage from 0 to 34. The last begins at 20 + 34 * 32 = 1108 and is 26 wide,
  // so it ends at 1134, inside the chart's width of 1160.
  for (int stage = 0; stage <= 34; ++stage) {
    const auto it = endStages.find(stage);
    const int count = it == endStages.end() ? 0 : it->second;
    const float x = 20 + static_cast<float>(stage) * kStep;
    if (count > 0) {
      // The fullest stage gets the whole 360 and the others their share: with a maximum of 8, a
      // count of 2 is 90 high. Bars stand at 50, leaving room for the stage numbers below. The
      // tallest ends at 410 and its count at 440, under the chart's 460.
      ui::Image& bar =
          ui::createImage(*chart, "Stage" + std::to_string(stage), "", anchor::kBottomLeft, {x, 50},
                          {kBarWidth, kHeight * static_cast<float>(count) / most});
      bar.setColor(stage >= 33 ? palette::kGood : palette::kAccent);
      bar.raycastTarget = false;
      ui::createText(*chart, "Count" + std::to_string(stage), std::to_string(count), 22,
                     anchor::kBottomLeft, {x - 8, 52 + kHeight * static_cast<float>(count) / most},
                     {42, 28});
    }
    // Outside the count test, so the axis is numbered 0, 5, 10 and so on up to 30 even where no
    // run ended.
    if (stage % 5 == 0) {
      ui::createText(*chart, "Axis" + std::to_string(stage), std::to_string(stage), 24,
                     anchor::kBottomLeft, {x - 10, 10}, {48, 34});
    }
  }
}

namespace history_screen {

// Builds the widgets once and fills the screen's references. The texts that depend on the history
// stay empty or hold placeholders until start() and the show functions write them.
HistoryScreen& build(engine::Engine& engine, GameContext& context, HistoryScreen::Actions actions) {
  auto& root = screen_widgets::fullScreen(engine, "History", 10);
  auto& screen = root.addBehaviour<HistoryScreen>(context, std::move(actions));
  // The button handlers hold this checked reference, so a press after the screen is gone does
  // nothing.
  engine::Ref<HistoryScreen> ref(&screen);
  screen_widgets::popUpTitle(root, context.text("冒険の記録", "Run history"));

  // The tabs hang from the root and not from a panel, so they stay usable in all three views. This
  // one goes back to the page the player left.
  button(root, "RunsTab", context.text("記録", "Runs"), anchor::kTop, {-300, -190}, {520, 130},
         [ref] {
           if (ref) ref->showList(ref->page());
         });
  button(
      root, "StatsTab", context.text("統計", "Statistics"), anchor::kTop, {300, -190}, {520, 130},
      [ref] {
        if (ref) ref->showStatistics();
      },
      palette::kSky);

  // The list.
  auto& list = engine.createObject("List", &root);
  ui::fillRect(list);
  screen.listPanel = list;
  for (int i = 0; i < HistoryScreen::kRowsPerPage; ++i) {
    // Rows are 170 apart and 155 high, so 15 stays free between them: the first is at -350, the
    // second at -520.
    auto& row = button(
        list, "Row" + std::to_string(i), "…", anchor::kTop, {0, -350.f - i * 170.f}, {1180, 155},
        [ref, i] {
          // The same buttons serve every page, so the position is worked out at the tap from the
          // current page. On page_ 2 the button with i = 3 opens run 2 * kRowsPerPage + 3.
          if (ref)
            ref->showDetail(static_cast<size_t>(ref->page()) * HistoryScreen::kRowsPerPage +
                            static_cast<size_t>(i));
        },
        palette::kPanel);
    if (auto* l = row.gameObject().findChild("Label")) {
      if (auto* t = l->getBehaviour<ui::Text>()) {
        t->fontSize = 40;
        t->setColor(palette::kInk);
        t->outlineWidth = 0;
      }
    }
    // The order matters: showList() puts rows_[i] on the i-th button, and the handler above counts
    // with the same i.
    screen.rowButtons.emplace_back(row.gameObject());
  }
  screen.emptyNote = label(list, "Empty",
                           context.text("まだ冒険の記録がない。\n冒険を終えるとここに残る。",
                                        "No runs yet.\nEvery run you finish is kept here."),
                           48, anchor::kTop, {0, -520}, {1100, 200}, Color::white())
                         .gameObject();
  button(list, "Previous", "▲", anchor::kBottom, {-420, 210}, {200, 140}, [ref] {
    if (ref) ref->previousPage();
  });
  button(list, "Next", "▼", anchor::kBottom, {420, 210}, {200, 140}, [ref] {
    if (ref) ref->nextPage();
  });
  screen.pageLabel =
      label(list, "Page", "", 44, anchor::kBottom, {0, 220}, {400, 120}, Color::white())
          .gameObject();

  // A run's detail.
  auto& detail =
      ui::createPanel(root, "Detail", anchor::kTop, {0, -340}, {1200, 1360}).gameObject();
  screen.detailPanel = detail;
  // The texts share the panel's height of 1360 from the top: the words end at 420, the deck at
  // 730, the treasures at 875 and the online note at 965. The watch button's top is at 1360 - 240
  // - 150 = 970, so making one block taller means moving those under it.
  ui::Text& words = label(detail, "Words", "", 42, anchor::kTopLeft, {50, -40}, {1100, 380});
  words.alignment = ui::TextAnchor::UpperLeft;
  words.lineSpacing = 1.2f;
  screen.detailWords = words.gameObject();
  ui::Text& deck = label(detail, "Deck", "", 34, anchor::kTopLeft, {50, -440}, {1100, 290});
  deck.alignment = ui::TextAnchor::UpperLeft;
  screen.detailDeck = deck.gameObject();
  ui::Text& treasures =
      label(detail, "Treasures", "", 34, anchor::kTopLeft, {50, -735}, {1100, 140});
  treasures.alignment = ui::TextAnchor::UpperLeft;
  screen.detailTreasures = treasures.gameObject();
  // Above "watch": a rejection's reason may take two lines.
  ui::Text& online = label(detail, "OnlineNote", "", 30, anchor::kTopLeft, {50, -880}, {1100, 85},
                           palette::kAccentDark);
  online.alignment = ui::TextAnchor::UpperLeft;
  screen.onlineNote = online.gameObject();
  // Hidden until showOnlineStatus() has something to say.
  online.gameObject().setActive(false);
  screen.watchButton = button(
                           detail, "Watch", context.text("再生して見る", "Watch"),
                           anchor::kBottomLeft, {50, 240}, {520, 150},
                           [ref] {
                             if (ref) ref->watchShown();
                           },
                           palette::kSky, "icon.play")
                           .gameObject();
  // Fits between the buttons: it covers 190 to 234 from the bottom, above "Back to list", which
  // ends at 170, and below "Watch", which starts at 240.
  screen.watchNote = label(detail, "WatchNote",
                           context.text("この冒険は録画されていない", "This run was not recorded"),
                           28, anchor::kBottomLeft, {50, 190}, {520, 44}, palette::kAccentDark)
                         .gameObject();
  screen.rematchButton =
      button(
          detail, "Rematch", context.text("最後の戦いを練習", "Practice the last battle"),
          anchor::kBottomRight, {-50, 240}, {560, 150},
          [ref] {
            if (ref) ref->rematchShown();
          },
          palette::kDanger, "icon.retry")
          .gameObject();
  button(detail, "BackToList", context.text("一覧へ", "Back to list"), anchor::kBottom, {0, 30},
         {520, 140}, [ref] {
           if (ref) ref->showList(ref->page());
         });

  // Statistics.
  auto& stats = engine.createObject("Statistics", &root);
  ui::fillRect(stats);
  screen.statsPanel = stats;
  auto& statsBox =
      ui::createPanel(stats, "Box", anchor::kTop, {0, -340}, {1200, 1360}).gameObject();
  ui::Text& table = label(statsBox, "Modes", "", 38, anchor::kTopLeft, {40, -30}, {1120, 300});
  table.alignment = ui::TextAnchor::UpperLeft;
  table.lineSpacing = 1.2f;
  screen.statsWords = table.gameObject();
  ui::Text& fav = label(statsBox, "Favourites", "", 34, anchor::kTopLeft, {40, -350}, {1120, 300});
  fav.alignment = ui::TextAnchor::UpperLeft;
  fav.lineSpacing = 1.2f;
  screen.statsFavourites = fav.gameObject();
  // The title belongs to the box and not to the chart, because drawStageChart() destroys all of
  // the chart's children on each visit.
  label(statsBox, "ChartTitle", context.text("冒険が終わったステージ", "Where runs ended (stage)"),
        36, anchor::kTop, {0, -680}, {1100, 60}, palette::kAccentDark);
  // The chart's size and the constants in drawStageChart() depend on each other: a narrower or
  // lower image would let the last columns or the tallest bar run over its edge.
  ui::Image& chart =
      ui::createImage(statsBox, "StageChart", "", anchor::kTop, {0, -750}, {1160, 460});
  chart.setColor(Color::hex(0xF3E6D0));
  chart.raycastTarget = false;
  screen.stageChart = chart.gameObject();

  // A child of the root like the tabs, so the way back is there whichever panel is open.
  button(root, "Back", context.text("タイトルへ", "To title"), anchor::kBottom, {0, 40}, {560, 150},
         [ref] {
           if (ref) ref->back();
         });
  return screen;
}

}  // namespace history_screen
