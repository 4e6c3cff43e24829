// Switch-off experiments: the paired figures, what may be switched off, and that a run which
// never meets the thing plays exactly as before while one that meets it never gets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/game_context.h"
#include "engine/log.h"
#include "sim/ablation.h"
#include "sim/run_record.h"
#include "sim/whole_run.h"
#include "support/game_fixture.h"

namespace {

using sim::Outcome;
using testing_support::shippedCatalogs;
using testing_support::TempDir;

bool contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The interval is the mean plus and minus 1.96 standard errors. For {2, 4} the mean is 3, the
// sample deviation 1.414 and the standard error 1, which gives 1.040 to 4.960. Equal differences
// have no spread and so no width, and an empty list gives zeros instead of a division by zero.
TEST(Ablation, PairedMeanAndInterval) {
  struct Case {
    std::vector<double> differences;
    double mean, low, high;
  };
  // {1, 0, 0, -1}: sample deviation sqrt(2/3), standard error 0.408, half width 0.800.
  for (const Case& c : {Case{{}, 0, 0, 0}, Case{{1, 1, 1}, 1, 1, 1},
                        Case{{1, 0, 0, -1}, 0, -0.800, 0.800}, Case{{2, 4}, 3, 1.040, 4.960}}) {
    const sim::PairedEffect e = sim::pairedEffect(c.differences);
    EXPECT_NEAR(e.mean, c.mean, 1e-3) << c.differences.size();
    EXPECT_NEAR(e.low, c.low, 1e-3) << c.differences.size();
    EXPECT_NEAR(e.high, c.high, 1e-3) << c.differences.size();
  }
}

TEST(Ablation, RunsArePairedBySeedAndUnfinishedPairsLeftOut) {
  auto run = [](unsigned long long seed, Outcome outcome, int stage,
                std::vector<std::string> treasures = {}) {
    sim::RunRecord r;
    r.seed = seed;
    r.outcome = outcome;
    r.stage = stage;
    r.treasures = std::move(treasures);
    return r;
  };
  const std::vector<sim::RunRecord> base = {
      run(1, Outcome::Cleared, 33, {"Pillow"}), run(2, Outcome::Lost, 20),
      run(3, Outcome::Lost, 10, {"Pillow"}), run(4, Outcome::Hung, 12, {"Pillow"})};
  // Given in another order: pairing goes by seed.
  const std::vector<sim::RunRecord> ablated = {
      run(4, Outcome::Lost, 12), run(3, Outcome::Crashed, 5), run(2, Outcome::Lost, 20),
      run(1, Outcome::Lost, 30)};
  const sim::AblationResult r =
      sim::compareRuns("Pillow", true, base, ablated, sim::Withheld{"", "Pillow"});
  // Seeds 1 and 2 remain. Seed 3 drops out because its ablated run crashed, and seed 4 because its
  // base run hung; one unfinished side is enough.
  EXPECT_EQ(r.pairs, 2);
  // Counts the pairs whose base run owned the Pillow. Seeds 3 and 4 owned it too, but their pairs
  // are left out.
  EXPECT_EQ(r.met, 1);
  // Differences are base minus ablated, so a positive figure means that the thing helps: seed 1
  // gives 1 - 0, seed 2 gives 0 - 0, and the mean is 0.5.
  EXPECT_NEAR(r.clear.mean, 0.5, 1e-9);
  // Stages go the same way: 33 - 30 = 3 and 20 - 20 = 0, so 1.5.
  EXPECT_NEAR(r.stage.mean, 1.5, 1e-9);
  EXPECT_LT(r.clear.low, 0.5);
  EXPECT_GT(r.clear.high, 0.5);
}

TEST(Ablation, OfferedCardsAndTreasuresCanBeSwitchedOff) {
  const Catalogs& catalogs = shippedCatalogs();
  // A name fills either the card or the treasure, depending on the catalog it belongs to.
  EXPECT_EQ(sim::withheldByName(catalogs, "Hammer3").card, "Hammer3");
  EXPECT_EQ(sim::withheldByName(catalogs, "Pillow").treasure, "Pillow");
  // The hero, a starter, a boss and a misspelling are not offered things.
  for (const char* name : {"Player", "Dog1", "PigBoss2", "Pilow", ""})
    EXPECT_THROW(sim::withheldByName(catalogs, name), std::invalid_argument) << name;

  const auto all = sim::everyAblatable(catalogs);
  EXPECT_TRUE(contains(all, "Hammer3"));
  EXPECT_TRUE(contains(all, "Pillow"));
  EXPECT_FALSE(contains(all, "Dog1"));
  // The list holds each name once, so a card is not tested twice when everything is switched off
  // in turn.
  EXPECT_EQ(std::count(all.begin(), all.end(), "Hammer3"), 1);
  // The treasures and the names that read as cards must add up to the whole list, so nothing of a
  // third kind can slip in.
  EXPECT_EQ(all.size(), catalogs.treasures.entries.size() +
                            std::count_if(all.begin(), all.end(), [](const std::string& n) {
                              return cardIdFromName(n).has_value();
                            }));

  // silenceTreasure changes the catalogs it is given, and the shipped ones are shared with other
  // tests, hence the copy.
  Catalogs copy = catalogs;
  sim::silenceTreasure(copy, sim::Withheld{"", "Pillow"});
  // The treasure keeps its entry and loses only its effects, while all others must still equal the
  // shipped ones.
  for (const auto& t : copy.treasures.entries) {
    const auto* shipped = catalogs.treasures.findTreasure(t.id);
    if (treasureIdName(t.id) == "Pillow")
      EXPECT_EQ(t.effects, rules::TreasureEffects{});
    else
      EXPECT_EQ(t.effects, shipped->effects) << treasureIdName(t.id);
  }
}

// Processor time differs even between two identical runs. With it set to zero, the rest of the row
// can be compared exactly.
std::string withoutCpu(const sim::RunRecord& r) {
  sim::RunRecord copy = r;
  copy.cpuSeconds = 0;
  return sim::toCsvRow(copy);
}

TEST(Ablation, AnUnmetThingChangesNothingAndAMetCardIsNeverTaken) {
  const bool previous = engine::setLogToStderr(false);
  TempDir dir;
  // Each run gets the same seed and limit but its own folder, so no saved profile passes from one
  // to the next and the withheld thing is the only difference.
  auto play = [&](const std::string& folder, sim::Withheld withheld) {
    sim::RunConfig config;
    config.seed = 11;
    config.dataDir = dir.file(folder);
    config.gameSecondsLimit = 300;
    config.withheld = std::move(withheld);
    return sim::playWholeRun(config);
  };
  const sim::RunRecord base = play("base", {});
  ASSERT_FALSE(base.reachable.empty());
  // A treasure the run never owned.
  std::string unowned;
  // Keeps the last treasure that the base run did not own; any such treasure would do.
  for (const auto& t : shippedCatalogs().treasures.entries) {
    const std::string name(treasureIdName(t.id));
    if (!contains(base.treasures, name)) unowned = name;
  }
  ASSERT_FALSE(unowned.empty());
  // The whole row is compared, not just the result, so even one random draw more or less caused by
  // the withholding would be likely to show.
  EXPECT_EQ(withoutCpu(play("treasure", {"", unowned})), withoutCpu(base));

  // A card the bot took: withheld, it is still offered but never comes into the deck.
  std::string taken;
  for (const auto& name : base.picked)
    if (cardIdFromName(name) && contains(base.reachable, name)) taken = name;
  // The picks hold treasures as well as cards, so the loop accepts only names that read as cards
  // and that the run could reach. Without such a card the rest would prove nothing.
  ASSERT_FALSE(taken.empty()) << "the bot took no card in the first battles";
  const sim::RunRecord without = play("card", {taken, ""});
  engine::setLogToStderr(previous);
  // A card dropped from the offers would also pass the two checks below. This one shows that it
  // still came up and was refused.
  EXPECT_TRUE(contains(without.offered, taken) || contains(without.reachable, taken));
  EXPECT_FALSE(contains(without.picked, taken));
  EXPECT_FALSE(contains(without.deck, taken));
}

TEST(Ablation, TheRankingIsDrawnWithIntervals) {
  sim::AblationResult weak;
  weak.name = "Weakling";
  // Mean, low and high are fractions here, and the page shows them in percentage points: 0.08 to
  // 0.16 becomes +8.0 to +16.0.
  weak.clear = {0.01, -0.02, 0.04};
  sim::AblationResult strong;
  strong.name = "Strongman";
  strong.treasure = true;
  strong.clear = {0.12, 0.08, 0.16};
  // The weaker one is passed first, so the order on the page can only come from the ranking.
  const std::string html = sim::ablationHtml({weak, strong});
  EXPECT_NE(html.find("<svg"), std::string::npos);
  // Ranked by effect, the stronger first, each with its interval.
  ASSERT_NE(html.find("Strongman"), std::string::npos);
  EXPECT_LT(html.find("Strongman"), html.find("Weakling"));
  EXPECT_NE(html.find("+8.0 to +16.0"), std::string::npos);
  EXPECT_NE(html.find("-2.0 to +4.0"), std::string::npos);
  const std::string csv = sim::ablationCsv({weak, strong});
  EXPECT_NE(csv.find("Strongman,treasure,"), std::string::npos);
}

TEST(Ablation, TheSimulatorWritesTheEffectBesideTheRuns) {
  TempDir dir;
  const std::string out = dir.file("out");
  const std::string command = std::string(VELMORA_SIM_PATH) +
                              " --runs 2 --seed 11 --jobs 2 --game-limit 120 --ablate Pillow "
                              "--out " +
                              out + " > /dev/null 2>&1";
  // Runs the built program as a process of its own, so the command line, the workers and the
  // written files are tested together.
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream csv(out + "/ablation.csv");
  const std::string table((std::istreambuf_iterator<char>(csv)), {});
  // The leading line break ties the match to the start of a row.
  EXPECT_NE(table.find("\nPillow,treasure,"), std::string::npos) << table;
  std::ifstream html(out + "/report.html");
  const std::string page((std::istreambuf_iterator<char>(html)), {});
  EXPECT_NE(page.find("Switched off"), std::string::npos);

  // A misspelt name must end in an error. Otherwise a batch would run to its end with nothing
  // switched off.
  const std::string misspelt = std::string(VELMORA_SIM_PATH) + " --runs 1 --ablate Pilow --out " +
                               dir.file("bad") + " > /dev/null 2>&1";
  EXPECT_NE(std::system(misspelt.c_str()), 0);
}

}  // namespace
