// The veterans' ladder: its data file is checked as the catalogs are, each level adds one
// handicap, its progress lives under keys of its own (an old profile reads with it closed), a
// Hard clear opens the next level, and a run keeps its level through a resume.
#include <gtest/gtest.h>

#include <string>

#include "core/catalog_error.h"
#include "core/ladder.h"
#include "core/ladder_progress.h"
#include "core/run_end.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "rules/handicaps.h"
#include "rules/rewards.h"
#include "support/game_fixture.h"

namespace {

/// A ladder text of `count` levels, each adding 10 % enemy HP; `change` edits level 1's record.
std::string ladderText(int count, const std::string& first = "") {
  // Levels are numbered from 1 without gaps, so the unedited text is valid whenever the count is
  // high enough.
  std::string t = "{\"levels\": [";
  for (int i = 1; i <= count; ++i) {
    if (i > 1) t += ",";
    // A given first record replaces level 1 whole, while the others keep their numbers from 2 on.
    // The edit is then the only thing wrong with the text.
    if (i == 1 && !first.empty()) {
      t += first;
      continue;
    }
    t += "{\"level\": " + std::to_string(i) +
         ", \"handicap\": \"enemyHp\", \"amount\": 10, \"scorePercent\": 10, \"text\": \"敵\", "
         "\"textEng\": \"Enemies\"}";
  }
  return t + "]}";
}

TEST(LadderFile, BrokenRecordsAreNamedWithTheirField) {
  // Each case pairs one fault with the word the error must contain: a first record numbered 2, an
  // unknown handicap, an entryPace amount of 80, a missing textEng, an unknown field, and nine
  // sound records where ten are wanted.
  const struct {
    std::string first;
    int count;
    std::string where;
  } cases[] = {
      {"{\"level\": 2, \"handicap\": \"enemyHp\", \"amount\": 10, \"scorePercent\": 10, "
       "\"text\": \"a\", \"textEng\": \"a\"}",
       10, "level"},
      {"{\"level\": 1, \"handicap\": \"moreCats\", \"amount\": 10, \"scorePercent\": 10, "
       "\"text\": \"a\", \"textEng\": \"a\"}",
       10, "handicap"},
      {"{\"level\": 1, \"handicap\": \"entryPace\", \"amount\": 80, \"scorePercent\": 10, "
       "\"text\": \"a\", \"textEng\": \"a\"}",
       10, "amount"},
      {"{\"level\": 1, \"handicap\": \"enemyHp\", \"amount\": 10, \"scorePercent\": 10, "
       "\"text\": \"a\"}",
       10, "textEng"},
      {"{\"level\": 1, \"handicap\": \"enemyHp\", \"amount\": 10, \"scorePercent\": 10, "
       "\"text\": \"a\", \"textEng\": \"a\", \"colour\": 3}",
       10, "colour"},
      {"", 9, "levels"},
  };
  for (const auto& c : cases) {
    try {
      Ladder::fromText(ladderText(c.count, c.first), "ladder.json");
      // Reached only if fromText did not throw. It records the failure without leaving the loop,
      // so the remaining cases still run.
      ADD_FAILURE() << "accepted a broken " << c.where;
    } catch (const CatalogError& e) {
      // The message must name both the file and the field, since that is what someone editing the
      // data has to go by.
      const std::string message = e.what();
      EXPECT_NE(message.find("ladder.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.where), std::string::npos) << message;
    }
  }
  // The counterpart to the cases above: ten unedited records load, so the refusals come from the
  // edits.
  EXPECT_EQ(Ladder::fromText(ladderText(10), "ladder.json").top(), 10);
}

TEST(LadderFile, EveryShippedLevelAddsOneHandicapInBothLanguages) {
  const Ladder& ladder = testing_support::shippedCatalogs().ladder;
  // Stops here if the ladder is too short, because the loop below would otherwise pass with little
  // or nothing compared.
  ASSERT_GE(ladder.top(), Ladder::kMinLevels);
  // Level 0 carries no handicap and is the base that level 1 is compared with.
  EXPECT_EQ(ladder.handicapsAt(0), rules::Handicaps{});
  for (int level = 1; level <= ladder.top(); ++level) {
    // handicapsAt gives the sum of all levels up to the one asked for, so the difference between
    // two neighbours is what the upper level adds.
    const rules::Handicaps below = ladder.handicapsAt(level - 1);
    const rules::Handicaps here = ladder.handicapsAt(level);
    int changed = 0;
    // Each kind holds a name and a pointer to a member of Handicaps, which lets one loop compare
    // them all. A new handicap is covered here only once it is listed in kHandicapKinds.
    for (const auto& kind : rules::kHandicapKinds) {
      EXPECT_GE(here.*kind.field, below.*kind.field) << "level " << level << " " << kind.name;
      if (here.*kind.field != below.*kind.field) ++changed;
    }
    // Counts changed numbers, so a level may raise a handicap that a lower level already brought
    // in, but may not touch two at once.
    EXPECT_EQ(changed, 1) << "level " << level << " adds one handicap";
    EXPECT_GT(here.scorePercent, below.scorePercent) << "level " << level;
    EXPECT_FALSE(ladder.level(level).text[0].empty());
    EXPECT_FALSE(ladder.level(level).text[1].empty());
  }
  // A level above the top reads as the top one, so it neither fails nor adds more.
  EXPECT_EQ(ladder.handicapsAt(ladder.top() + 5), ladder.handicapsAt(ladder.top()));
}

TEST(Handicaps, EachRuleReadsItsOwnNumber) {
  // Each number differs in its effect: 30 HP plus 50 % is 45, attack 4 plus 25 % is 5, a delay of
  // 5 less 20 % is 4, a price of 150 plus half is 225, and 100 gold less 30 % is 70. Half of a
  // heal of 101 is rounded down to 50.
  rules::Handicaps h;
  h.enemyHpPercent = 50;
  h.enemyPowerPercent = 25;
  h.entryPacePercent = 20;
  h.shopHealPercent = 50;
  h.treasurePricePercent = 50;
  h.clearGoldPercent = 30;
  h.startHpLoss = 15;
  EXPECT_EQ(rules::handicappedEnemyHp(30, h), 45);
  EXPECT_EQ(rules::handicappedEnemyAttack(4, h), 5);
  EXPECT_FLOAT_EQ(rules::handicappedEntryDelay(5.f, h), 4.f);
  EXPECT_EQ(rules::shopHealAmount(101, h), 50);
  EXPECT_EQ(rules::handicappedTreasurePrice(150, h), 225);
  EXPECT_EQ(rules::handicappedClearGold(100, h), 70);
  EXPECT_EQ(rules::handicappedStartHp(50, h), 35);
  // 10 - 15 would be below zero, so the result is held at 1.
  EXPECT_EQ(rules::handicappedStartHp(10, h), 1) << "a run starts alive";
  // With nothing set each rule must hand its input back unchanged, which is what runs off the
  // ladder rely on.
  const rules::Handicaps none;
  EXPECT_EQ(rules::handicappedEnemyHp(30, none), 30);
  EXPECT_EQ(rules::shopHealAmount(101, none), 101);
  EXPECT_FLOAT_EQ(rules::handicappedEntryDelay(5.f, none), 5.f);
}

TEST(Handicaps, TheLaddersPercentIsAddedToTheMultipliedScoreOnly) {
  rules::RunScore s;
  s.stage = 34;
  s.maxHp = 100;
  s.mode = Mode::Hard;
  s.cleared = true;
  const int plain = s.total();
  s.ladderPercent = 50;
  // The clear bonus is taken off both sides before comparing. With a made-up total of 1000 and a
  // bonus of 200, 50 % gives 800 * 3 / 2 + 200 = 1400, not 1500.
  EXPECT_EQ(s.total() - s.clearBonus(), (plain - s.clearBonus()) * 3 / 2);
  EXPECT_EQ(s.clearBonus(), rules::kClearBonus + rules::kNoLifeBonus + rules::kNoUpgradeBonus +
                                rules::kNoDeleteBonus);
}

// Its clear helper reports a finished run through recordGameOver, so levels are opened here by the
// run's end itself and not by writing the key.
class LadderProgressTest : public testing_support::GameFixture {
 protected:
  const Ladder& ladder() { return context().ladder(); }
  engine::KeyValueStore& store() { return context().store; }
  void clear(Mode mode, int level) {
    run_history::GameOver end;
    end.mode = mode;
    end.stage = 34;
    end.ladderLevel = level;
    run_history::recordGameOver(store(), end);
  }
};

TEST_F(LadderProgressTest, AnOldProfileReadsClosedAndHardClearsOpenOneLevelEach) {
  SaveData profile = context().profile();
  profile.init();
  // Taken after init and before the first clear, as the text that the profile is compared with at
  // the end.
  const std::string before = store().getString(SaveData::kKeySaveData);
  EXPECT_EQ(ladder_progress::openLevel(store(), ladder()), 0);
  EXPECT_EQ(ladder_progress::choose(store(), ladder(), 3), 0) << "nothing open to choose";

  clear(Mode::Normal, 0);
  EXPECT_EQ(ladder_progress::openLevel(store(), ladder()), 0) << "a Normal clear opens nothing";
  clear(Mode::HardNoPower, 0);
  EXPECT_EQ(ladder_progress::openLevel(store(), ladder()), 0);
  // A Hard clear at level n opens n + 1: level 0 opens 1, repeating it leaves 1, and clearing
  // level 1 opens 2.
  clear(Mode::Hard, 0);
  EXPECT_EQ(ladder_progress::openLevel(store(), ladder()), 1);
  clear(Mode::Hard, 0);
  EXPECT_EQ(ladder_progress::openLevel(store(), ladder()), 1) << "level 0 again opens no more";
  clear(Mode::Hard, 1);
  EXPECT_EQ(ladder_progress::openLevel(store(), ladder()), 2);
  // choose returns the level actually taken, so 5 becomes 2 here and -1 becomes 0.
  EXPECT_EQ(ladder_progress::choose(store(), ladder(), 5), 2) << "held to the levels open";
  EXPECT_EQ(ladder_progress::choose(store(), ladder(), -1), 0);

  // Past the top the ladder reads as its top.
  store().setInt(ladder_progress::kOpenLevelKey, 999);
  EXPECT_EQ(ladder_progress::openLevel(store(), ladder()), ladder().top());

  // The profile's own text carries none of it: only the clears' best results changed it.
  SaveData::Item item = *SaveData::fromJson(store().getString(SaveData::kKeySaveData));
  // The three best stages are copied from the present profile into the old one, so the equality
  // demands that every other field is as it was before the clears.
  SaveData::Item expected = *SaveData::fromJson(before);
  expected.normalStage = item.normalStage;
  expected.hardStage = item.hardStage;
  expected.hardNoPowerStage = item.hardNoPowerStage;
  EXPECT_EQ(item, expected);
  EXPECT_EQ(SaveData::toJson(SaveData::freshItem()).find("ladder"), std::string::npos);
}

TEST_F(LadderProgressTest, AHardRunTakesTheChosenLevelAndKeepsItThroughAResume) {
  SaveData profile = context().profile();
  profile.init();
  // Opening comes before choosing, because choose is held to the open level.
  store().setInt(ladder_progress::kOpenLevelKey, ladder().top());
  ladder_progress::choose(store(), ladder(), ladder().top());
  const rules::Handicaps top = ladder().handicapsAt(ladder().top());

  RunState& run = context().run;
  run.startNew(Mode::Hard, profile);
  // Must be read between startNew and beginRun, as beginRun takes the handicap's HP loss off the
  // maximum.
  const int plainHp = run.maxHp();
  ladder_progress::beginRun(store(), ladder(), run, false);
  EXPECT_EQ(run.ladderLevel(), ladder().top());
  EXPECT_EQ(run.handicaps(), top);
  EXPECT_EQ(run.maxHp(), plainHp - top.startHpLoss);
  EXPECT_EQ(rules::scoreOf(run).ladderPercent, top.scorePercent);

  // Put aside and taken up again, in a fresh run state: the same level, the HP not lowered twice.
  const SuspensionData kept = run.suspension();
  RunState resumed(context().treasures());
  // resume brings back the saved maximum, already lowered when the run began; resumeRun then
  // restores the level and its handicaps without subtracting the loss again.
  resumed.resume(kept, false, false);
  ladder_progress::resumeRun(store(), ladder(), resumed);
  EXPECT_EQ(resumed.ladderLevel(), ladder().top());
  EXPECT_EQ(resumed.maxHp(), run.maxHp());

  // The same run object was at the top level a moment ago, and the store still holds that choice.
  // beginRun has to come out at level 0 with no handicaps, leaving nothing behind from the earlier
  // run.
  for (Mode other : {Mode::Normal, Mode::NormalNoPower, Mode::HardNoPower}) {
    run.startNew(other, profile);
    ladder_progress::beginRun(store(), ladder(), run, false);
    EXPECT_EQ(run.ladderLevel(), 0) << "only Hard climbs";
    EXPECT_EQ(run.handicaps(), rules::Handicaps{});
  }
  run.startNew(Mode::Hard, profile);
  // The last argument marks the daily run, and it wins over both Hard mode and the chosen level.
  ladder_progress::beginRun(store(), ladder(), run, true);
  EXPECT_EQ(run.ladderLevel(), 0) << "the daily run is no ladder run";
}

}  // namespace
