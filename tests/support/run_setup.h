// Puts a test's run into a given state in one call: the parts given change, the rest stays as
// the run has it. Treasures are owned without their pickup effects. (A run changes only through
// its named operations; the one that sets all of these at once is the resume of a suspended
// run, which this goes through.)
#pragma once

#include <optional>
#include <vector>

#include "core/ids.h"
#include "core/run_state.h"
#include "core/save_data.h"

namespace testing_support {

struct RunSetup {
  std::optional<Mode> mode;
  std::optional<int> stage;
  std::optional<int> gold;
  std::optional<int> hp;
  std::optional<int> maxHp;
  /// The power release bought before the run.
  std::optional<int> releasePower;
  std::optional<std::vector<TreasureId>> treasures;
  std::optional<std::vector<CardId>> deck;
};

inline void setUpRun(RunState& run, const RunSetup& setup) {
  SuspensionData s = run.suspension();
  if (setup.mode) s.playMode = *setup.mode;
  if (setup.stage) s.stage = *setup.stage;
  if (setup.gold) s.gold = *setup.gold;
  if (setup.maxHp) s.hpMax = *setup.maxHp;
  if (setup.hp) s.hp = *setup.hp;
  if (setup.releasePower) s.addPower = *setup.releasePower;
  if (setup.treasures) s.ownedTreasures = *setup.treasures;
  if (setup.deck) s.decklist = *setup.deck;
  run.resume(s, run.continued(), run.boughtNothing());
}

}  // namespace testing_support
