/*
 * Groups the profile, ladder, history and compendium writes at a run's two borders. Ending a lost
 * run leaves its row's id for a retry; beginning a new run empties that id, so the new run cannot
 * overwrite the old row.
 */
#include "core/run_end.h"

#include <algorithm>

#include "core/history_table.h"
#include "core/ladder_progress.h"
#include "engine/store.h"

namespace run_history {

std::int64_t recordGameOver(engine::KeyValueStore& store, const GameOver& end) {
  std::int64_t id = 0;
  store.transaction([&] {
    SaveData profile(store);
    profile.addRuby(end.rubies);
    profile.resetSuspendData();
    int bestStage = 0, bestScore = 0;
    profile.getResult(end.mode, bestStage, bestScore);
    // Each best is raised on its own: 12 and 900, after a run of 10 and 950, become 12 and 950.
    profile.setResult(end.mode, std::max(bestStage, end.stage), std::max(bestScore, end.score));
    if (!end.lost) ladder_progress::recordClear(store, end.mode, end.ladderLevel);
    // Must come before keepRowForRetry, because recordRunEnd empties the retry key.
    id = recordRunEnd(store, end.row);
    // A retry of this run ends in the same row, not a second one.
    if (end.lost) keepRowForRetry(store, id);
    markSeen(store, end.deck, end.treasures);
  });
  return id;
}

std::int64_t recordRunBegins(engine::KeyValueStore& store, const std::optional<HistoryRow>& givenUp,
                             const RunStart& start) {
  std::int64_t givenUpId = 0;
  store.transaction([&] {
    // Written while the retry key still stands, so giving up a retried run replaces that run's
    // earlier row.
    givenUpId = givenUp ? recordRunEnd(store, *givenUp) : 0;
    SaveData profile(store);
    profile.incPlayCount();
    profile.resetSuspendData();
    storeRunStart(store, start);
    // With no given-up run, recordRunEnd was not called and the key may still hold an id.
    store.setString(kContinuedRowKey, "");
  });
  return givenUpId;
}

}  // namespace run_history
