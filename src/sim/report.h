// The simulator's summary: clear rates with their intervals, where runs end, HP over the
// stages, and how each card and treasure fares, as one HTML page with inline SVG charts.
#pragma once

#include <string>
#include <vector>

#include "sim/run_record.h"

namespace sim {

/// `text` with the characters HTML gives a meaning (<, >, &) written as entities.
std::string escaped(const std::string& text);

struct Interval {
  double low = 0;
  double high = 0;
};

/// The 95 % Wilson score interval of `successes` out of `trials` (0..1); [0, 1] for no trials.
Interval wilsonInterval(int successes, int trials);

/// How one card or treasure fared over a set of runs.
/// How one card or treasure fared. A run that lasts longer holds more of everything, so "held
/// at the end" against "not held" mostly measures how far runs got; the fair comparison is
/// between the runs that were offered it: those that took it against those that passed it by.
struct ItemStats {
  /// Runs each side needs before a difference is judged; fewer say too little.
  static constexpr int kFewestToJudge = 30;

  std::string name;
  int offeredRuns = 0;  ///< runs in which it was offered
  int offeredCleared = 0;
  int pickedRuns = 0;  ///< of those, runs in which it was taken
  int pickedCleared = 0;
  int heldRuns = 0;  ///< runs that ended holding it
  int heldCleared = 0;
  int notHeldRuns = 0;
  int notHeldCleared = 0;
  int passedRuns() const { return offeredRuns - pickedRuns; }
  int passedCleared() const { return offeredCleared - pickedCleared; }
  double pickRate() const { return offeredRuns ? double(pickedRuns) / offeredRuns : 0; }
  double takenClearRate() const { return pickedRuns ? double(pickedCleared) / pickedRuns : 0; }
  double passedClearRate() const {
    return passedRuns() ? double(passedCleared()) / passedRuns() : 0;
  }
  /// Enough runs took it and passed it by to tell a must-pick or a dead card.
  bool judged() const { return pickedRuns >= kFewestToJudge && passedRuns() >= kFewestToJudge; }
  /// Clear rate of the runs that took it minus that of the runs that passed it by.
  double takenDifference() const { return judged() ? takenClearRate() - passedClearRate() : 0; }
  double heldClearRate() const { return heldRuns ? double(heldCleared) / heldRuns : 0; }
  double notHeldClearRate() const { return notHeldRuns ? double(notHeldCleared) / notHeldRuns : 0; }
};

/// Per name over `runs`; `treasures` picks the treasure lists, else the deck. Crashed and hung
/// runs are left out. Sorted by name.
std::vector<ItemStats> itemStats(const std::vector<RunRecord>& runs, bool treasures);

/// The whole page; `moreSections` (HTML, e.g. the switch-off ranking) goes before the list of
/// crashed and hung runs.
std::string reportHtml(const std::vector<RunRecord>& runs, const std::string& title,
                       const std::string& moreSections = "");

}  // namespace sim
