// velmora-sim: many whole runs over worker processes (the game's random generator is one per
// process, so runs never share a process), each its own child of this program. A run that
// crashes or outlives the wall-clock limit is recorded with its seed and its action log, and
// the others go on.
#pragma once

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/run_record.h"
#include "sim/whole_run.h"

namespace sim {

struct SimOptions {
  int runs = 100;
  Mode mode = Mode::Normal;
  std::string policy = "greedy";
  unsigned long long seed = 1;
  int release = 0;
  /// The difficulty ladder's level each Hard run climbs (0: none).
  int level = 0;
  int jobs = 1;
  std::string out = "sim-out";
  /// Per run: wall-clock seconds before the worker is killed, game seconds before it gives up.
  double wallSeconds = 60;
  double gameSeconds = 4 * 3600;
  /// The watchdog: game seconds one battle may last before the run counts as hung.
  double battleSeconds = 20 * 60;
  /// A card or treasure to switch off ("all": each in turn), measured against the same seeds
  /// played as they are; empty: none.
  std::string ablate;
  /// Plays the bots side by side and the release curve instead (ladder.html).
  bool ladder = false;
  bool help = false;

  // A worker (hidden flags): plays one run and writes its row to `resultFile`.
  bool worker = false;
  std::string dataDir;
  std::string pictureCache;
  std::string actionLog;
  std::string resultFile;
  /// The name switched off in this worker's run.
  std::string withhold;
  /// Only draws the picture caches into this folder.
  std::string warmFolder;
};

/// Thrown for a bad command line; the message says what is wrong.
class SimUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

SimOptions parseSimOptions(const std::vector<std::string>& args);
std::string simUsageText();

/// Plays the runs of `options` with `program` (this executable) as the worker; writes
/// runs.csv and report.html to options.out. `progress` (null: none) gets a bar redrawn in
/// place. Returns the records in seed order.
std::vector<RunRecord> runSimulation(const SimOptions& options, const std::string& program,
                                     std::ostream* progress);

/// Plays `seeds` with `withhold` switched off (empty: nothing) and returns their records in
/// seed order; writes nothing but the logs of crashed and hung runs.
std::vector<RunRecord> playRuns(const SimOptions& options, const std::string& program,
                                const std::vector<unsigned long long>& seeds,
                                const std::string& withhold, std::ostream* progress);

/// Random, newcomer and greedy on the same seeds in Normal and Hard, and greedy and newcomer
/// at release tiers 0 to 10 in Normal; writes ladder.csv and ladder.html to options.out.
void runLadder(const SimOptions& options, const std::string& program, std::ostream* progress);

/// The whole program; returns the exit status.
int simMain(int argc, char** argv);

}  // namespace sim
