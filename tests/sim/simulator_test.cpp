// The simulator: its rows and figures, a short real run, and a batch in which one worker
// crashes and one hangs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/log.h"
#include "sim/report.h"
#include "sim/run_record.h"
#include "sim/simulator.h"
#include "sim/whole_run.h"
#include "support/game_fixture.h"

namespace {

using testing_support::TempDir;

// Every field gets a value unlike its default, so one that is lost or swapped on the way has a
// good chance of showing.
TEST(RunRecord, RowReadsBackAsWritten) {
  sim::RunRecord r;
  r.seed = 42;
  r.mode = "HardNoPower";
  r.outcome = sim::Outcome::Crashed;
  r.stage = 17;
  r.score = 1234;
  r.rubies = 61;
  r.deck = {"Dog1", "Dog1", "Hammer2"};
  r.treasures = {"Peach"};
  r.offered = {"Dog2", "Peach"};
  r.picked = {"Peach"};
  r.gameSeconds = 812.5;
  r.cpuSeconds = 0.25;
  r.hpByStage = {{1, 70}, {2, 64}};
  r.chestStages = 3;
  r.chestsBroken = 2;
  r.actionLog = "logs/run-42.actions";
  r.reachable = {"Dog2", "Hammer3"};
  r.hungReason = "the battle of stage 17 went on past 1200 game seconds";
  sim::RunRecord back;
  ASSERT_TRUE(sim::fromCsvRow(sim::toCsvRow(r), back));
  // Two equal rows alone could hide a field that is never written. That is why some fields are
  // also compared directly below.
  EXPECT_EQ(sim::toCsvRow(back), sim::toCsvRow(r));
  EXPECT_EQ(back.hpByStage, r.hpByStage);
  EXPECT_EQ(back.deck, r.deck);
  EXPECT_EQ(back.reachable, r.reachable);
  EXPECT_EQ(back.hungReason, r.hungReason);

  // An empty row, an unknown outcome, a stray x in a column that may be empty, and a row that ends
  // two fields early. Each must be refused, not read in part.
  for (const char* bad :
       {"", "1,Normal,won,1,0,0,,,,,0,0,,0,0,,,", "1,Normal,lost,1,0,0,,,,,0,0,x,0,0,,,",
        "1,Normal,lost,1,0,0,,,,,0,0,,0,0,"})
    EXPECT_FALSE(sim::fromCsvRow(bad, back)) << bad;
}

// For 5 of 10 the limits lie 0.2634 either side of one half. The interval stays within 0 and 1 and
// keeps a width even at 0 of 10 or 10 of 10, where a plain normal interval would shrink to a
// point. No trials at all gives 0 to 1, meaning nothing is known.
TEST(Report, WilsonIntervals) {
  struct Case {
    int successes, trials;
    double low, high;
  };
  for (const Case& c :
       {Case{5, 10, 0.2366, 0.7634}, Case{0, 10, 0.0, 0.2775}, Case{10, 10, 0.7225, 1.0},
        Case{300, 1000, 0.2724, 0.3292}, Case{0, 0, 0.0, 1.0}}) {
    const sim::Interval i = sim::wilsonInterval(c.successes, c.trials);
    EXPECT_NEAR(i.low, c.low, 1e-3) << c.successes << "/" << c.trials;
    EXPECT_NEAR(i.high, c.high, 1e-3) << c.successes << "/" << c.trials;
  }
}

TEST(Report, HoldersAreComparedWithTheRunsWithoutIt) {
  auto run = [](sim::Outcome outcome, std::vector<std::string> deck,
                std::vector<std::string> offered, std::vector<std::string> picked) {
    sim::RunRecord r;
    r.mode = "Normal";
    r.outcome = outcome;
    r.deck = std::move(deck);
    r.offered = std::move(offered);
    r.picked = std::move(picked);
    return r;
  };
  using sim::Outcome;
  const std::vector<sim::RunRecord> runs = {
      run(Outcome::Cleared, {"Dog1", "Hammer2"}, {"Hammer2"}, {"Hammer2"}),
      run(Outcome::Lost, {"Dog1", "Hammer2"}, {"Hammer2"}, {"Hammer2"}),
      run(Outcome::Lost, {"Dog1"}, {"Hammer2"}, {}),
      run(Outcome::Lost, {"Dog1"}, {}, {}),
      // Crashed runs count for nothing.
      run(Outcome::Crashed, {"Hammer2"}, {"Hammer2"}, {"Hammer2"}),
  };
  // Keyed by name, so the checks do not depend on the order in which the items are returned.
  std::map<std::string, sim::ItemStats> byName;
  for (const auto& s : sim::itemStats(runs, false)) byName[s.name] = s;
  const sim::ItemStats& hammer = byName.at("Hammer2");
  // The card was offered in four runs, but the crashed one is left out; two of the remaining three
  // took it, hence the rate of 2/3.
  EXPECT_EQ(hammer.offeredRuns, 3);
  EXPECT_NEAR(hammer.pickRate(), 2.0 / 3, 1e-9);
  EXPECT_EQ(hammer.heldRuns, 2);
  // Of the two finished runs that held it one cleared, and of the two without it none did.
  EXPECT_NEAR(hammer.heldClearRate(), 0.5, 1e-9);
  EXPECT_NEAR(hammer.notHeldClearRate(), 0.0, 1e-9);
  // Dog1 was never offered and still has its figures, because a card in a deck counts as held
  // however it came there.
  EXPECT_EQ(byName.at("Dog1").heldRuns, 4);
  EXPECT_NEAR(hammer.takenClearRate(), 0.5, 1e-9);
  EXPECT_EQ(hammer.passedRuns(), 1);
  EXPECT_FALSE(hammer.judged());  // three runs tell nothing
  // The rates would give 0.5 - 0, yet the difference stays 0 until there are enough runs to judge.
  EXPECT_EQ(hammer.takenDifference(), 0);
}

TEST(Report, TakingIsComparedWithPassingItByOnceEachSideHasEnoughRuns) {
  // Runs that took the card clear 40 of 50, runs that passed it by 10 of 40: +55 points; the
  // runs never offered it (all lost) change nothing.
  std::vector<sim::RunRecord> runs;
  // Adds a block of equal runs. A run that is offered the card but does not take it counts as
  // having passed it by.
  auto add = [&](int count, sim::Outcome outcome, bool offered, bool taken) {
    for (int i = 0; i < count; ++i) {
      sim::RunRecord r;
      r.mode = "Normal";
      r.outcome = outcome;
      if (offered) r.offered = {"Sleep2"};
      if (taken) r.picked = {"Sleep2"};
      runs.push_back(r);
    }
  };
  using sim::Outcome;
  add(40, Outcome::Cleared, true, true);
  add(10, Outcome::Lost, true, true);
  add(10, Outcome::Cleared, true, false);
  add(30, Outcome::Lost, true, false);
  // Were these counted as passing it by, that side would clear 10 of 540 instead of 10 of 40, and
  // the card would look far stronger than it is.
  add(500, Outcome::Lost, false, false);
  runs.front().deck = {"Sleep2"};  // known to the report only through a deck
  sim::ItemStats sleep;
  for (const auto& s : sim::itemStats(runs, false))
    if (s.name == "Sleep2") sleep = s;
  // 50 runs took it and 40 passed it by; the 500 that never saw it are not part of this.
  EXPECT_EQ(sleep.offeredRuns, 90);
  EXPECT_TRUE(sleep.judged());
  // 40 of 50 is 0.8 and 10 of 40 is 0.25.
  EXPECT_NEAR(sleep.takenDifference(), 0.8 - 0.25, 1e-9);
  // So large a difference also has to mark the card's row on the page.
  EXPECT_NE(sim::reportHtml(runs, "t").find("tr class='flag'><td>Sleep2"), std::string::npos);
}

// Tier 2 gives two steps of each boost checked and 6 treasures, and tier 10 gives 30 treasures,
// which is three for each tier.
TEST(Release, TiersReleaseTheirStepsAndTreasures) {
  engine::MemoryStore store;
  sim::releasePower(store, 2);
  SaveData profile(store);
  EXPECT_EQ(profile.getReleasedCount(StatBoost::Life), 2);
  EXPECT_EQ(profile.getReleasedCount(StatBoost::Gold), 2);
  EXPECT_EQ(profile.getReleasedTreasures().size(), 6u);
  EXPECT_EQ(profile.getReleasableLevel(), ReleasableLevel::Level3);
  // Raises the same store from tier 2 to tier 10, so the treasures already released must be
  // neither lost nor counted twice.
  sim::releasePower(store, 10);
  EXPECT_EQ(SaveData(store).getReleasedTreasures().size(), 30u);
}

TEST(Release, LaterModesAreUnlockedAsTheTitleAsks) {
  // Without these results the title offers no Hard button and a run would idle there.
  struct Case {
    Mode mode;
    bool normalCleared, noPowerCleared;
  };
  for (const Case& c :
       {Case{Mode::Normal, false, false}, Case{Mode::Hard, true, false},
        Case{Mode::NormalNoPower, true, false}, Case{Mode::HardNoPower, true, true}}) {
    engine::MemoryStore store;
    sim::unlockMode(store, c.mode);
    // Filled in by getResult, which hands back the stage and score through its arguments.
    int stage = 0, score = 0;
    SaveData(store).getResult(Mode::Normal, stage, score);
    // A mode counts as cleared when its stored stage is above 32. Hard and NormalNoPower need that
    // for Normal, HardNoPower needs it for NormalNoPower as well, and Normal needs nothing.
    EXPECT_EQ(stage > 32, c.normalCleared) << sim::modeName(c.mode);
    SaveData(store).getResult(Mode::NormalNoPower, stage, score);
    EXPECT_EQ(stage > 32, c.noPowerCleared) << sim::modeName(c.mode);
  }
}

TEST(WholeRun, GreedyBotGetsPastTheFirstStage) {
  // The log of a whole run would drown the test's own output, so it is silenced for the run and
  // the earlier setting is put back afterwards.
  const bool previous = engine::setLogToStderr(false);
  TempDir dir;
  sim::RunConfig config;
  config.seed = 11;
  config.dataDir = dir.file("run");
  // Ends the run after 300 game seconds, since only the first stages matter here.
  config.gameSecondsLimit = 300;
  const sim::RunRecord r = sim::playWholeRun(config);
  engine::setLogToStderr(previous);
  ASSERT_FALSE(r.hpByStage.empty());
  // Each entry pairs a stage with the hp at the start of its battle, so a last entry of stage 2 or
  // more means that the first battle was won.
  EXPECT_GE(r.hpByStage.back().first, 2)
      << "ended " << sim::outcomeName(r.outcome) << " at stage " << r.stage;
  // One entry per battle, as it begins: not another when the stage moves on at its end.
  for (size_t i = 1; i < r.hpByStage.size(); ++i)
    EXPECT_LT(r.hpByStage[i - 1].first, r.hpByStage[i].first) << "entry " << i;
}

TEST(WholeRun, TheWatchdogStopsABattleThatGoesOnTooLong) {
  const bool previous = engine::setLogToStderr(false);
  TempDir dir;
  sim::RunConfig config;
  config.seed = 11;
  config.dataDir = dir.file("run");
  // Too short for even the first battle, so the watchdog has to step in at stage 1.
  config.battleSecondsLimit = 5;
  const sim::RunRecord r = sim::playWholeRun(config);
  engine::setLogToStderr(previous);
  EXPECT_EQ(r.outcome, sim::Outcome::Hung);
  EXPECT_EQ(r.hungReason, "the battle of stage 1 went on past 5 game seconds");
  // The total also includes the time before the battle, so it may go past 5; staying under 60
  // shows that the run stopped soon after the battle limit.
  EXPECT_LT(r.gameSeconds, 60);
}

// The pictures are drawn once into a shared folder, and a run that is given this folder links to
// them from its own cache.
TEST(WholeRun, ReadsThePicturesDrawnBeforehand) {
  const bool previous = engine::setLogToStderr(false);
  TempDir dir;
  sim::warmPictureCache(dir.file("warm"));
  sim::RunConfig config;
  config.dataDir = dir.file("run");
  config.pictureCache = dir.file("warm");
  // One game second is enough, as the test looks only at the links and not at the play.
  config.gameSecondsLimit = 1;
  sim::playWholeRun(config);
  engine::setLogToStderr(previous);
  // Every picture drawn beforehand is a link in the run's own picture folder, so the run read
  // it rather than drawing it again.
  namespace fs = std::filesystem;
  int drawn = 0;
  for (const auto& entry : fs::directory_iterator(dir.path() / "warm" / "cache")) {
    // Files of other kinds in the cache folder are not pictures and need no link.
    if (entry.path().extension() != ".pic") continue;
    ++drawn;
    const fs::path linked = dir.path() / "run" / "cache" / entry.path().filename();
    // The link test rules out a copy, and the second check follows the link to make sure that it
    // leads to this very picture.
    EXPECT_TRUE(fs::is_symlink(linked)) << linked;
    EXPECT_TRUE(fs::equivalent(linked, entry.path())) << linked;
  }
  // With an empty folder the loop would check nothing and the test would still pass.
  EXPECT_GT(drawn, 0);
}

// A file that cannot be opened gives an empty list, so the size checks in the caller fail before a
// line is read. A last line without a line break still counts.
std::vector<std::string> lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(Simulator, CrashAndHangAreRowsAndTheOthersFinish) {
  TempDir dir;
  const std::string out = dir.file("out");
  // Seed 3 aborts and seed 4 never returns, both inside their first battle; the short game
  // limit ends the others.
  const std::string command = "VELMORA_SIM_FAULT=crash:3,hang:4 " + std::string(VELMORA_SIM_PATH) +
                              " --runs 4 --seed 1 --jobs 4 --wall-limit 45 --game-limit 20 --out " +
                              out + " > /dev/null 2>&1";
  // The batch ends with success although two of its workers fail: a failed run is a result to
  // record, not an error of the simulator. The fault variable is set for this one command only.
  ASSERT_EQ(std::system(command.c_str()), 0);

  const auto rows = lines(out + "/runs.csv");
  // The header and one row for each of the four seeds, the crashed and the hung one included.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], sim::csvHeader());
  // Looked up by seed, so the order in which the rows were written does not matter.
  std::map<unsigned long long, sim::RunRecord> bySeed;
  for (size_t i = 1; i < rows.size(); ++i) {
    sim::RunRecord r;
    ASSERT_TRUE(sim::fromCsvRow(rows[i], r)) << rows[i];
    bySeed[r.seed] = r;
  }
  ASSERT_EQ(bySeed.size(), 4u);
  EXPECT_EQ(bySeed[3].outcome, sim::Outcome::Crashed);
  // Hung covers two cases: seed 4 never returns and can only be stopped from outside by the 45
  // second wall limit, while seed 1 plays on and reaches its game limit.
  EXPECT_EQ(bySeed[4].outcome, sim::Outcome::Hung);
  // The survivors played until the game-time limit.
  EXPECT_EQ(bySeed[1].outcome, sim::Outcome::Hung);
  // Tells the two apart, since this run really got to its 20 game seconds.
  EXPECT_NEAR(bySeed[1].gameSeconds, 20, 0.5);
  EXPECT_FALSE(bySeed[1].hpByStage.empty());
  // A failed run keeps its action log, which starts with what a replay needs.
  for (unsigned long long seed : {3ULL, 4ULL}) {
    ASSERT_FALSE(bySeed[seed].actionLog.empty());
    // The path in the row is relative to the output folder, so that folder goes in front of it.
    const auto log = lines(out + "/" + bySeed[seed].actionLog);
    // Checked before the second line is read, which must name the seed of this very run.
    ASSERT_GE(log.size(), 7u);
    EXPECT_EQ(log[1], "seed " + std::to_string(seed));
  }
  std::ifstream html(out + "/report.html");
  const std::string page((std::istreambuf_iterator<char>(html)), {});
  EXPECT_NE(page.find("<svg"), std::string::npos);
  // The page names the log of the crashed run, so a reader can get from the report to the replay.
  EXPECT_NE(page.find("run-3.actions"), std::string::npos);
}

// Settings are read back from options given in no special order, and whatever cannot be used
// raises SimUsageError instead of falling back to a default.
TEST(Simulator, CommandLine) {
  const sim::SimOptions o =
      sim::parseSimOptions({"--runs", "5", "--mode", "HardNoPower", "--policy", "random", "--seed",
                            "9", "--release", "10", "--jobs", "3", "--out", "x"});
  EXPECT_EQ(o.runs, 5);
  EXPECT_EQ(o.mode, Mode::HardNoPower);
  EXPECT_EQ(o.policy, "random");
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.release, 10);
  EXPECT_EQ(o.jobs, 3);
  const sim::SimOptions ablating =
      sim::parseSimOptions({"--ablate", "Pillow", "--battle-limit", "90"});
  EXPECT_EQ(ablating.ablate, "Pillow");
  EXPECT_EQ(ablating.battleSeconds, 90);
  // A level goes with Hard alone: the list below refuses it for the default mode and for
  // HardNoPower, and refuses a negative one for Hard itself.
  EXPECT_EQ(sim::parseSimOptions({"--mode", "Hard", "--level", "7"}).level, 7);
  // Besides unknown modes, bots and options, the list holds options whose value is missing at the
  // end of the line and numbers just outside their range: 0 runs, a battle limit of 0, and release
  // 11 where 10 is accepted above.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--mode", "Easy"},
                                              {"--level", "3"},
                                              {"--mode", "HardNoPower", "--level", "1"},
                                              {"--mode", "Hard", "--level", "-1"},
                                              {"--ablate"},
                                              {"--battle-limit", "0"},
                                              {"--policy", "clever"},
                                              {"--release", "11"},
                                              {"--runs", "0"},
                                              {"--jobs"},
                                              {"--fast"}})
    EXPECT_THROW(sim::parseSimOptions(bad), sim::SimUsageError) << bad.front();
}

}  // namespace
