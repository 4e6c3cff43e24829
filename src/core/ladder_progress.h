// How far up the veterans' ladder the player is, under store keys of the ladder's own beside
// the profile: the profile's text stays as it was, and a profile from before the ladder reads
// with the ladder closed.
#pragma once

#include <string>

#include "core/ladder.h"
#include "rules/modes.h"

namespace engine {
class KeyValueStore;
}
class RunState;

namespace ladder_progress {

/// The highest level open (0: the ladder is closed; a Hard clear opens level 1).
inline const std::string kOpenLevelKey = "LADDER_OPEN_LEVEL";
/// The level last chosen on the mode screen.
inline const std::string kChosenLevelKey = "LADDER_CHOSEN_LEVEL";
/// The level of the run in progress or suspended (0 for any run off the ladder).
inline const std::string kRunLevelKey = "LADDER_RUN_LEVEL";

/// The ladder's modes: only Hard with the power release climbs it.
inline bool climbs(Mode mode) { return mode == Mode::Hard; }

int openLevel(engine::KeyValueStore& store, const Ladder& ladder);
/// The chosen level, held inside 0…openLevel.
int chosenLevel(engine::KeyValueStore& store, const Ladder& ladder);
/// Chooses `level` (held inside 0…openLevel) and commits; returns the level kept.
int choose(engine::KeyValueStore& store, const Ladder& ladder, int level);

/// A new run begins: a Hard run takes the chosen level, the daily run and every other mode
/// none. Sets the run's level and handicaps and keeps the level for a resume; no commit of its
/// own.
void beginRun(engine::KeyValueStore& store, const Ladder& ladder, RunState& run, bool daily);
/// A kept run goes on: its level and handicaps as they were when it began.
void resumeRun(engine::KeyValueStore& store, const Ladder& ladder, RunState& run);

/// A cleared Hard run at `level` opens the level above it; no commit of its own.
void recordClear(engine::KeyValueStore& store, Mode mode, int level);

}  // namespace ladder_progress
