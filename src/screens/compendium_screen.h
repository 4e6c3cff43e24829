// The compendium: every card and treasure, as seen once met in a run (offered, owned or
// fought), a silhouette with "???" before; how often each was held and in how many clears.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/ids.h"
#include "core/run_history.h"
#include "engine/object.h"

struct GameContext;
class CardDetailPanel;

class CompendiumScreen : public engine::Behaviour {
 public:
  static constexpr int kTilesPerPage = 20;
  using Entry = std::variant<CardId, TreasureId>;

  CompendiumScreen(GameContext& context, std::function<void()> back)
      : context_(context), back_(std::move(back)) {}

  /// Every entry in order: the cards by id (the hero and boxes left out), then the treasures.
  static std::vector<Entry> entries(const GameContext& context);

  void start() override;
  void showPage(int page);
  void nextPage() { showPage(page_ + 1); }
  void previousPage() { showPage(page_ - 1); }
  /// Shows the entry on tile `slot` of the page in the detail box.
  void select(int slot);
  void back() {
    if (back_) back_();
  }
  int page() const { return page_; }
  bool isSeen(const Entry& entry) const;
  /// "???" for an entry not met yet, else its name.
  std::string tileName(const Entry& entry) const;

  std::vector<engine::ObjectRef> tiles;
  engine::ObjectRef pageLabel, countsLine, progressLine, unknownNote;
  engine::Ref<CardDetailPanel> detail;

 private:
  GameContext& context_;
  std::function<void()> back_;
  std::vector<Entry> entries_;
  run_history::Seen seen_;
  run_history::Stats stats_;
  int page_ = 0;
  std::string countsText_;
};

namespace compendium_screen {
CompendiumScreen& build(engine::Engine& engine, GameContext& context, std::function<void()> back);
}
