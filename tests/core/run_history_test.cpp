/*
 * Checks the text a run is kept as, the stored play time, the random generator's state, the
 * figures drawn from past runs, and the set of cards and treasures already met. The compendium
 * test writes a SQLite file, closes it and opens it again, so what it reads back must have reached
 * the file; the others work on plain values or a memory store.
 */
#include <gtest/gtest.h>

#include "core/history_table.h"
#include "core/run_history.h"
#include "core/run_state.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/store.h"
#include "screens/compendium_screen.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;
using testing_support::TempDir;

TEST(RunHistorySnapshot, ARunReadsBackAsItWasAndDamagedTextIsRefused) {
  SuspensionData run;
  run.stage = 20;
  run.hpMax = 90;
  run.hp = 41;
  run.gold = 230;
  run.addPower = 3;
  run.playMode = Mode::HardNoPower;
  run.isNoRuby = true;
  run.decklist = {CardId::Dog1, CardId::PigBoss2, CardId::Dog1};
  run.ownedTreasures = {TreasureId::HotPot, TreasureId::PremiumTea};
  run.haveSuspension = true;
  // Dog1 stands on both sides of PigBoss2, so the equality fails if the text loses the deck's
  // order or a repeated card.
  EXPECT_EQ(run_history::snapshotFrom(run_history::snapshotText(run)), run);
  // The texts fail for different reasons: nothing at all, a number line that stops after two
  // values, a twelfth number of 9 where the accepted row below has 1, and an empty deck line.
  for (const char* damaged : {"", "12 80", "12 80 64 45 0 0 0 0 0 0 0 9 0\nDog1\n",
                              "12 80 64 45 0 0 0 0 0 0 0 0 0\n\n"}) {
    EXPECT_FALSE(run_history::snapshotFrom(damaged)) << damaged;
  }

  // Numbers out of their ranges are held as the profile's loader holds them (save_limits).
  const auto held = run_history::snapshotFrom(
      "99999999999 2147483647 -5 -2147483648 2147483648 0 0 0 0 0 1000 1 0\nDog1\n");
  ASSERT_TRUE(held);
  // 99999999999 does not fit in 32 bits and 2147483648 is one past INT_MAX, so both must reach the
  // top of their range without wrapping to a negative number.
  EXPECT_EQ(held->stage, save_limits::kStage.max);
  EXPECT_EQ(held->hpMax, save_limits::kHp.max);
  EXPECT_EQ(held->hp, 1) << "a run in a battle has life";
  EXPECT_EQ(held->gold, 0);
  EXPECT_EQ(held->buyLifeCount, save_limits::kMaxCount);
  EXPECT_EQ(held->addPower, save_limits::kPower.max);
  // An hp of -5 is lifted to 1 above, but a maximum this far below zero refuses the whole text.
  EXPECT_FALSE(run_history::snapshotFrom("3 -2147483648 5 0 0 0 0 0 0 0 0 0 0\nDog1\n"))
      << "no life at all is no run";

  // The battle's generator rides along after the run; a row written before it kept none, and a
  // run without treasures still finds its generator line.
  const std::string generator = engine::Random(5).stateText();
  EXPECT_EQ(run_history::snapshotFrom(run_history::snapshotText(run, generator)), run);
  EXPECT_EQ(run_history::snapshotGeneratorState(run_history::snapshotText(run, generator)),
            generator);
  EXPECT_EQ(run_history::snapshotGeneratorState(run_history::snapshotText(run)), "");
  run.ownedTreasures.clear();
  EXPECT_EQ(run_history::snapshotGeneratorState(run_history::snapshotText(run, generator)),
            generator);
}

TEST(RunHistorySeconds, AStoredPlayTimeIsHeldToWhatARunCanHavePlayed) {
  engine::MemoryStore store;
  const struct {
    const char* text;
    double seconds;
  } cases[] = {
      {"", 0},
      {"12.5", 12.5},
      {"nan", 0},
      {"-1", 0},
      {"abc", 0},
      {"12.5s", 0},
      {"-inf", 0},
      {"inf", run_history::kMostRunSeconds},
      {"1e308", run_history::kMostRunSeconds},
      {"1e999", run_history::kMostRunSeconds},
  };
  // Text must be a number to its last character: "12.5s" gives 0, not 12.5. Too large a value is
  // held at the cap, while nan and negatives become 0.
  for (const auto& c : cases) {
    store.setString(run_history::kRunSecondsKey, c.text);
    EXPECT_EQ(run_history::storedRunSeconds(store), c.seconds) << c.text;
  }
  // The cap of ten million seconds is more milliseconds than 32 bits can hold, so the result type
  // must be wider.
  EXPECT_EQ(run_history::runMilliseconds(1e308), 10'000'000'000);
  EXPECT_EQ(run_history::runMilliseconds(-1), 0);
  EXPECT_EQ(run_history::runMilliseconds(2.5), 2500);
}

TEST(RandomState, RestoringItReplaysTheSameDrawsAndForeignTextChangesNothing) {
  engine::Random random(99);
  random.range(0, 100);
  // Saved after one draw, so going back to seed 99 would not pass: the state has to carry the
  // position in the sequence.
  const std::string saved = random.stateText();
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(random.range(0, 1000));
  ASSERT_TRUE(random.restoreState(saved));
  std::vector<int> again;
  for (int i = 0; i < 20; ++i) again.push_back(random.range(0, 1000));
  EXPECT_EQ(again, first);

  const std::string before = random.stateText();
  // One text is a valid state with a number too many and one is its first half. A reader that
  // fills the generator while parsing would leave it changed when it fails here.
  for (const std::string& foreign :
       {std::string(), std::string("1 2 3"), saved + " 7", saved.substr(0, saved.size() / 2)}) {
    EXPECT_FALSE(random.restoreState(foreign)) << foreign.size();
    EXPECT_EQ(random.stateText(), before);
  }

  // Two games' generators: the same seed gives the same draws, and one's draws leave the
  // other where it was.
  engine::Random one(7);
  engine::Random other(7);
  for (int i = 0; i < 5; ++i) one.range(0, 1000);
  engine::Random fresh(7);
  EXPECT_EQ(other.stateText(), fresh.stateText());
  EXPECT_EQ(other.range(0, 1000), fresh.range(0, 1000));
}

TEST(RunHistoryStats, CountsRunsClearsBestsAndWhatClearsHeld) {
  // Every row holds HotPot, so the single count in treasuresInClears below shows that lost and
  // abandoned runs are left out.
  auto row = [](Mode mode, RunResult result, int stage, int score, const char* deck) {
    HistoryRow r;
    r.mode = static_cast<int>(mode);
    r.result = static_cast<int>(result);
    r.stage = stage;
    r.score = score;
    r.deck = deck;
    r.treasures = "HotPot";
    return r;
  };
  const auto stats = run_history::statsOf({
      row(Mode::Normal, RunResult::Cleared, 33, 5000, "Dog1 Dog1 Pig1"),
      row(Mode::Normal, RunResult::Lost, 12, 600, "Dog1"),
      row(Mode::Hard, RunResult::GivenUp, 5, 300, "Pig1"),
  });
  EXPECT_EQ(stats.modes[0].runs, 2);
  EXPECT_EQ(stats.modes[0].clears, 1);
  EXPECT_EQ(stats.modes[0].bestScore, 5000);
  // The Hard run was given up at stage 5, so the best stage does not depend on a clear.
  EXPECT_EQ(stats.modes[1].bestStage, 5);
  EXPECT_EQ(stats.cardsInClears.at(CardId::Dog1), 1) << "a card counts once per run";
  EXPECT_EQ(stats.cardsHeld.at(CardId::Dog1), 2);
  EXPECT_EQ(stats.treasuresInClears.at(TreasureId::HotPot), 1);
  EXPECT_EQ(stats.endStages.at(12), 1);
}

class CompendiumTest : public GameFixture {};

TEST_F(CompendiumTest, TheSeenSetGrowsOnlyByMeetingAndSurvivesARestart) {
  TempDir dir;
  const std::string path = dir.file("velmora.sqlite3");
  {
    // The inner block destroys the store, and with it closes the file, before the same path is
    // opened again below.
    engine::SqliteStore store(path);
    GameContext game(testing_support::shippedCatalogs(), store, Language::English);
    run_history::markSeen(store, {CardId::Dog1, CardId::PigBoss2}, {TreasureId::HotPot});
    // Marking adds to the stored set: the repeated Dog1 changes nothing and the empty treasure
    // list does not remove HotPot.
    run_history::markSeen(store, {CardId::Dog1}, {});

    // Looking through the compendium meets nothing.
    engine::Engine engine;
    CompendiumScreen& screen = compendium_screen::build(engine, game, {});
    engine.stepFrames(2);
    for (int page = 0; page < 8; ++page) {
      screen.showPage(page);
      for (int slot = 0; slot < CompendiumScreen::kTilesPerPage; ++slot) screen.select(slot);
    }
    EXPECT_EQ(screen.tileName(CardId::Dog2), "???");
    EXPECT_EQ(screen.tileName(CardId::Dog1), game.cards().getCardData(CardId::Dog1)->cardNameEng);
  }
  engine::SqliteStore reopened(path);
  const auto seen = run_history::seen(reopened);
  EXPECT_EQ(seen.cards, (std::set<CardId>{CardId::Dog1, CardId::PigBoss2}));
  EXPECT_EQ(seen.treasures, (std::set<TreasureId>{TreasureId::HotPot}));
}

}  // namespace
