// One whole run played by a bot through the real game, headless, in this process.
#pragma once

#include <functional>
#include <string>

#include "core/history_table.h"
#include "core/save_data.h"
#include "sim/ablation.h"
#include "sim/run_record.h"

namespace sim {

struct RunConfig {
  unsigned long long seed = 1;
  Mode mode = Mode::Normal;
  std::string policy = "greedy";
  /// Power-release tiers bought before the run (0 to 10): each tier's life, power and gold
  /// steps and its three treasures.
  int release = 0;
  /// The ladder level a Hard run climbs: the ladder is opened to it and it is chosen, as a
  /// player who cleared the levels below would have it (0: a plain run).
  int level = 0;
  /// A fresh folder for the run's profile and store.
  std::string dataDir;
  /// The folder warmPictureCache drew into: its pictures are linked into the run's own picture
  /// folder, so no run draws them again; empty = none.
  std::string pictureCache;
  /// The action log, appended as each action is accepted; empty = none.
  std::string actionLog;
  /// yyyymmdd: the run is that day's daily run (its seed, its rules), started as the history's
  /// daily button starts it; 0: a run of `mode` chosen at the title.
  int daily = 0;
  /// Called with the run's history row, log and all, once the game has written it (a run that
  /// ended is played on until it has, a few frames); not called for a hung run.
  std::function<void(const HistoryRow&)> onRecorded;
  /// A run still going after this much game time is hung.
  double gameSecondsLimit = 4 * 3600;
  /// The watchdog: a battle still going after this much game time is hung (a battle of the
  /// stages lasts a few minutes).
  double battleSecondsLimit = 20 * 60;
  /// The card or treasure switched off for this run (none by default).
  Withheld withheld;
  /// The online boards' server the game sends the run to ("http://127.0.0.1:PORT"); empty =
  /// none, the run stays on the machine.
  std::string server;
  /// How the game's start takes up a run closed earlier in the same folder (closeAtFrame): the
  /// title as usual, Resume, or a new run of `mode` that gives the kept one up.
  enum class Start { Title, Resume, GiveUp };
  Start start = Start::Title;
  /// Closes the game at this frame, as its window's close button does (the run kept to resume),
  /// and returns; 0: never.
  long closeAtFrame = 0;
  /// Test-only faults: "crash" aborts and "hang" never returns, a few seconds into the run.
  std::string fault;
};

/// The name of `mode` as the command line writes it ("NormalNoPower"); parseMode reads it.
const char* modeName(Mode mode);
bool parseMode(const std::string& name, Mode& mode);

/// Marks the first `tiers` power-release tiers released in the profile of `store`.
void releasePower(engine::KeyValueStore& store, int tiers);

/// Records the cleared runs the title asks before it offers `mode` (Normal for Hard and
/// NormalNoPower, NormalNoPower too for HardNoPower).
void unlockMode(engine::KeyValueStore& store, Mode mode);

/// Opens the ladder up to `level` in `store` and chooses that level.
void chooseLadderLevel(engine::KeyValueStore& store, int level);

/// Plays the run to its end (cleared or lost), to the game-time limit (hung) or to its close.
/// With Start::GiveUp it stops once the given-up run's row is written (onRecorded has it).
RunRecord playWholeRun(const RunConfig& config);

/// Draws the picture caches into `folder` once (a headless start of the game there).
void warmPictureCache(const std::string& folder);
/// Links the pictures drawn by a game started on folder `from` into the picture folder of a
/// game about to start on folder `to`, so it draws none of them again.
void linkPictureCache(const std::string& from, const std::string& to);

}  // namespace sim
