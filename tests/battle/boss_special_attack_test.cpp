/*
 * Checks the timed special attacks of the two story bosses: the sheep's electric burst and the
 * origin's sequence of spells and summons. The fixture silences ordinary fighting, so HP changes
 * come from the specials and new objects from the boss. The sheep tests place units around the
 * burst's edge and read their HP. The origin tests step to each pattern's moment and compare what
 * has newly appeared with the expected cast, which works only if the moments are visited in order.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/magic.h"
#include "battle_fixture.h"

namespace battle_test {
namespace {

using engine::Vec3;

class BossSpecialTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // Record 0 stays as the base fixture set it. The others get no speed and no power, so units
    // stay where they are placed and ordinary hits cost no HP.
    for (int i = 1; i < kCardIdCount; ++i) {
      CardData& c = rec(static_cast<CardId>(i));
      c.speed = 0;
      c.power = 0;
      c.hpMax = 100;
      c.attackSpeed = 1000;
    }
    rec(CardId::Sheep).specialPeriod = 10;
    rec(CardId::Origin).specialPeriod = 8;
  }
  void start(Vec3 heroAt) {
    startBattle(heroAt);
    // Runs after the battle's first frame and before the first entry at 1 s, so no roster enemy
    // joins.
    manager->nextSpawnTime = 1e6f;
  }
};

TEST_F(BossSpecialTest, SheepBurstsEveryTenSecondsAfterAnElevenSecondStart) {
  start({20, -2, 0});  // the hero stands inside the burst
  Unit& sheep = spawn(CardId::Sheep, {20, 0}, false);
  // The burst reaches between 2.4 and 2.6 units: this dog and the shielded one stand 2.4 away, the
  // outside one 2.6, and the hero 2.
  Unit& inside = spawn(CardId::Dog1, {22.4f, 0}, true);
  Unit& outside = spawn(CardId::Dog1, {20, 2.6f}, true);
  Unit& shielded = spawn(CardId::Dog1, {17.6f, 0}, true);
  engine.stepFrames(1);
  // Set only after the first frame, once the unit has started.
  shielded.barrier = 100;
  // The charge sounds at 10 s and the burst follows at 11 s. The steps look at 9.9, 10.1, 10.9 and
  // 11.1 s, then at 20.9 and 21.2 s around the second burst.
  seconds(9.9f);
  EXPECT_EQ(played("electric_charge"), 0);
  seconds(0.2f);
  EXPECT_EQ(played("electric_charge"), 1);
  seconds(0.8f);
  EXPECT_EQ(inside.hp, 100);
  seconds(0.2f);
  EXPECT_EQ(played("electric_burst"), 1);
  // The burst takes 30: the dog falls from 100 to 70 and the hero from 70 to 40, while the barrier
  // halves it to 15.
  EXPECT_EQ(inside.hp, 70);
  EXPECT_EQ(outside.hp, 100);
  EXPECT_EQ(shielded.hp, 85);
  EXPECT_EQ(run().hp(), 40);
  EXPECT_EQ(sheep.hp, 100);
  EXPECT_TRUE(sheep.electricObject->activeSelf());
  seconds(9.8f);
  EXPECT_EQ(inside.hp, 70);
  seconds(0.3f);
  EXPECT_EQ(inside.hp, 40);
  EXPECT_EQ(played("electric_burst"), 2);
}

TEST_F(BossSpecialTest, SheepChargesWhileAsleep) {
  start({0, -40, 0});
  Unit& sheep = spawn(CardId::Sheep, {20, 0}, false);
  Unit& inside = spawn(CardId::Dog1, {21, 0}, true);
  engine.stepFrames(1);
  // The sleep outlasts the test, so the burst at 11 s must come from a boss that is still asleep.
  sheep.sleep = 30;
  seconds(11.2f);
  EXPECT_EQ(inside.hp, 70);
}

// What one origin pattern put on the field.
struct Cast {
  std::vector<std::pair<CardId, bool>> spells;  // card, isEnemyMagic
  std::vector<CardId> units;
};

class OriginTest : public BossSpecialTest {
 protected:
  // Steps to just after the pattern that runs at `second` (game time since the origin
  // started) and returns what appeared since the last call.
  Cast until(float second) {
    // Stops six frames, 0.1 s, after the pattern: from until(2) to until(10) that is (10 - 2.1) *
    // 60 + 6 = 480 frames. Seconds must therefore rise from call to call.
    engine.stepFrames(static_cast<int>((second - elapsed) * 60) + 6);
    elapsed = second + 0.1f;
    Cast c;
    for (auto* m : engine.findBehaviours<Magic>()) {
      // insert reports true only for a key not seen before, so each object is reported once. One
      // that comes and goes between two calls is missed.
      if (seen.insert(key(m->gameObject())).second)
        c.spells.emplace_back(m->cardId, m->isEnemyMagic);
    }
    for (auto* u : engine.findBehaviours<Unit>()) {
      if (u != origin && u != hero && seen.insert(key(u->gameObject())).second) {
        c.units.push_back(u->cardId);
      }
    }
    return c;
  }
  // Chained spells follow 0.5 s apart; gathers them too.
  Cast untilChainDone(float second, int links) {
    // links counts the spells after the first: untilChainDone(50, 2) looks at 50, 50.5 and 51 s,
    // catching each spell while it is still there.
    Cast all = until(second);
    for (int i = 1; i <= links; ++i) {
      Cast more = until(second + 0.5f * static_cast<float>(i));
      all.spells.insert(all.spells.end(), more.spells.begin(), more.spells.end());
      all.units.insert(all.units.end(), more.units.begin(), more.units.end());
    }
    return all;
  }

  Unit* origin = nullptr;
  float elapsed = 0;
  // Objects by id: a destroyed spell's memory may hold a new unit.
  static std::pair<std::uint32_t, std::uint32_t> key(const engine::GameObject& o) {
    return {o.id().index, o.id().generation};
  }
  std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
};

TEST_F(OriginTest, RunsTheTenScriptedPatternsThenTheTwoRandomOnes) {
  start({20, -8, 0});
  const int remain = manager->remainEnemy;
  // Marks what is already on the field, such as the box, so the first cast holds only the origin's
  // own objects.
  for (auto* o : engine.objects()) seen.insert(key(*o));
  origin = &spawn(CardId::Origin, {20, 3}, false);
  engine.stepFrames(1);
  // The origin has already lived one frame, and until measures from its start.
  elapsed = 1.0f / 60;
  using C = CardId;
  using Spells = std::vector<std::pair<CardId, bool>>;
  using Units = std::vector<CardId>;

  // Pattern k runs at 2 + 8k seconds: the first at 2 s, then one each special period, so the tenth
  // comes at 74 s.
  Cast c0 = until(2);
  EXPECT_EQ(c0.spells, (Spells{{C::Heal1, false}}));
  EXPECT_TRUE(c0.units.empty());
  EXPECT_EQ(played("electric_charge"), 1);

  Cast c1 = until(10);
  EXPECT_TRUE(c1.spells.empty());
  EXPECT_EQ(c1.units, (Units{C::Dog3, C::Pheasant3, C::Monkey3}));
  // Summons appear at fixed offsets from the origin at (20, 3): the dogs 2 below, the pheasants 1
  // to the left, the monkey 1 right and 1 below.
  for (auto* u : unitsOf(C::Dog3)) EXPECT_EQ(u->gameObject().position().y, 1);
  for (auto* u : unitsOf(C::Pheasant3)) EXPECT_EQ(u->gameObject().position().x, 19);
  for (auto* u : unitsOf(C::Monkey3)) EXPECT_EQ(u->gameObject().position(), Vec3(21, 2, 0));
  EXPECT_EQ(played("enemy_appear"), 1);

  EXPECT_EQ(untilChainDone(18, 1).spells, (Spells{{C::Sleep3, true}, {C::Poison3, true}}));
  Cast c3 = until(26);
  EXPECT_EQ(c3.units, (Units{C::Mushroom3, C::Chick3, C::Squirrel3}));
  EXPECT_EQ(c3.spells, (Spells{{C::Barrier3, true}}));

  // The origin stands still through the first four patterns and gets its speed of 0.1 with the
  // fifth, at 34 s.
  EXPECT_EQ(origin->speed, 0);
  EXPECT_EQ(untilChainDone(34, 1).spells,
            (Spells{{C::Concentration2, true}, {C::Concentration2, true}}));
  EXPECT_FLOAT_EQ(origin->speed, 0.1f);

  Cast c5 = until(42);
  EXPECT_EQ(c5.units, (Units{C::Dog3, C::Pheasant3, C::Monkey3}));
  EXPECT_EQ(c5.spells, (Spells{{C::Barrier3, true}}));
  EXPECT_EQ(untilChainDone(50, 2).spells,
            (Spells{{C::Sleep3, true}, {C::Poison3, true}, {C::Hammer3, true}}));
  EXPECT_EQ(until(58).units, (Units{C::Pig3, C::Woodpecker3, C::Octopus3}));
  EXPECT_EQ(until(66).units, (Units{C::Turtle3, C::Hornet3, C::Tapir3}));
  EXPECT_EQ(untilChainDone(74, 1).spells,
            (Spells{{C::Concentration2, true}, {C::Concentration2, true}}));
  EXPECT_EQ(origin->originSpecialAttackCount, 10);

  const Cast summonBranch{{{C::Barrier3, true}}, {C::Dog4, C::Pheasant4, C::Monkey4}};
  const Spells spellBranch{
      {C::Sleep3, true}, {C::Poison3, true}, {C::Hammer3, true}, {C::Hammer3, true}};
  // The pick is random, so each of the four rounds may match either branch, but it must match that
  // branch completely; a mix of both fails. Three links cover the longer branch, which has four
  // spells.
  for (int k = 0; k < 4; ++k) {
    Cast c = untilChainDone(82 + 8.0f * static_cast<float>(k), 3);
    const bool isSummon = c.units == summonBranch.units && c.spells == summonBranch.spells;
    const bool isSpells = c.units.empty() && c.spells == spellBranch;
    EXPECT_TRUE(isSummon || isSpells) << "pattern " << 10 + k << ": " << c.units.size()
                                      << " units, " << c.spells.size() << " spells";
  }
  EXPECT_EQ(manager->remainEnemy, remain);  // summoned units never count
}

TEST_F(OriginTest, AimsAtTheNearestFriendThatItsTypeMayTarget) {
  rec(CardId::Pheasant2).cardType = CardType::Flying;
  start({0, -40, 0});
  origin = &spawn(CardId::Origin, {20, 3}, false);
  // The flyer is 3 units from the origin and the dog about 7.8, so aiming by distance alone would
  // pick the flyer.
  spawn(CardId::Pheasant2, {20, 0}, true);  // a flyer: never the fighter's aim
  spawn(CardId::Dog2, {25, -3}, true);      // the aim
  engine.stepFrames(1);
  // The count selects the next pattern, so the one that normally runs at 18 s now comes first, at
  // 2 s.
  origin->originSpecialAttackCount = 2;  // the sleep-poison chain
  seconds(2.1f);
  auto spells = engine.findBehaviours<Magic>();
  ASSERT_EQ(spells.size(), 1u);
  EXPECT_EQ(spells[0]->cardId, CardId::Sleep3);
  // The poison follows at 2.5 s and picks its target anew or keeps it; either way it must fall at
  // the dog's x.
  seconds(0.5f);
  for (auto* m : engine.findBehaviours<Magic>()) {
    // Falling spells sit above their target; both aim at the dog.
    EXPECT_NEAR(m->gameObject().position().x, 25, 1e-3);
  }
}

TEST_F(OriginTest, ChainedSpellsDieWithTheOrigin) {
  start({20, -8, 0});
  origin = &spawn(CardId::Origin, {20, 3}, false);
  engine.stepFrames(1);
  // Selects the chain of sleep, poison and hammer, with casts at 2, 2.5 and 3 s.
  origin->originSpecialAttackCount = 6;
  seconds(2.05f);
  EXPECT_EQ(engine.findBehaviours<Magic>().size(), 1u);
  origin->gameObject().destroy();
  // Steps past both remaining casts. The sleep spell may still be there, but no later link may
  // appear.
  seconds(1.2f);
  for (auto* m : engine.findBehaviours<Magic>()) EXPECT_EQ(m->cardId, CardId::Sleep3);
}

}  // namespace
}  // namespace battle_test
