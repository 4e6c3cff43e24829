/*
 * Tests of spells and bullets in a running battle. Both are built straight from the prefabs,
 * without a card being played or, mostly, a shooter firing, and then given their data before the
 * next frame runs. The spell tests edit one card record, cast, wait past the one-second fall and
 * read HP and status values on units, hero and run. The bullet tests reuse that setup and work out
 * flight times from distance and speed, while the last two let the hero and units fire by
 * themselves.
 */
#include <gtest/gtest.h>

#include "battle/battle_layers.h"
#include "battle/bullet.h"
#include "battle/magic.h"
#include "battle_fixture.h"

namespace battle_test {
namespace {

using engine::Vec3;

class MagicTest : public BattleFixture {
 protected:
  // The targets stand still and have no power, so HP changes come from the spell or shot under
  // test. With 100 HP, the damage reads straight off what is left.
  void SetUp() override {
    BattleFixture::SetUp();
    for (CardId id : {CardId::Dog2, CardId::Dog3}) {
      rec(id).speed = 0;
      rec(id).hpMax = 100;
      rec(id).power = 0;
      rec(id).attackSpeed = 1000;
    }
    CardData& m = rec(CardId::Hammer1);
    m.cardType = CardType::Magic;
    m.magicRange = 2;
  }
  // By default the hero stands far below the targets near y 0, outside the spell circles. Tests
  // that want the hero inside pass a position.
  void start(Vec3 heroAt = {0, -40, 0}) {
    startBattle(heroAt);
    manager->nextSpawnTime = 1e6f;
  }
  // The side is chosen here because the same prefab serves both the player's spells and the
  // enemy's.
  Magic& cast(CardId id, Vec3 at, bool enemy = false) {
    Magic& m = battle_prefabs::makeMagic(engine, battleContext, refs(), at);
    m.cardId = id;
    m.isEnemyMagic = enemy;
    return m;
  }
  CardData& spell() { return rec(CardId::Hammer1); }
};

// The spell starts about 3 units above its target. With the first frame counted, the checks fall
// at about 0.97 s and 1.07 s around the landing, and at 1.47 s and 1.57 s around the removal.
TEST_F(MagicTest, LandsAfterOneSecondAndIsGoneHalfASecondLater) {
  spell().power = 4;
  start();
  Unit& enemy = spawn(CardId::Dog2, {20, 0}, false);
  engine.stepFrames(1);
  engine::Ref<Magic> m(&cast(CardId::Hammer1, {20, 0, 0}));
  engine.stepFrames(1);
  EXPECT_NEAR(m->gameObject().position().y, 3, 0.1f);
  seconds(0.95f);
  EXPECT_EQ(enemy.hp, 100);
  seconds(0.1f);
  EXPECT_EQ(enemy.hp, 96);
  EXPECT_EQ(played("magic_land"), 1);
  seconds(0.4f);
  EXPECT_TRUE(m);
  seconds(0.1f);
  EXPECT_FALSE(m);
}

// The player's spell does 4 + 3 = 7, taking 100 to 93. The enemy's spell does its plain 4 to the
// friend and to the hero, although the treasures are owned.
TEST_F(MagicTest, TrigramFurnaceBonusOnlyForThePlayersDamagingMagic) {
  ownTreasures({TreasureId::TrigramFurnace, TreasureId::Flask, TreasureId::Pillow});
  spell().power = 4;
  start({30, 0, 0});
  Unit& enemy = spawn(CardId::Dog2, {20, 0}, false);
  Unit& friendUnit = spawn(CardId::Dog2, {30.5f, 0}, true);
  engine.stepFrames(1);
  cast(CardId::Hammer1, {20, 0, 0});
  cast(CardId::Hammer1, {30, 0, 0}, true);
  seconds(1.1f);
  EXPECT_EQ(enemy.hp, 93);
  EXPECT_EQ(friendUnit.hp, 96);
  EXPECT_EQ(run().hp(), 66);  // the hero stands in the enemy spell too
  // Zero bases never gain the bonuses.
  EXPECT_EQ(enemy.poison, 0);
  EXPECT_EQ(enemy.sleep, 0);
}

// Flask and Pillow add 1 each: poison 2 becomes 3 and sleep 3 becomes 4, with a margin because
// sleep runs down. The second unit is 2.5 away, outside the range of 2.
TEST_F(MagicTest, PoisonSleepAndBuffsWithTheirBonuses) {
  ownTreasures({TreasureId::Flask, TreasureId::Pillow});
  spell().poison = 2;
  spell().sleep = 3;
  spell().addPower = 2;
  spell().addAttackSpeed = 0.5f;
  start();
  Unit& enemy = spawn(CardId::Dog2, {20, 0}, false);
  Unit& outside = spawn(CardId::Dog2, {22.5f, 0}, false);
  engine.stepFrames(1);
  cast(CardId::Hammer1, {20, 0, 0});
  seconds(1.05f);
  EXPECT_EQ(enemy.poison, 3);
  EXPECT_NEAR(enemy.sleep, 4, 0.1f);
  EXPECT_EQ(enemy.powerBuff, 2);
  EXPECT_FLOAT_EQ(enemy.attackSpeedBuff, 0.5f);
  EXPECT_EQ(outside.poison, 0);
}

// One spell, two amounts: the enemy takes 4 + 3 = 7, while the friend and the hero take the bare
// 4.
TEST_F(MagicTest, EnemyAndFriendHitsBothSidesTheFriendsWithRawValues) {
  ownTreasures({TreasureId::TrigramFurnace});
  spell().power = 4;
  spell().isEnemyAndFriend = true;
  start({21.5f, 0, 0});  // inside the circle, out of the enemy's reach
  Unit& enemy = spawn(CardId::Dog2, {20, 0}, false);
  Unit& friendUnit = spawn(CardId::Dog2, {20.5f, 0.5f}, true);
  engine.stepFrames(1);
  cast(CardId::Hammer1, {20, 0, 0});
  seconds(1.1f);
  EXPECT_EQ(enemy.hp, 93);
  EXPECT_EQ(friendUnit.hp, 96);
  EXPECT_EQ(run().hp(), 66);
}

// Buckler lifts the barrier from 3 to 5. The heal of 10 takes the friend from 50 to 60 and the run
// from 40 to 50. The enemy is inside the circle too and gets nothing.
TEST_F(MagicTest, AidGivesBarrierWithBucklerAndHealsTheHero) {
  ownTreasures({TreasureId::Buckler});
  run().loseHp(30);
  spell().isAid = true;
  spell().barrier = 3;
  spell().heal = 10;
  start({20, -1, 0});
  Unit& friendUnit = spawn(CardId::Dog2, {20.5f, 0}, true);
  Unit& enemy = spawn(CardId::Dog2, {19.5f, 0}, false);
  engine.stepFrames(1);
  friendUnit.hp = 50;
  cast(CardId::Hammer1, {20, 0, 0});
  seconds(1.02f);
  EXPECT_NEAR(friendUnit.barrier, 5, 0.05f);
  EXPECT_EQ(friendUnit.hp, 60);
  EXPECT_EQ(run().hp(), 50);
  EXPECT_EQ(enemy.barrier, 0);
}

struct HpCostCase {
  const char* name;
  bool fan;
  int cost;
};

class HpCost : public MagicTest, public ::testing::WithParamInterface<HpCostCase> {};

// Ten percent of 75 is 7.5, paid as 7, or as 5 with the Fan. Energy would reach 97 + 4 = 101 and
// is held at 99. Paying HP this way also ends the no-damage mark.
TEST_P(HpCost, PaysPercentOfTheMaxHpForEnergy) {
  if (GetParam().fan) ownTreasures({TreasureId::Fan});
  run().raiseMaxHp(5);  // 75
  spell().hpCost = 10;
  spell().energyGain = 4;
  start();
  hero->barrier = 100;  // the cost ignores the barrier
  hero->energy = 97;
  cast(CardId::Hammer1, {20, 0, 0});
  seconds(1.02f);
  EXPECT_EQ(run().hp(), 75 - GetParam().cost);
  EXPECT_FLOAT_EQ(hero->energy, 99);
  EXPECT_FALSE(manager->isNodamage);
}

INSTANTIATE_TEST_SUITE_P(Cases, HpCost,
                         ::testing::Values(HpCostCase{"plain", false, 7},
                                           HpCostCase{"fan", true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Concentration is in percent: 1 + 0.20 from the card + 0.10 from Cushion = 1.3. No hpCost is set,
// so the 5 energy is not paid out, and about a second of regeneration stays below 1.
TEST_F(MagicTest, ConcentrationRaisesTheRateAndEnergyNeedsAnHpCost) {
  ownTreasures({TreasureId::Cushion});
  spell().concentration = 20;
  spell().energyGain = 5;
  start();
  const float e = hero->energy;
  cast(CardId::Hammer1, {20, 0, 0});
  seconds(1.02f);
  EXPECT_NEAR(hero->energyRateFactor, 1.3f, 1e-5);
  EXPECT_LT(hero->energy - e, 1);  // only regeneration, no card energy
}

TEST_F(MagicTest, EnemyMagicSkipsTheHeroEffectsAndLandsDuringAPauseWithoutDamage) {
  spell().concentration = 20;
  spell().power = 5;
  spell().poison = 1;
  start();
  Unit& enemy = spawn(CardId::Dog2, {20, 0}, false);
  engine.stepFrames(1);
  cast(CardId::Hammer1, {0, -40, 0}, true);
  cast(CardId::Hammer1, {20, 0, 0});
  // Both spells are already falling when the pause begins, and they still land in it.
  engine.stepFrames(2);
  manager->isPaused = true;
  seconds(1.1f);
  EXPECT_FLOAT_EQ(hero->energyRateFactor, 1.2f);  // only the player's spell
  EXPECT_EQ(enemy.hp, 100);                       // damage refused during the pause
  EXPECT_EQ(enemy.poison, 1);                     // the rest still applies
}

class BulletTest : public MagicTest {
 protected:
  // Target and power are set before the bullet's first frame. The optional extras, such as splash
  // radius or sleep, are left to the caller.
  Bullet& shoot(Vec3 from, Unit& target, int power) {
    Bullet& b = battle_prefabs::makeBullet(engine, refs(), from);
    b.targetObject = target.gameObject();
    b.setPower(power);
    return b;
  }
};

// From 3 units away the bullet flies 2.5 before it counts as arrived, which at 3 units per second
// takes 0.83 s. The checks at 0.8 s and 0.87 s enclose that moment.
TEST_F(BulletTest, ArrivesWhenHalfAUnitAwayAtThreeUnitsPerSecond) {
  start();
  Unit& target = spawn(CardId::Dog2, {20, 0}, false);
  engine.stepFrames(1);
  shoot({20, -3, 0}, target, 4);  // from the side the target faces: no back attack
  seconds(0.8f);
  EXPECT_EQ(target.hp, 100);
  seconds(0.07f);
  EXPECT_EQ(target.hp, 96);
  EXPECT_EQ(played("bullet_hit"), 1);
}

// Each bonus multiplies by 1.5: with both, 4 becomes 9 and leaves 91; with the back attack alone
// it becomes 6 and leaves 94.
TEST_F(BulletTest, FlyerFromBehindTakesBothBonusesUnlessTheShotHasNone) {
  rec(CardId::Dog3).cardType = CardType::Flying;
  start();
  Unit& flyer = spawn(CardId::Dog3, {20, 0}, false);
  Unit& flyer2 = spawn(CardId::Dog3, {30, 0}, false);
  engine.stepFrames(1);
  flyer.unitDir = {0, -1, 0};  // facing down; a shot from above hits its back
  flyer2.unitDir = {0, -1, 0};
  shoot({20, 2, 0}, flyer, 4);
  shoot({30, 2, 0}, flyer2, 4).flyerBonus = false;
  seconds(0.7f);
  EXPECT_EQ(flyer.hp, 91);
  EXPECT_EQ(flyer2.hp, 94);  // back attack only
}

TEST_F(BulletTest, LostTargetRemovesTheBulletWithoutEffect) {
  start();
  Unit& target = spawn(CardId::Dog2, {20, 0}, false);
  engine.stepFrames(1);
  engine::Ref<Bullet> b(&shoot({20, 3, 0}, target, 4));
  // Two frames cover only 0.1 of the 2.5 units to fly, so the target vanishes well before the hit.
  engine.stepFrames(2);
  target.gameObject().destroy();
  engine.stepFrames(2);
  EXPECT_FALSE(b);
  EXPECT_EQ(played("bullet_hit"), 0);
}

// The second flyer is about 1.34 from the target and is hit, the far unit is 2.5 away and is not.
// The friendly unit is well within the radius but on the other side's layer, so it is spared.
TEST_F(BulletTest, AreaShotHitsEveryUnitOfTheLayerWithinOneAndAHalf) {
  rec(CardId::Dog3).cardType = CardType::Flying;
  start();
  Unit& target = spawn(CardId::Dog2, {20, 0}, false);
  Unit& near = spawn(CardId::Dog3, {21.2f, 0.6f}, false);
  Unit& far = spawn(CardId::Dog2, {18, -1.5f}, false);
  Unit& friendly = spawn(CardId::Dog2, {20.2f, 0.2f}, true);
  engine.stepFrames(1);
  Bullet& b = shoot({20, 2, 0}, target, 4);
  b.splashRadius = 1.5f;
  seconds(0.6f);
  EXPECT_EQ(target.hp, 96);
  EXPECT_EQ(near.hp, 94);  // flying bonus
  EXPECT_EQ(far.hp, 100);
  EXPECT_EQ(friendly.hp, 100);
  EXPECT_NE(engine.find("Explosion"), nullptr);
  seconds(0.6f);
  EXPECT_EQ(engine.find("Explosion"), nullptr);
}

TEST_F(BulletTest, TapirShotAddsSleepAndPausedBulletsHang) {
  start();
  Unit& target = spawn(CardId::Dog2, {20, 0}, false);
  engine.stepFrames(1);
  // Sleep already on the target is added to, not replaced: 1 + 2 = 3, less what runs down before
  // the check.
  target.sleep = 1;
  Bullet& b = shoot({20, 1, 0}, target, 1);
  b.sleep = 2;
  engine.stepFrames(1);
  manager->isPaused = true;
  const Vec3 hung = b.gameObject().position();
  seconds(1);
  EXPECT_EQ(b.gameObject().position(), hung);
  manager->isPaused = false;
  // Less than half a unit is left to fly, under 0.17 s, so the shot has landed by the time sleep
  // is read.
  seconds(0.3f);
  EXPECT_NEAR(target.sleep, 3 - 0.3f, 0.1f);
}

TEST_F(BulletTest, TheHerosShotsComeFromItsTemplateAndHurt) {
  // The hero gets its parts (and its shot builder) from buildUnitParts, not makeUnit.
  CardData& heroCard = rec(CardId::Player);
  heroCard.cardType = CardType::Shooter;
  heroCard.shotRange = 3;
  heroCard.power = 4;
  heroCard.attackSpeed = 0.9f;
  // The target spawns 2 units from the hero, inside the shot range of 3. The bullet then needs
  // about half a second of the 1.6 s for its flight.
  start({0, -40, 0});
  Unit& target = spawn(CardId::Dog2, {0, -38, 0}, false);
  seconds(1.6f);
  EXPECT_EQ(target.hp, 96);  // one shot of the hero's 4
  EXPECT_EQ(played("bullet_hit"), 1);
}

// Two pairs stand ten units apart, so a bullet's x tells which shooter fired it. The enemy
// Octopus1 searches the friends' layer and gets its splash radius without any setting here. The
// friendly Tapir1 passes on its sleep of 2 plus 1 from Pillow.
TEST_F(BulletTest, ShootersFireBulletsWithTheirSpecies) {
  CardData& octo = rec(CardId::Octopus1);
  octo.cardType = CardType::Shooter;
  octo.shotRange = 2.5f;
  octo.speed = 0;
  CardData& tapir = rec(CardId::Tapir1);
  tapir.cardType = CardType::Shooter;
  tapir.sleep = 2;
  tapir.speed = 0;
  ownTreasures({TreasureId::Pillow});
  start();
  spawn(CardId::Octopus1, {20, 0}, false);
  spawn(CardId::Dog2, {20, -2}, true);
  spawn(CardId::Tapir1, {30, 0}, true);
  spawn(CardId::Dog2, {30, 2}, false);
  // Long enough for both to have fired, short enough that both bullets are still in flight.
  seconds(1.05f);
  auto bullets = engine.findBehaviours<Bullet>();
  ASSERT_EQ(bullets.size(), 2u);
  for (auto* b : bullets) {
    if (b->gameObject().position().x < 25) {
      EXPECT_EQ(b->splashRadius, 1.5f);
      EXPECT_EQ(b->searchLayer, battle_layers::kFriendLayer);
    } else {
      EXPECT_EQ(b->sleep, 3);
      EXPECT_EQ(b->splashRadius, 0);
    }
  }
}

}  // namespace
}  // namespace battle_test
