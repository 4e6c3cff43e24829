// History snapshots, as a rematch reads a row's: any text is refused or reads to a run held to
// the profile's limits (save_limits), with life and a deck, that writes out and reads back the
// same.
#include "core/run_history.h"
#include "fuzz_support.h"

namespace {

bool within(int value, save_limits::Range range) {
  return value >= range.min && value <= range.max;
}

}  // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the entry point libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::textOf(data, size);
  const auto run = run_history::snapshotFrom(text);
  if (!run) return 0;
  using namespace save_limits;
  const bool held = within(run->stage, kStage) && within(run->hpMax, kHp) && run->hp >= 1 &&
                    run->hp <= run->hpMax && within(run->gold, kGold) &&
                    within(run->buyLifeCount, kCount) && within(run->buyUpgradeCount, kCount) &&
                    within(run->buyDeleteCount, kCount) && within(run->stagesSinceShop, kCount) &&
                    within(run->noDamageMinorBattles, kCount) &&
                    within(run->noDamageBoss, kCount) && within(run->addPower, kPower) &&
                    within(static_cast<int>(run->playMode), kMode);
  if (!held) fuzz::finding("a number past its limit: " + text);
  if (run->decklist.empty()) fuzz::finding("a run without a deck: " + text);
  const std::string generator = run_history::snapshotGeneratorState(text);
  const std::string written = run_history::snapshotText(*run, generator);
  const auto again = run_history::snapshotFrom(written);
  if (!again) fuzz::finding("the written snapshot does not read again: " + written);
  if (!(*again == *run)) fuzz::finding("the run changed in a round trip: " + written);
  if (run_history::snapshotGeneratorState(written) != generator)
    fuzz::finding("the generator changed in a round trip: " + written);
  return 0;
}
