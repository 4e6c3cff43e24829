#include <gtest/gtest.h>

#include "battle/hero_hit_log.h"
#include "battle_fixture.h"
#include "screens/hit_recap.h"

namespace {

using battle_test::BattleFixture;
using battle_test::CardType;

struct FatalCase {
  const char* name;
  CardType type;
  float range;
};

class HitRecapTest : public BattleFixture, public ::testing::WithParamInterface<FatalCase> {};

// A weak hero in a seeded battle against two enemies: a soft one that lands the first hits and
// a hard one that keeps hitting until the hero falls. The recap must name the one whose hit
// brought the hero to 0, however it arrived (a blow, or a shot that flew to the hero).
TEST_P(HitRecapTest, NamesTheAttackerOfTheFatalHit) {
  HeroHitLog& log = HeroHitLog::of(engine);
  log.startRun();
  rec(CardId::Dog1).power = 1;
  rec(CardId::Dog1).cardNameEng = "Pup";
  rec(CardId::Monkey1).power = 4;
  rec(CardId::Monkey1).cardType = GetParam().type;
  rec(CardId::Monkey1).shotRange = GetParam().range;
  rec(CardId::Monkey1).cardNameEng = "Stinger";
  testing_support::setUpRun(run(), {.hp = 12});
  startBattle({0, -4, 0});
  manager->nextSpawnTime = 1e6f;  // only this test's enemies
  spawn(CardId::Dog1, {0.6f, -3.2f, 0}, false);
  spawn(CardId::Monkey1, {-0.6f, -3.2f, 0}, false);
  for (int i = 0; i < 60 * 30 && hero->hp > 0; ++i) engine.stepFrames(1);
  ASSERT_EQ(hero->hp, 0) << "the enemies never finished the hero";

  const HeroHit* last = log.lastHit();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->attacker, CardId::Monkey1);
  EXPECT_EQ(last->hpAfter, 0);
  int damage = 0;
  for (const HeroHit& h : log.lastSeconds(1e9)) damage += h.damage;
  EXPECT_EQ(damage, 12) << "every point the hero lost is in the ring";
  EXPECT_EQ(log.topAttacker(), CardId::Monkey1);

  const auto lines = hit_recap::lines(log, battleContext);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NE(lines[0].find("Finished by Stinger"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("HP 12"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("Stinger"), std::string::npos) << lines[2];
}

INSTANTIATE_TEST_SUITE_P(Ways, HitRecapTest,
                         ::testing::Values(FatalCase{"Blow", CardType::Fighter, 1.5f},
                                           FatalCase{"Shot", CardType::Shooter, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeroHitLogRing, KeepsTheNewestHitsAndTheRunTallyPastItsCapacity) {
  HeroHitLog log;
  log.startRun();
  for (int i = 0; i < static_cast<int>(HeroHitLog::kCapacity) + 10; ++i) {
    log.record({0, i % 2 ? CardId::Dog1 : CardId::Pig1, 1, false, false, 100 - i});
  }
  const auto hits = log.lastSeconds(1e9);
  ASSERT_EQ(hits.size(), HeroHitLog::kCapacity);
  EXPECT_EQ(hits.front().hpAfter, 100 - 10) << "the oldest ten fell out";
  EXPECT_EQ(hits.back().hpAfter, 100 - static_cast<int>(HeroHitLog::kCapacity) - 9);
  EXPECT_EQ(log.runDamage().at(CardId::Dog1) + log.runDamage().at(CardId::Pig1),
            static_cast<int>(HeroHitLog::kCapacity) + 10);
  log.startRun();
  EXPECT_EQ(log.lastHit(), nullptr);
  EXPECT_TRUE(log.runDamage().empty());
}

}  // namespace
