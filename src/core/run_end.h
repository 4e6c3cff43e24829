// The writes that end a run and begin the next, each as one store transaction: a crash between
// them would credit rubies with no history row, or leave a given-up row beside a suspension
// that can still be resumed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/history_table.h"
#include "core/ids.h"
#include "core/run_history.h"
#include "core/save_data.h"

namespace engine {
class KeyValueStore;
}

namespace run_history {

/// What a run that was cleared or lost leaves behind.
struct GameOver {
  Mode mode = Mode::Normal;
  int stage = 0;        ///< the stage the run reached, for the best result
  int score = 0;        ///< the run's total, for the best result
  int rubies = 0;       ///< credited to the profile
  bool lost = false;    ///< a lost run's row is the one its retry overwrites
  int ladderLevel = 0;  ///< a cleared Hard run opens the ladder's next level
  HistoryRow row;
  std::vector<CardId> deck;  ///< met in the compendium
  std::vector<TreasureId> treasures;
};

/// In one transaction: the rubies, the mode's best stage and score, the suspension reset, the
/// ladder's next level after a Hard clear, the history row (or the one a retry left), the retry key
/// and the compendium. Returns the row's id. Nothing is written when it throws.
std::int64_t recordGameOver(engine::KeyValueStore& store, const GameOver& end);

/// In one transaction as a new run begins: the suspended run's row when it is given up, the
/// play count, the suspension reset, the new run's seed and the retry key cleared. Returns the
/// given-up row's id (0 when there is none).
std::int64_t recordRunBegins(engine::KeyValueStore& store, const std::optional<HistoryRow>& givenUp,
                             const RunStart& start);

}  // namespace run_history
