// One simulated run as the simulator records it: a row of runs.csv.
#pragma once

#include <string>
#include <vector>

namespace sim {

enum class Outcome { Cleared, Lost, Crashed, Hung };

const char* outcomeName(Outcome outcome);
/// The outcome named by `name`; false when it names none.
bool parseOutcome(const std::string& name, Outcome& outcome);

struct RunRecord {
  unsigned long long seed = 0;
  std::string mode;
  Outcome outcome = Outcome::Lost;
  /// The stage the run ended on (the cleared-run value after a clear).
  int stage = 0;
  int score = 0;
  int rubies = 0;
  /// Card and treasure names at the end of the run.
  std::vector<std::string> deck;
  std::vector<std::string> treasures;
  /// Names offered after battles or in shops, each once per run, and those taken.
  std::vector<std::string> offered;
  std::vector<std::string> picked;
  double gameSeconds = 0;
  double cpuSeconds = 0;
  /// The hero's HP at the start of each battle, in stage order ("stage:hp").
  std::vector<std::pair<int, int>> hpByStage;
  /// Battles with a friendly unit near the treasure box, and of those, boxes broken.
  int chestStages = 0;
  int chestsBroken = 0;
  /// The action log of a crashed or hung run (empty otherwise).
  std::string actionLog;
  /// Cards the bot could have brought into the deck at some moment (a reward tile, a shop
  /// offer, an upgrade): a switch-off experiment replays only the runs that met its card.
  std::vector<std::string> reachable;
  /// Why a hung run was stopped ("" otherwise), e.g. the battle that outlasted the watchdog.
  std::string hungReason;
  /// Closed mid-run by RunConfig::closeAtFrame: the run is kept to resume, not ended.
  bool closed = false;
};

/// The header line of runs.csv.
std::string csvHeader();
std::string toCsvRow(const RunRecord& record);
/// Parses a row written by toCsvRow; false on a malformed row.
bool fromCsvRow(const std::string& row, RunRecord& record);

}  // namespace sim
