/*
 * Plays whole battles on the fixture's engine and reads the battle manager's public state back to
 * check roster timing, the treasure box, payouts, talks and both endings. Tests adjust card
 * records, the run and the profile, start the battle, then advance it in frames or seconds and
 * look just before and just after the moment an event is due. Clock sums therefore matter: each
 * wait adds to the ones before it. Where the roster would get in the way, a test pushes
 * nextSpawnTime out to 1e6 so that no entry comes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "battle_fixture.h"
#include "core/stage_table.h"
#include "engine/log.h"
#include "rules/combat.h"
#include "rules/handicaps.h"

namespace battle_test {
namespace {

using engine::Vec3;

class BattleManagerTest : public BattleFixture {
 protected:
  std::vector<Unit*> enemies() {
    std::vector<Unit*> out;
    for (auto* u : engine.findBehaviours<Unit>()) {
      // The box is a Unit on the enemy side too, so without the chest check it could be taken for
      // a target. Units that have not started yet are left out as well.
      if (!u->isFriend && u->started() && !u->card().abilities.isChest) out.push_back(u);
    }
    return out;
  }
  // Stage 1's kinds with 1, 3 and 2 units an entry; weak, slow walkers.
  void weakStageOne() {
    const std::pair<CardId, int> kinds[] = {
        {CardId::Dog1, 1}, {CardId::Pheasant1, 3}, {CardId::Monkey1, 2}};
    for (auto [id, n] : kinds) {
      CardData& c = rec(id);
      c.unitNum = n;
      // With 1 hp any damaging hit kills, and with power 0 the walkers do not wear the hero down
      // during a long fight.
      c.hpMax = 1;
      c.power = 0;
      c.speed = 0.5f;
    }
  }
  // Null once the box has gone, so tests that dereference the result directly need it still
  // standing.
  Unit* box() {
    return manager->treasureBox ? manager->treasureBox->getBehaviour<Unit>() : nullptr;
  }
  bool resultShown() { return manager->resultPanel->activeSelf(); }
  bool gameoverShown() { return manager->gameoverPanel->activeSelf(); }
};

TEST_F(BattleManagerTest, OrdinaryStageIsWonByDroppingCardsOnceTheBoxIsGone) {
  weakStageOne();
  // High enough that stray hammer hits of 10 do not break the box; it has to leave by vanishing.
  rec(CardId::Box).hpMax = 1000;
  rec(CardId::Hammer1).cardType = CardType::Magic;
  rec(CardId::Hammer1).power = 10;
  rec(CardId::Hammer1).magicRange = 2;
  rec(CardId::Hammer1).obj = "magic";
  // Five copies of one card, so slot 0 holds a hammer whatever is drawn.
  run().setDeck(std::vector<CardId>(5, CardId::Hammer1));
  addDeck();
  startBattle({0, -4, 0});

  ASSERT_EQ(manager->spawnOrder.size(), 4u);
  // remainEnemy starts as the units of the whole roster, not those on the field: a Pheasant1 entry
  // adds 3, a Dog1 entry 1. The box is not counted.
  int expected = 0;
  for (CardId id : manager->spawnOrder) expected += rec(id).unitNum;
  EXPECT_EQ(manager->remainEnemy, expected);
  ASSERT_NE(box(), nullptr);
  const float boxX = box()->gameObject().position().x;
  EXPECT_TRUE(boxX == -1.5f || boxX == 1.5f);

  // Play like a player: whenever a card is affordable, drop it where the first enemy will be.
  int played = 0;
  // At most 1200 frames, 20 s at 60 a second. A battle that never ends fails the isGameEnd check
  // below instead of hanging.
  for (int frame = 0; frame < 60 * 20 && !manager->isGameEnd; ++frame) {
    auto list = enemies();
    if (!list.empty() && hero->getEnergy() >= 1) {
      Vec3 p = list.front()->gameObject().position();
      // Half a unit lower, because the enemy walks down towards the hero while the card lands.
      // Only drops the deck accepts are counted.
      if (deck->playCard(0, {p.x, p.y - 0.5f, 0})) ++played;
    }
    if (manager->remainEnemy == 0 && manager->spawnCount == 4) {
      // Every entry is down, but the box still stands until it vanishes.
      EXPECT_FALSE(resultShown());
    }
    engine.stepFrames(1);
  }
  EXPECT_GT(played, 0);
  EXPECT_TRUE(manager->isGameEnd);
  EXPECT_TRUE(resultShown());
  EXPECT_FALSE(gameoverShown());
  EXPECT_EQ(manager->remainEnemy, 0);
  EXPECT_FALSE(manager->treasureBox);
  EXPECT_EQ(run().cleanMinorBattles(), 1);
  EXPECT_TRUE(engine.time().time >= 14 - 0.1);  // the box went 10 s after the fourth entry at 4 s
}

TEST_F(BattleManagerTest, BoxVanishesTenSecondsAfterTheFourthEntry) {
  rec(CardId::Box).hpMax = 1000;
  startBattle();
  seconds(3.9f);
  EXPECT_EQ(manager->spawnCount, 3);
  seconds(0.2f);
  EXPECT_EQ(manager->spawnCount, 4);
  ASSERT_TRUE(box()->isVanishing);
  // The clock goes from 4.1 s to 13.9 s here, just short of the box's end at 14 s; the next wait
  // takes it to 14.2 s.
  seconds(9.8f);
  EXPECT_TRUE(manager->treasureBox);
  seconds(0.3f);
  EXPECT_FALSE(manager->treasureBox);
  EXPECT_EQ(run().gold(), 100);  // vanishing pays nothing
  EXPECT_EQ(played("treasure_get"), 0);
}

TEST_F(BattleManagerTest, ALadderRunsEnemiesAreTougherSoonerAndJoinedByTheStagesStrongest) {
  rules::Handicaps h;
  h.enemyHpPercent = 50;
  h.enemyPowerPercent = 100;
  h.entryPacePercent = 50;
  h.elites = 2;
  // Has to come before startBattle, since the roster is already built with the elites when it
  // returns.
  run().setLadder(5, h);
  rec(CardId::Box).hpMax = 1000;
  startBattle();
  ASSERT_EQ(manager->spawnOrder.size(), 6u) << "four entries and two elites";
  // The elite is the costliest kind of the stage's own list.
  const std::vector<CardId> kinds = context().stages().getEnemies(1);
  // max_element keeps the first of equals, so on a tie in cost the kind listed earliest in the
  // stage is expected.
  const CardId strongest = *std::max_element(
      kinds.begin(), kinds.end(), [&](CardId a, CardId b) { return rec(a).cost < rec(b).cost; });
  EXPECT_EQ(manager->spawnOrder[4], strongest);
  EXPECT_EQ(manager->spawnOrder[5], strongest);
  // After the first at 1 s, entries come at half the plain delays.
  float plain = 0;
  // An entry's cost sets the wait for the one after it, so the last entry's delay is left out: six
  // entries have five waits.
  for (size_t i = 0; i + 1 < manager->spawnOrder.size(); ++i)
    plain += rules::rosterDelay(rec(manager->spawnOrder[i]).cost, false);
  seconds(1 + plain / 2 - 0.2f);
  EXPECT_EQ(manager->spawnCount, 5);
  seconds(0.4f);
  EXPECT_EQ(manager->spawnCount, 6);
  const auto walking = enemies();
  ASSERT_FALSE(walking.empty());
  for (Unit* u : walking) {
    const int plainHp = rec(u->cardId).hpMax;
    // 50 percent more hp in whole numbers, rounded down: 5 would become 7.
    EXPECT_EQ(u->maxHp(), plainHp * 3 / 2) << cardIdName(u->cardId);
    EXPECT_LE(u->hp, u->maxHp());
    // 100 percent more power doubles the attack, 3 to 6.
    EXPECT_EQ(u->attackWithBonuses(3), 6);
  }
  EXPECT_EQ(box()->hp, 1500) << "the box is an enemy too";
}

TEST_F(BattleManagerTest, BrokenBoxPaysATreasureOrFiftyGold) {
  rec(CardId::Box).hpMax = 5;
  startBattle();
  // Holds back the roster, so remainEnemy must still equal the full sum below: breaking the box
  // does not count as a fallen enemy.
  manager->nextSpawnTime = 1e6f;
  box()->decreaseHp(5, {}, false, false, false);
  engine.stepFrames(2);
  EXPECT_FALSE(manager->treasureBox);
  ASSERT_EQ(run().treasures().size(), 1u);
  EXPECT_LT(static_cast<int>(run().treasures()[0]), 20);  // Rank1 or Rank2
  EXPECT_EQ(played("treasure_get"), 1);
  EXPECT_EQ(manager->remainEnemy,
            std::accumulate(manager->spawnOrder.begin(), manager->spawnOrder.end(), 0,
                            [&](int n, CardId id) { return n + rec(id).unitNum; }));
  seconds(1.1f);
  EXPECT_EQ(engine.find("TreasureGet"), nullptr);
}

TEST_F(BattleManagerTest, BrokenBoxPaysGoldWhenEveryLowerTreasureIsOwned) {
  std::vector<TreasureId> lower;
  // Ids 0 to 19 are the whole range the box can pay from, so owning them leaves only the gold.
  for (int i = 0; i < 20; ++i) lower.push_back(TreasureId(i));
  ownTreasures(lower);
  rec(CardId::Box).hpMax = 5;
  startBattle();
  box()->decreaseHp(5, {}, false, false, false);
  engine.stepFrames(2);
  // The starting 100 plus 50.
  EXPECT_EQ(run().gold(), 150);
  EXPECT_EQ(run().treasures().size(), 20u);
}

struct RosterCase {
  // Seconds from the battle's start, so the first entry's 1 s is included.
  Mode mode;
  float secondEntryAt;
};

class RosterTiming : public BattleManagerTest, public ::testing::WithParamInterface<RosterCase> {};

TEST_P(RosterTiming, WaitsTheEntryCostScaledInTheHardModes) {
  for (CardId id : {CardId::Dog1, CardId::Pheasant1, CardId::Monkey1}) {
    // Equal costs make the wait the same whichever kind comes first. Speed 0 keeps the enemies
    // away from the hero.
    rec(id).cost = 5;
    rec(id).speed = 0;
  }
  setMode(GetParam().mode);
  startBattle();
  seconds(0.95f);
  EXPECT_EQ(manager->spawnCount, 0);
  seconds(0.1f);
  EXPECT_EQ(manager->spawnCount, 1);
  EXPECT_EQ(played("enemy_appear"), 1);
  // The clock stands at 1.05 s, so this stops 0.1 s before the second entry. For Normal that is a
  // wait of 4.85 s, to 5.9 s; the next 0.2 s passes 6 s.
  seconds(GetParam().secondEntryAt - 1.05f - 0.1f);
  EXPECT_EQ(manager->spawnCount, 1);
  seconds(0.2f);
  EXPECT_EQ(manager->spawnCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, RosterTiming,
                         ::testing::Values(RosterCase{Mode::Normal, 6}, RosterCase{Mode::Hard, 5},
                                           RosterCase{Mode::HardNoPower, 5}),
                         [](const auto& info) {
                           return "mode" + std::to_string(static_cast<int>(info.param.mode));
                         });

TEST_F(BattleManagerTest, TutorialPausesAtTheFirstEntryOfTheFirstRuns) {
  profile().incPlayCount();
  startBattle();
  seconds(1.1f);
  ASSERT_EQ(talks.size(), 1u);
  // rfind from position 0 tests for a prefix; the rest of the talk's name is left open.
  EXPECT_EQ(talks[0].rfind("tutorial@", 0), 0u);
  EXPECT_TRUE(manager->isPaused);
  const float left = manager->nextSpawnTime;
  seconds(3);
  EXPECT_EQ(manager->nextSpawnTime, left);  // the roster timer stands still while paused
  manager->resumeFromTalk();
  seconds(1.2f);
  EXPECT_EQ(manager->spawnCount, 2);
  EXPECT_EQ(talks.size(), 1u);
}

class HeroDeath : public BattleManagerTest {
 protected:
  // Leaves the hero 10 of 70 hp beside a dog that hits for 20, so one bite ends the run. Stepping
  // stops on the frame the game ends, and callers count their frames from there. Time then runs at
  // half speed, so 2 s of game time take 240 frames.
  void dieInRun(int playCount) {
    for (int i = 0; i < playCount; ++i) profile().incPlayCount();
    run().loseHp(60);
    startBattle({0, -4, 0});
    manager->nextSpawnTime = 1e6f;
    spawn(CardId::Dog1, {0, -3.2f, 0}, false);
    rec(CardId::Dog1).power = 20;
    rec(CardId::Dog1).speed = 0;
    for (int i = 0; i < 300 && !manager->isGameEnd; ++i) engine.stepFrames(1);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(manager->isGameEnd);
    EXPECT_EQ(run().hp(), 0);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.5f);
    EXPECT_TRUE(hero->isDead);
  }
};

TEST_F(HeroDeath, FirstRunStartsTheFirstDeathTalkAfterTwoSeconds) {
  dieInRun(1);
  engine.stepFrames(3 * 60);  // 1.5 s of game time at half speed
  EXPECT_TRUE(talks.empty());
  EXPECT_FALSE(hero->gameObject().activeSelf());  // hidden 1 s after the fall
  engine.stepFrames(60 + 2);
  EXPECT_EQ(talks, std::vector<std::string>{"playerDead"});
  EXPECT_FALSE(gameoverShown());
  manager->startGameOver();  // the talk's end
  EXPECT_TRUE(gameoverShown());
  EXPECT_FALSE(resultShown());
}

TEST_F(HeroDeath, LaterRunsShowTheGameOverPanelTwoSecondsOfGameTimeLater) {
  dieInRun(2);
  // 234 frames are 1.95 s of game time; the 8 after them reach 242, just past 2 s.
  engine.stepFrames(4 * 60 - 6);
  EXPECT_FALSE(gameoverShown());
  engine.stepFrames(8);
  EXPECT_TRUE(gameoverShown());
  EXPECT_TRUE(talks.empty());
  EXPECT_EQ(played("hero_defeat"), 1);
}

TEST_F(HeroDeath, FirstRunAfterItsRetryShowsThePanel) {
  // A continued run skips the first-death talk even though the play count is still 1.
  run().setContinued(true);
  dieInRun(1);
  engine.stepFrames(4 * 60 + 2);
  EXPECT_TRUE(gameoverShown());
  EXPECT_TRUE(talks.empty());
}

TEST_F(BattleManagerTest, DeathOnTheFrameTheLastEnemyFallsIsADefeat) {
  startBattle();
  manager->nextSpawnTime = 1e6f;
  // Sets up the win, no enemies and no box, together with 0 hp before a single frame runs, so the
  // manager meets both endings at once and defeat must take precedence.
  manager->remainEnemy = 0;
  box()->vanishUnit(0);
  run().setHp(0);
  engine.stepFrames(2);
  EXPECT_TRUE(manager->isGameEnd);
  EXPECT_FALSE(resultShown());
  EXPECT_TRUE(hero->isDead);
}

TEST_F(BattleManagerTest, BossStageIsWonByTheBossAloneAndHealsHalfTheMaxHp) {
  goToStage(10);
  // Raises the current hp along with the maximum, which is why losing 55 leaves 20.
  run().raiseMaxHp(5);  // 75
  run().loseHp(55);     // 20
  // Any of the three may be the stage's boss, so all are prepared.
  for (CardId id : {CardId::PheasantBoss1, CardId::OctopusBoss1, CardId::DogBoss1}) {
    rec(id).speed = 0;
    rec(id).hpMax = 500;
  }
  rec(CardId::Cat1).attackSpeed = 1000;
  startBattle();
  ASSERT_EQ(manager->bosses.size(), 1u);
  Unit* boss = manager->bosses[0]->getBehaviour<Unit>();
  EXPECT_EQ(boss->gameObject().position(), Vec3(0, 5.5f, 0));
  auto cats = unitsOf(CardId::Cat1);
  engine.stepFrames(1);
  cats = unitsOf(CardId::Cat1);
  ASSERT_EQ(cats.size(), 2u);
  EXPECT_EQ(cats[0]->gameObject().position(), Vec3(-3, 5.5f, 0));
  EXPECT_EQ(cats[1]->gameObject().position(), Vec3(3, 5.5f, 0));
  EXPECT_EQ(manager->treasureBox, engine::ObjectRef());

  boss->hp = 0;
  engine.stepFrames(2);
  EXPECT_TRUE(manager->isGameEnd);
  EXPECT_FALSE(resultShown());
  seconds(1.9f);
  EXPECT_FALSE(resultShown());
  seconds(0.2f);
  EXPECT_TRUE(resultShown());
  // Integer division: 75 / 2 is 37.
  EXPECT_EQ(run().hp(), 57);  // 20 + 75 / 2
  EXPECT_EQ(run().cleanBossBattles(), 1);
  EXPECT_EQ(unitsOf(CardId::Cat1).size(), 2u);  // the summoners do not matter
}

TEST_F(BattleManagerTest, LastStageTalkPlaysOnlyInTheProfilesFirstStoryBattle) {
  goToStage(32);
  rec(CardId::Sheep).speed = 0;
  startBattle();
  EXPECT_TRUE(manager->isPaused);
  seconds(1.4f);
  EXPECT_TRUE(talks.empty());
  seconds(0.2f);
  EXPECT_EQ(talks, std::vector<std::string>{"sheep"});
  EXPECT_TRUE(profile().getDoneSheepBattle());
  EXPECT_FALSE(profile().getDoneOriginBattle());
}

TEST_F(BattleManagerTest, LaterStoryBattlesStartWithoutTheTalk) {
  // The profile flag alone decides: with it set, neither the talk nor the opening pause happens.
  profile().setDoneSheepBattle(true);
  goToStage(32);
  rec(CardId::Sheep).speed = 0;
  startBattle();
  seconds(2);
  EXPECT_TRUE(talks.empty());
  EXPECT_FALSE(manager->isPaused);
}

TEST_F(BattleManagerTest, ClearingTheLastStageShowsTheGameOverPanel) {
  setMode(Mode::Hard);
  goToStage(33);
  // Keeps this stage's own story talk from pausing the battle.
  profile().setDoneOriginBattle(true);
  rec(CardId::Origin).speed = 0;
  startBattle();
  // Removes the object without bringing its hp to 0; a boss that is simply gone also counts as
  // beaten.
  manager->bosses[0]->destroy();
  seconds(2.2f);
  EXPECT_TRUE(gameoverShown());
  EXPECT_FALSE(resultShown());
  EXPECT_EQ(run().stage(), 34);
}

TEST_F(BattleManagerTest, RemainEnemyNeverGoesNegativeAndCountsTalkEnemies) {
  startBattle();
  manager->remainEnemy = 1;
  manager->decRemainEnemy();
  // The second call finds the count at 0 and must leave it there.
  manager->decRemainEnemy();
  EXPECT_EQ(manager->remainEnemy, 0);
  manager->summonTalkEnemy({0, 3, 0}, CardId::Sheep);
  EXPECT_EQ(manager->remainEnemy, 1);
  engine.stepFrames(1);
  EXPECT_EQ(unitsOf(CardId::Sheep).size(), 1u);
}

TEST_F(BattleManagerTest, EnergyReadoutRoundsDown) {
  startBattle();
  // Rounding to nearest would show 8, more than the hero can spend.
  hero->energy = 7.9f;
  engine.stepFrames(1);
  EXPECT_EQ(manager->energyReadout(), "7");
}

}  // namespace
}  // namespace battle_test
