/*
 * Runs single units through short simulated battles and checks where they walk, whom they hit and
 * what the hits leave behind. A test first edits card records with rec() and hands out treasures,
 * then starts the battle, spawns its units and lets time pass with engine.stepFrames or seconds.
 * That order matters, because spawned units are expected to carry the edited values. Separate
 * pairs usually stand about ten units apart, so that one fight does not disturb another. The last
 * test compares the target search with a plain walk over random crowds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "battle/battle_layers.h"
#include "battle/floating_texts.h"
#include "battle/hud/battle_pictures.h"
#include "battle_fixture.h"
#include "engine/ui/text.h"

namespace battle_test {
namespace {

using engine::Vec3;

class UnitTest : public BattleFixture {
 protected:
  // The base SetUp runs first, so these edits go on top of what it prepares and are in place
  // before a test starts its battle. With no speed and no power Dog2 just stands there, and 100 HP
  // let it outlast the hits of a test.
  void SetUp() override {
    BattleFixture::SetUp();
    // A stand-still enemy punching bag.
    rec(CardId::Dog2).speed = 0;
    rec(CardId::Dog2).hpMax = 100;
    rec(CardId::Dog2).power = 0;
  }
  // Moves the next roster spawn a million seconds ahead, after startBattle so that the start
  // cannot overwrite it. Tests that pass startBattle an argument repeat this line themselves.
  void startQuietBattle() {
    startBattle();
    manager->nextSpawnTime = 1e6f;  // no roster entries in these tests
  }
};

// The two units of each pair stand 0.5 apart. The friendly dog staying at x 20 and the flyer
// keeping its 10 HP show that the dog sees no target there. The enemy dog walks about 3 units down
// in 3 s, past the limit of -2.5, so the flyer beside it does not hold it up.
TEST_F(UnitTest, FighterNeverTargetsAFlyerAndAnEnemyFighterMarchesOnPast) {
  rec(CardId::Pheasant1).cardType = CardType::Flying;
  rec(CardId::Pheasant1).speed = 0;
  startQuietBattle();
  Unit& friendDog = spawn(CardId::Dog1, {20, 0}, true);
  Unit& enemyFlyer = spawn(CardId::Pheasant1, {20.5f, 0}, false);
  Unit& enemyDog = spawn(CardId::Dog1, {30, 0}, false);
  Unit& friendFlyer = spawn(CardId::Pheasant1, {30.5f, 0}, true);
  friendFlyer.speed = 0;
  seconds(3);
  EXPECT_EQ(enemyFlyer.hp, 10);
  EXPECT_EQ(friendDog.gameObject().position().x, 20);
  // The flyer hits the dog (flyers may target anything) while the dog walks on to the hero.
  EXPECT_NEAR(enemyDog.gameObject().position().x, 30, 1e-3);
  EXPECT_LT(enemyDog.gameObject().position().y, -2.5f);
  EXPECT_EQ(friendFlyer.hp, 10);
}

TEST_F(UnitTest, AnUnhurtEnemyFlyerSwoopsOnTheHeroAndStaysOnIt) {
  // A harmless flyer above a fighter that cannot reach it: left alone, neither could ever end
  // the other.
  for (CardId id : {CardId::Pheasant1, CardId::Pheasant2}) {
    rec(id).cardType = CardType::Flying;
    rec(id).power = 0;
    // Twenty seconds without being hurt start the swoop. The checks on the unhurt flyer come at
    // about 19 s and 23 s, one on each side of that limit.
    rec(id).abilities.swoopsAfter = 20;
  }
  startBattle({0, -8, 0});
  manager->nextSpawnTime = 1e6f;
  Unit& flyer = spawn(CardId::Pheasant1, {0, 4, 0}, false);
  Unit& hurtFlyer = spawn(CardId::Pheasant2, {10, 4, 0}, false);
  spawn(CardId::Dog1, {0, 4.5f, 0}, true);
  spawn(CardId::Dog1, {10, 4.5f, 0}, true);
  Unit& friendFlyer = spawn(CardId::Pheasant1, {-10, 4, 0}, true);
  engine.stepFrames(1);
  for (int i = 0; i < 19; ++i) {
    seconds(1);
    // True only for i = 9 in this loop, so the hit lands after the tenth second. The later hits
    // come at about 23, 33 and 43 s, and the gaps of 13 and 10 s stay short of the 20 s needed.
    if (i % 10 == 9) hurtFlyer.decreaseHp(1, {0, -1, 0}, false, false, false);
  }
  // Until its time is up it keeps to the fighter in its reach, as it always did.
  EXPECT_NEAR(flyer.gameObject().position().y, 4, 0.3f);
  seconds(4);
  EXPECT_LT(flyer.gameObject().position().y, 3);
  // Hurt now and then, the other never swoops; a friend's flyer never does.
  for (int i = 0; i < 3; ++i) {
    hurtFlyer.decreaseHp(1, {0, -1, 0}, false, false, false);
    seconds(10);
  }
  EXPECT_NEAR(hurtFlyer.gameObject().position().y, 4, 0.3f);
  EXPECT_NEAR(friendFlyer.gameObject().position().y, 4, 0.3f);
  // Unhurt for about 53 s by now, so the waiting time alone does not set the flag; the side counts
  // too.
  EXPECT_FALSE(friendFlyer.swooping);
  // Once down it stays on the hero though the hero's shots hurt it.
  seconds(10);
  EXPECT_TRUE(flyer.swooping);
  // Eight units below its starting height, so it has not gone back to the fighter above.
  EXPECT_LT(flyer.gameObject().position().y, -4);
}

// At 1 unit per second the enemy goes from y 5 to 3.1 in 1.9 s while x is still 2. It turns within
// the next half second, and x drops by more than 0.1. The checks sit close around the turn, so a
// change of walking speed or turning point moves them.
TEST_F(UnitTest, EnemyMarchesStraightDownThenStraightAtTheHero) {
  rec(CardId::Player).hpMax = 70;
  startBattle({0, 0, 0});
  manager->nextSpawnTime = 1e6f;
  Unit& enemy = spawn(CardId::Dog1, {2, 5}, false);
  engine.stepFrames(1);
  seconds(1.9f);
  EXPECT_NEAR(enemy.gameObject().position().x, 2, 1e-4);
  EXPECT_NEAR(enemy.gameObject().position().y, 3.1f, 0.03f);
  seconds(0.5f);
  EXPECT_LT(enemy.gameObject().position().x, 1.9f);
}

TEST_F(UnitTest, AUnitPushedAboveTheFieldIsPutBackWithinReach) {
  // A foe shoved far up would stand out of every friend's search range for ever.
  startQuietBattle();
  // Dog2 has speed 0, so it cannot walk down from 9.5 by itself. The limit at fieldTop() must do
  // it, and within the first frame.
  Unit& foe = spawn(CardId::Dog2, {0, 9.5f}, false);
  Unit& friendDog = spawn(CardId::Dog1, {0, 4.5f}, true);
  engine.stepFrames(1);
  EXPECT_FLOAT_EQ(foe.gameObject().position().y, manager->fieldTop());
  seconds(4);
  EXPECT_LT(foe.hp, 100);
  // A friend without a target would stay where it is, so the climb shows that it found the foe.
  EXPECT_GT(friendDog.gameObject().position().y, 4.5f);
}

// Both foes are exactly 1 unit from the dog, so distance cannot decide. The expected unit is read
// from the same circle query and not fixed here, because the reporting order belongs to the
// physics.
TEST_F(UnitTest, TiesGoToTheFirstColliderOfTheQuery) {
  startQuietBattle();
  Unit& dog = spawn(CardId::Dog1, {20, 0}, true);
  spawn(CardId::Dog2, {21, 0}, false);
  spawn(CardId::Dog2, {19, 0}, false);
  engine.stepFrames(1);
  physics->syncNow();
  auto found = physics->overlapCircle({20, 0}, 3, battle_layers::kEnemyLayerNum);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(dog.searchNearObject(3), found[0]->gameObject().getBehaviour<Unit>());
}

// The hit of 5 kills the 5 HP dog within 1.2 s. The pig goes from 4 to 4 + 20 / 2 = 14 HP and
// gains its own power of 5 as powerBuff, so a base of 5 is then worth 5 + 5 = 10.
TEST_F(UnitTest, PigKillHealsHalfItsMaxAndKeepsThePower) {
  rec(CardId::Pig1).hpMax = 20;
  rec(CardId::Pig1).power = 5;
  rec(CardId::Pig1).speed = 0;
  rec(CardId::Dog1).hpMax = 5;
  rec(CardId::Dog1).power = 0;
  rec(CardId::Dog1).speed = 0;
  startQuietBattle();
  Unit& pig = spawn(CardId::Pig1, {20, 0}, true);
  // A Ref and not a plain reference, since the kill destroys the unit: the Ref then turns false,
  // where a reference would dangle.
  engine::Ref<Unit> victim(&spawn(CardId::Dog1, {20.8f, 0}, false));
  engine.stepFrames(1);
  // Lowered so that the heal of 10 fits under the maximum of 20 and can be read in full.
  pig.hp = 4;
  seconds(1.2f);
  EXPECT_FALSE(victim);
  EXPECT_EQ(pig.hp, 14);
  EXPECT_EQ(pig.powerBuff, 5);
  EXPECT_EQ(pig.attackWithBonuses(5), 10);
}

TEST_F(UnitTest, AbilitiesComeFromTheRecordNotTheSpecies) {
  // A new creature with an existing ability is a record; a pig or hornet without its record's
  // ability is a plain fighter.
  for (CardId id : {CardId::Dog3, CardId::Dog4, CardId::Pig1, CardId::Hornet1}) {
    CardData& c = rec(id);
    c.hpMax = 20;
    c.power = 5;
    c.speed = 0;
    // All four cards carry the amount, but only Dog4 also gets the poison hit effect. Hornet1 thus
    // shows that an amount without the effect poisons nobody.
    c.poison = 2;
    c.abilities = {};
  }
  rec(CardId::Dog3).abilities.feastsOnKill = true;
  rec(CardId::Dog4).abilities.onHit = CardData::HitEffect::Poison;
  rec(CardId::Dog1).hpMax = 5;
  rec(CardId::Dog1).power = 0;
  rec(CardId::Dog1).speed = 0;
  startQuietBattle();
  Unit& dog = spawn(CardId::Dog3, {20, 0}, true);
  engine::Ref<Unit> dogVictim(&spawn(CardId::Dog1, {20.8f, 0}, false));
  Unit& pig = spawn(CardId::Pig1, {30, 0}, true);
  engine::Ref<Unit> pigVictim(&spawn(CardId::Dog1, {30.8f, 0}, false));
  spawn(CardId::Dog4, {40, 0}, true);
  Unit& stung = spawn(CardId::Dog2, {40.8f, 0}, false);
  spawn(CardId::Hornet1, {50, 0}, true);
  Unit& notStung = spawn(CardId::Dog2, {50.8f, 0}, false);
  engine.stepFrames(1);
  dog.hp = 4;
  pig.hp = 4;
  seconds(1.2f);
  EXPECT_FALSE(dogVictim);
  EXPECT_FALSE(pigVictim);
  EXPECT_EQ(dog.hp, 14);
  EXPECT_EQ(dog.powerBuff, 5);
  EXPECT_EQ(pig.hp, 4);
  EXPECT_EQ(pig.powerBuff, 0);
  EXPECT_EQ(stung.poison, 2);
  EXPECT_EQ(notStung.poison, 0);
}

// The boss heals a fixed 20, from 10 to 30, where half its maximum would have given 10 + 50 = 60.
// Its powerBuff still rises by its full power of 50.
TEST_F(UnitTest, PigBossKillHealsTwenty) {
  rec(CardId::PigBoss2).hpMax = 100;
  rec(CardId::PigBoss2).power = 50;
  rec(CardId::PigBoss2).speed = 0;
  rec(CardId::Dog1).power = 0;
  rec(CardId::Dog1).speed = 0;
  startQuietBattle();
  Unit& boss = spawn(CardId::PigBoss2, {20, 0}, false);
  spawn(CardId::Dog1, {20.8f, 0}, true);
  engine.stepFrames(1);
  boss.hp = 10;
  seconds(1.2f);
  EXPECT_EQ(boss.hp, 30);
  EXPECT_EQ(boss.powerBuff, 50);
}

// The four counts are taken at 3.9, 4.1, 9.9 and 10.1 s. The first summon falls at the attack
// speed of 4 s and the second 2 * 3 = 6 s later, so each one is caught between a check just before
// and one just after.
TEST_F(UnitTest, CatSummonsAfterItsAttackSpeedThenEveryTwiceTheCost) {
  rec(CardId::Cat1).attackSpeed = 4;
  rec(CardId::Cat1).speed = 0;
  StageTable table;
  // One cost for the whole table makes the wait independent of which card is summoned, and speed 0
  // keeps the summoned unit near the cat, where it is counted.
  for (CardId id : table.enemyTableByRank[0]) {
    rec(id).cost = 3;
    rec(id).speed = 0;
  }
  startQuietBattle();
  Unit& cat = spawn(CardId::Cat1, {20, 0}, true);
  auto summoned = [&] {
    int n = 0;
    for (auto* u : engine.findBehaviours<Unit>()) {
      // The x limit leaves out friendly units far from the cat, such as the hero.
      if (u != &cat && u->isFriend && u->gameObject().position().x > 15) ++n;
    }
    return n;
  };
  seconds(3.9f);
  EXPECT_EQ(summoned(), 0);
  seconds(0.2f);
  EXPECT_EQ(summoned(), 1);
  seconds(5.8f);
  EXPECT_EQ(summoned(), 1);
  seconds(0.2f);
  EXPECT_EQ(summoned(), 2);
  EXPECT_GE(played("enemy_appear"), 2);
}

// Sleep of 3.5 s still holds position, attack clock and animation at 3.1 s, but poison ticks about
// every 3 s regardless. The first tick takes 2 HP (10 to 8) and lowers the poison to 1; the second
// takes 1 (8 to 7) and ends it. The checks at 3.1, 4.1 and 6.1 s follow the first tick, the waking
// and the second tick.
TEST_F(UnitTest, SleepFreezesTheUnitWhilePoisonTicks) {
  startQuietBattle();
  Unit& enemy = spawn(CardId::Dog1, {20, 0}, false);
  engine.stepFrames(1);
  enemy.sleep = 3.5f;
  enemy.increasePoison(2);
  const Vec3 before = enemy.gameObject().position();
  const float clock = enemy.attackClock;
  seconds(3.1f);
  EXPECT_EQ(enemy.gameObject().position(), before);
  EXPECT_EQ(enemy.attackClock, clock);
  EXPECT_EQ(enemy.animationSpeed, 0);
  EXPECT_EQ(enemy.hp, 8);
  EXPECT_EQ(enemy.poison, 1);
  seconds(1);
  EXPECT_EQ(enemy.animationSpeed, 1);
  EXPECT_LT(enemy.gameObject().position().y, before.y);
  seconds(2);
  EXPECT_EQ(enemy.hp, 7);
  EXPECT_EQ(enemy.poison, 0);
}

// One poison tick takes its full 5, from 50 to 45, although a barrier is up, and the barrier only
// runs down with time to about 6.95. The hit of 4 is then halved to 2, which gives 43, and lifts
// the barrier to about 7.95.
TEST_F(UnitTest, PoisonIgnoresBarrierAndDoesNotRaiseATurtlesBarrier) {
  rec(CardId::Turtle1).speed = 0;
  rec(CardId::Turtle1).hpMax = 50;
  startQuietBattle();
  Unit& turtle = spawn(CardId::Turtle1, {20, 0}, false);
  engine.stepFrames(1);
  turtle.barrier = 10;
  turtle.increasePoison(5);
  seconds(3.05f);
  EXPECT_EQ(turtle.hp, 45);
  EXPECT_NEAR(turtle.barrier, 10 - 3.05f, 0.05f);
  // An ordinary hit is halved and raises the barrier by 1 s.
  turtle.decreaseHp(4, {}, false, false, false);
  EXPECT_EQ(turtle.hp, 43);
  EXPECT_NEAR(turtle.barrier, 11 - 3.05f, 0.05f);
}

TEST_F(UnitTest, FriendlyTurtleWithBucklerGainsThreeSeconds) {
  ownTreasures({TreasureId::Buckler});
  startQuietBattle();
  Unit& turtle = spawn(CardId::Turtle1, {20, 0}, true);
  engine.stepFrames(1);
  // A single hit takes the barrier from 0 to 3 s, against the 1 s an enemy turtle gains per hit.
  // It is read at once, before a frame can run it down.
  turtle.decreaseHp(1, {}, false, false, false);
  EXPECT_FLOAT_EQ(turtle.barrier, 3);
}

// A hit is worth 2 + 1 = 3, so the first second leaves 97. After about 4.25 s four hits have cost
// 12 and the tick a plain 2, which leaves 86; a tick raised by the Key would leave 85.
TEST_F(UnitTest, KeyAddsOneToEveryNonPoisonHitOnTheBox) {
  ownTreasures({TreasureId::Key});
  rec(CardId::Box).hpMax = 100;
  rec(CardId::Dog1).power = 2;
  rec(CardId::Dog1).speed = 0;
  startQuietBattle();
  Unit& box = spawn(CardId::Box, {20, 0}, false);
  spawn(CardId::Dog1, {20.8f, 0}, true);
  seconds(1.05f);
  EXPECT_EQ(box.hp, 97);
  box.increasePoison(2);
  seconds(3.2f);  // three more hits and one poison tick of 2
  EXPECT_EQ(box.hp, 100 - 3 * 4 - 2);
}

TEST_F(UnitTest, HornetStingPoisonsWithFlaskBonusForFriendsOnly) {
  ownTreasures({TreasureId::Flask});
  rec(CardId::Hornet1).poison = 2;
  rec(CardId::Hornet1).speed = 0;
  rec(CardId::Hornet1).attackSpeed = 100;  // one sting each, at the 100 s mark
  startQuietBattle();
  Unit& friendHornet = spawn(CardId::Hornet1, {20, 0}, true);
  Unit& target = spawn(CardId::Dog2, {20.8f, 0}, false);
  Unit& enemyHornet = spawn(CardId::Hornet1, {30, 0}, false);
  Unit& victim = spawn(CardId::Dog2, {30.8f, 0}, true);
  engine.stepFrames(1);
  // With the clocks set to the attack speed, both stings are due in the next frame. The poison is
  // read right after it, before a tick can lower it.
  friendHornet.attackClock = 100;
  enemyHornet.attackClock = 100;
  engine.stepFrames(1);
  // The Flask turns the friend's 2 into 3, while the enemy's sting stays at 2 although the
  // treasure is owned.
  EXPECT_EQ(target.poison, 3);
  EXPECT_EQ(victim.poison, 2);
}

// One row of the bonus table. addPower goes to setReleasePower, and expected is the result for a
// base of 3 with powerBuff 1, so 4 means that neither treasures nor release power counted.
struct PowerCase {
  const char* name;
  CardId id;
  CardType type;
  bool isFriend;
  std::vector<TreasureId> treasures;
  int addPower;
  int expected;
};

class AttackPower : public BattleFixture, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(AttackPower, AddsTheTreasureBonuses) {
  const PowerCase& c = GetParam();
  rec(c.id).cardType = c.type;
  ownTreasures(c.treasures);
  setReleasePower(c.addPower);
  startBattle();
  // The hero already exists once the battle has started, so only other cards are spawned.
  Unit* u = c.id == CardId::Player ? hero : &spawn(c.id, {20, 0}, c.isFriend);
  engine.stepFrames(1);
  u->powerBuff = 1;
  EXPECT_EQ(u->attackWithBonuses(3), c.expected);
}

using T = TreasureId;
// The enemy stays at 3 + 1 = 4 in spite of two treasures and release power 5. The friendly dog
// gains 2 from the same treasures, the flyer just 1 from Feather and Cap together. For the hero,
// release power and treasures add 5 in all. The lambda makes each row's name part of the test
// name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttackPower,
    ::testing::Values(
        PowerCase{"enemyOnlyBuff",
                  CardId::Dog1,
                  CardType::Fighter,
                  false,
                  {T::Cap, T::MilletDumpling},
                  5,
                  4},
        PowerCase{
            "dogFighter", CardId::Dog1, CardType::Fighter, true, {T::Cap, T::MilletDumpling}, 0, 6},
        PowerCase{"flyer", CardId::Chick1, CardType::Flying, true, {T::Feather, T::Cap}, 0, 5},
        PowerCase{"shooter", CardId::Mushroom1, CardType::Shooter, true, {T::Marble}, 0, 5},
        PowerCase{"heroNoMarble",
                  CardId::Player,
                  CardType::Shooter,
                  true,
                  {T::Marble, T::Headband, T::Sword},
                  2,
                  9}),
    [](const auto& info) { return std::string(info.param.name); });

// Getting the full 10 back means that the hit of 5 was dropped. The second refusal comes with the
// pause lifted and the game ended, so either flag is enough alone, and the first hit was not
// merely put off.
TEST_F(UnitTest, PausedBattleRefusesDamageAndFreezesUnits) {
  startQuietBattle();
  Unit& enemy = spawn(CardId::Dog1, {20, 0}, false);
  engine.stepFrames(1);
  manager->isPaused = true;
  const Vec3 before = enemy.gameObject().position();
  EXPECT_EQ(enemy.decreaseHp(5, {}, false, false, false), 10);
  seconds(1);
  EXPECT_EQ(enemy.gameObject().position(), before);
  manager->isPaused = false;
  manager->isGameEnd = true;
  EXPECT_EQ(enemy.decreaseHp(5, {}, false, false, false), 10);
}

TEST_F(UnitTest, DamageNumbersAndHealing) {
  startQuietBattle();
  Unit& enemy = spawn(CardId::Dog2, {20, 0}, false);
  engine.stepFrames(1);
  enemy.decreaseHp(7, {}, false, false, false);
  // The hit has left 93 HP, so the heal is cut off at the maximum and really gains 7.
  enemy.increaseHp(50);
  EXPECT_EQ(enemy.hp, 100);
  std::vector<std::pair<std::string, engine::Color>> numbers;
  engine::GameObject* shown =
      FloatingTexts::of(*canvasObject).shownLayer(FloatingTexts::Kind::Number);
  ASSERT_NE(shown, nullptr);
  for (auto* c : shown->children()) {
    if (auto* t = c->getBehaviour<engine::ui::Text>()) numbers.emplace_back(t->text, t->color());
  }
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[0].first, "7");
  EXPECT_EQ(numbers[0].second, battle_pictures::kFoeSide);  // the side that lost the HP
  EXPECT_EQ(numbers[1].first, "50");  // the amount asked, not the amount gained
  EXPECT_EQ(numbers[1].second, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(played("life_up"), 1);
  seconds(1.1f);
  int left = 0;
  for (auto* c : shown->children()) left += c->getBehaviour<engine::ui::Text>() ? 1 : 0;
  EXPECT_EQ(left, 0);
}

// At 0 HP the boss asks for its talk and pauses the battle, but it is still among the units. After
// resumeFromTalk a single frame removes it, lowers remainEnemy and plays the death sound once.
TEST_F(UnitTest, StoryBossWaitsForItsDefeatTalkThenFalls) {
  rec(CardId::Sheep).speed = 0;
  startQuietBattle();
  Unit& sheep = spawn(CardId::Sheep, {20, 0}, false);
  engine.stepFrames(1);
  sheep.hp = 0;
  engine.stepFrames(2);
  EXPECT_EQ(talks, std::vector<std::string>{"sheepDead"});
  EXPECT_TRUE(manager->isPaused);
  EXPECT_TRUE(unitsOf(CardId::Sheep).size() == 1);
  // Read while the boss still stands, so the drop checked below comes from its fall. A counter
  // already at 0 stays there.
  const int remain = manager->remainEnemy;
  manager->resumeFromTalk();
  engine.stepFrames(1);
  EXPECT_TRUE(unitsOf(CardId::Sheep).empty());
  EXPECT_EQ(manager->remainEnemy, std::max(remain - 1, 0));
  EXPECT_EQ(played("death"), 1);
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// The nearest-opponent search against a plain walk over every unit, on random crowds: some on
// a lattice so that equal distances are common, some hidden, dying or moved since the last
// physics step, fighters beside flyers. The search must pick what the walk picks and, among
// equally near ones, the first the broad phase reports, as it always has.
TEST_F(UnitTest, NearestSearchMatchesAWalkOverEveryUnit) {
  rec(CardId::Pheasant1).cardType = CardType::Flying;
  rec(CardId::Monkey1).cardType = CardType::Shooter;
  // Nobody may walk or lose HP, or positions and the pointers in crowd would change during the
  // comparison.
  for (CardId id : {CardId::Dog1, CardId::Pheasant1, CardId::Monkey1}) {
    rec(id).speed = 0;
    rec(id).power = 0;
  }
  startQuietBattle();
  std::mt19937 random(5);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  const CardId kinds[] = {CardId::Dog1, CardId::Pheasant1, CardId::Monkey1};
  int ties = 0;
  for (int layout = 0; layout < 20; ++layout) {
    SCOPED_TRACE(testing::Message() << "layout " << layout);
    std::vector<Unit*> crowd;
    // Between 10 and 59 units, so the fixed indices 0 and 1 used below exist.
    const int count = 10 + static_cast<int>(random() % 50);
    for (int i = 0; i < count; ++i) {
      // Far from the hero and from the other layouts' crowds.
      const float x0 = 100.f * static_cast<float>(layout + 1);
      // Three out of four units land on whole-number points of a 9 by 9 grid; the others fall
      // anywhere in the same square.
      const Vec3 at = random() % 4 != 0 ? Vec3{x0 + static_cast<float>(random() % 9),
                                               static_cast<float>(random() % 9), 0}
                                        : Vec3{x0 + uniform(0, 8), uniform(0, 8), 0};
      crowd.push_back(&spawn(kinds[random() % 3], at, random() % 2 == 0));
    }
    engine.stepFrames(1);
    // Hidden, dying, and moved after the step (the body stays where the step left it).
    crowd[0]->gameObject().setActive(false);
    crowd[1]->gameObject().destroy();
    // No frame runs between these changes and the comparison, so the destroyed unit is still
    // pending and can be asked, and a moved unit's body is up to 0.3 away from its object.
    for (size_t i = 2; i < crowd.size(); i += 4) {
      const Vec3 p = crowd[i]->gameObject().position();
      crowd[i]->gameObject().setPosition({p.x + uniform(-0.3f, 0.3f), p.y, 0});
    }
    for (Unit* self : crowd) {
      // Hidden and dying units do not search themselves, but they stay in the crowd as candidates
      // that must be rejected.
      if (!self->gameObject().activeInHierarchy() || self->gameObject().destroyPending()) continue;
      const bool fighter = self->card().cardType == CardType::Fighter;
      const int layer =
          self->isFriend ? battle_layers::kEnemyLayerNum : battle_layers::kFriendLayerNum;
      const Vec3 own = self->gameObject().position();
      for (float range : {1.0f, 3.0f, 5.5f}) {
        auto aimable = [&](Unit* u) {
          const engine::GameObject& o = u->gameObject();
          return u != self && u->started() && o.activeInHierarchy() && !o.destroyPending() &&
                 o.layer() == layer && !(fighter && u->isFlying());
        };
        // Every unit whose body lies within range; the nearest by object position.
        std::vector<Unit*> nearest;
        float best = std::numeric_limits<float>::max();
        for (Unit* u : crowd) {
          if (!aimable(u)) continue;
          auto* body = u->gameObject().getBehaviour<engine::physics::CircleBody>();
          // The body decides whether a unit is in range, its object how near it is, and the two
          // differ for moved units. The edge counts as inside: a grid point three steps away at
          // range 3 gives 9 > 9, which is false.
          const engine::Vec2 d = body->bodyPosition() - own.xy();
          if (d.x * d.x + d.y * d.y > range * range) continue;
          const float distance = Vec3::distance(own, u->gameObject().position());
          // A strictly nearer unit empties the list and an equal one joins it, so distances 2, 1,
          // 1 leave the two units at 1.
          if (distance < best) nearest.clear();
          if (distance <= best) {
            best = distance;
            nearest.push_back(u);
          }
        }
        // Among equals, the first of the broad phase's report.
        Unit* first = nullptr;
        // With nobody in reach first stays null, and the search must return null too.
        for (auto* c : physics->overlapCircle(own.xy(), range, layer)) {
          auto* u = c->gameObject().getBehaviour<Unit>();
          if (std::find(nearest.begin(), nearest.end(), u) != nearest.end()) {
            first = u;
            break;
          }
        }
        // Counted so that the test cannot pass without having tried the tie rule.
        ties += nearest.size() > 1 ? 1 : 0;
        EXPECT_EQ(self->searchNearObject(range), first) << "range " << range;
      }
    }
    // The frame after this carries out the pending destroys, so the next layout starts without
    // this crowd.
    for (Unit* u : crowd) u->gameObject().destroy();
    engine.stepFrames(1);
  }
  EXPECT_GE(ties, 10) << "the lattice should make equal distances common";
}

}  // namespace
}  // namespace battle_test
