// The history screen: the finished runs newest first (paged), a run's detail with "watch" and
// the practice rematch, and the statistics over every run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/history_table.h"
#include "engine/object.h"

struct GameContext;

namespace engine::ui {
class Text;
}

class HistoryScreen : public engine::Behaviour {
 public:
  /// Rows on one page of the list.
  static constexpr int kRowsPerPage = 7;

  struct Actions {
    std::function<void()> back;
    /// Replays a run from its action log text.
    std::function<void(const std::string& actionLog)> watch;
    /// Fights the battle that ended the run again (practice).
    std::function<void(const HistoryRow& row)> rematch;
  };

  HistoryScreen(GameContext& context, Actions actions)
      : context_(context), actions_(std::move(actions)) {}

  void start() override;
  void showList(int page);
  void nextPage() { showList(page_ + 1); }
  void previousPage() { showList(page_ - 1); }
  /// The detail of the listed row `index` of the whole list.
  void showDetail(size_t index);
  void showStatistics();
  void back() {
    if (actions_.back) actions_.back();
  }
  void watchShown();
  void rematchShown();

  int page() const { return page_; }
  /// The rows of the page shown, with what the list shows of them.
  const std::vector<HistoryRow>& rows() const { return rows_; }
  /// The note under "watch" while it shows (no recording, or one from a resume).
  const std::string& watchNoteText() const { return watchNoteText_; }
  const std::string& onlineNoteText() const { return onlineNoteText_; }

  // Built by history_screen::build.
  engine::ObjectRef listPanel, detailPanel, statsPanel;
  std::vector<engine::ObjectRef> rowButtons;
  engine::ObjectRef pageLabel, emptyNote;
  engine::ObjectRef detailWords, detailDeck, detailTreasures, rematchButton, watchButton, watchNote;
  /// Where the shown run stands on the online boards; hidden when it was never sent.
  engine::ObjectRef onlineNote;
  engine::ObjectRef statsWords, statsFavourites, stageChart;

 private:
  /// " ladder level 3" for a run on the veterans' ladder, else nothing.
  std::string levelText(const HistoryRow& row) const;
  std::string rowLine(const HistoryRow& row) const;
  void showOnly(const engine::ObjectRef& panel);
  void drawStageChart(const std::map<int, int>& endStages);
  /// The stage a row's log began at when it began at a resume; 0 otherwise.
  int resumedStage(std::int64_t id);
  /// Shows where the shown run stands online, and asks the server again while it is pending.
  void showOnlineStatus(bool ask);
  GameContext& context_;
  Actions actions_;
  // The list reads one page at a time, and a row's detail when it is shown: what it costs does
  // not grow with the runs kept.
  std::vector<HistoryRow> rows_;
  std::int64_t total_ = 0;
  int page_ = 0;
  /// The row whose detail shows, without its log.
  std::optional<HistoryRow> shown_;
  std::string watchNoteText_;
  std::string onlineNoteText_;
};

namespace history_screen {

/// The screen on its own canvas.
HistoryScreen& build(engine::Engine& engine, GameContext& context, HistoryScreen::Actions actions);

/// "Normal", "Hard, no power" … in the game's language.
std::string modeName(int mode, const GameContext& context);
/// "Cleared", "Lost", "Given up".
std::string resultName(int result, const GameContext& context);
/// yyyymmdd as "2026-12-24".
std::string dateText(int yyyymmdd);

}  // namespace history_screen
