// The bots side by side on the same seeds: random, newcomer and greedy per mode, and the clear
// rate at each power-release tier, so a player's progress through the meta is seen at a glance.
#pragma once

#include <string>
#include <vector>

#include "sim/report.h"
#include "sim/run_record.h"

namespace sim {

/// One set of runs (a mode, a bot, a release tier) in a few figures.
struct SetSummary {
  std::string mode;
  std::string policy;
  int release = 0;
  int runs = 0;
  int played = 0;  ///< cleared or lost (crashed and hung runs are left out)
  int cleared = 0;
  int hung = 0;
  Interval clearInterval;
  double meanStage = 0;
  double stageLow = 0;
  double stageHigh = 0;
  double clearRate() const { return played ? double(cleared) / played : 0; }
};

SetSummary summarize(const std::vector<RunRecord>& runs, const std::string& mode,
                     const std::string& policy, int release);

/// The page: the bots per mode, then the release curve drawn with its intervals.
std::string ladderHtml(const std::vector<SetSummary>& bots, const std::vector<SetSummary>& curve,
                       const std::string& title);
/// Every set as a CSV row under a header.
std::string ladderCsv(const std::vector<SetSummary>& sets);

}  // namespace sim
