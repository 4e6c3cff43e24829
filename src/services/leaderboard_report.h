// What a finished run reports to the leaderboards.
#pragma once

#include "core/history_table.h"
#include "core/save_data.h"

namespace engine {
class Engine;
class KeyValueStore;
}  // namespace engine
struct HistoryRow;

namespace services {

/// Signs the player in and, once that succeeds, reports the stage reached, the run's total
/// score and the play count to the boards of `mode`, in that order, then a ladder run's score to
/// its level's band. A failed sign-in reports nothing. Outcomes of the reports are ignored.
void reportRunResult(engine::Engine& engine, SaveData::Mode mode, int stageNum, int totalScore,
                     int playCount, int ladderLevel = 0);
/// The daily run's score, to its own board, after the same sign-in.
void reportDailyResult(engine::Engine& engine, int totalScore);
/// Hands a run's history row (written, with its id) to the games client, which sends it to the
/// online boards when the player shows their runs there.
void submitRun(engine::Engine& engine, engine::KeyValueStore& store, const HistoryRow& row);

}  // namespace services
