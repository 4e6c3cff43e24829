/*
 * Keeps the open, chosen and running ladder levels in the store and holds them within the ladder
 * on reading, so a shorter ladder file cannot leave a level out of range.
 */
#include "core/ladder_progress.h"

#include <algorithm>

#include "core/run_state.h"
#include "engine/store.h"

namespace ladder_progress {

int openLevel(engine::KeyValueStore& store, const Ladder& ladder) {
  return ladder.clamp(store.getInt(kOpenLevelKey, 0));
}

int chosenLevel(engine::KeyValueStore& store, const Ladder& ladder) {
  return std::clamp(store.getInt(kChosenLevelKey, 0), 0, openLevel(store, ladder));
}

int choose(engine::KeyValueStore& store, const Ladder& ladder, int level) {
  const int kept = std::clamp(level, 0, openLevel(store, ladder));
  store.setInt(kChosenLevelKey, kept);
  store.commit();
  return kept;
}

void beginRun(engine::KeyValueStore& store, const Ladder& ladder, RunState& run, bool daily) {
  const int level = climbs(run.mode()) && !daily ? chosenLevel(store, ladder) : 0;
  // Writes 0 too, so a run off the ladder does not resume with an earlier run's level.
  store.setInt(kRunLevelKey, level);
  run.beginLadder(level, ladder.handicapsAt(level));
}

void resumeRun(engine::KeyValueStore& store, const Ladder& ladder, RunState& run) {
  const int level = climbs(run.mode()) ? ladder.clamp(store.getInt(kRunLevelKey, 0)) : 0;
  // Only the level is stored; the handicaps are added up again from the ladder.
  run.setLadder(level, ladder.handicapsAt(level));
}

void recordClear(engine::KeyValueStore& store, Mode mode, int level) {
  if (!climbs(mode)) return;
  const int open = store.getInt(kOpenLevelKey, 0);
  // Never lowers the open level: clearing 3 with 5 open changes nothing.
  if (level + 1 > open) store.setInt(kOpenLevelKey, level + 1);
}

}  // namespace ladder_progress
