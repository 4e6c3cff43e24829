/*
 * Checks card records by three routes: the defaults of a fresh CardData, its static rules for rank
 * draws and range magic, and the abilities in the shipped catalog. The rank rule is tested with
 * given draws, which pin limits, and with a seeded generator, which checks the shares. The two
 * membership tests walk through every card id and compare both ways, so a new member must also be
 * entered in their lists.
 */
#include <gtest/gtest.h>

#include "core/card_data.h"
#include "engine/device.h"
#include "support/game_fixture.h"

namespace {

using Rank = CardData::Rank;

TEST(CardDataTest, NewRecordDefaults) {
  const CardData c;
  EXPECT_EQ(c.cardId, CardId::Dog1);
  EXPECT_EQ(c.cardName, "イヌ");
  EXPECT_EQ(c.cardNameEng, "Dog");
  EXPECT_EQ(c.cost, 1);
  EXPECT_EQ(c.describe, "効果なし。");
  EXPECT_EQ(c.descriptionEng, "No effect.");
  EXPECT_EQ(c.hpMax, 10);
  EXPECT_EQ(c.power, 1);
  EXPECT_FLOAT_EQ(c.attackSpeed, 1.0f);
  EXPECT_FLOAT_EQ(c.shotRange, 2.5f);
  EXPECT_FLOAT_EQ(c.speed, 1.0f);
  EXPECT_EQ(c.unitNum, 1);
  EXPECT_FLOAT_EQ(c.magicRange, 3.0f);
  EXPECT_EQ(c.rank, Rank::Rank1);
  EXPECT_EQ(c.cardType, CardData::CardType::Fighter);
  // Has no effect while hasAdvance is false: the card list tests build lists from such records
  // without a Player among them.
  EXPECT_EQ(c.advanceId, CardId::Player);
  EXPECT_FALSE(c.hasAdvance || c.isFixedPosition || c.isAid || c.isEnemyAndFriend);
  // Eight amounts are checked as one sum, so a failure shows the total and not the field.
  EXPECT_EQ(c.poison + c.sleep + c.barrier + c.concentration + c.hpCost + c.energyGain + c.heal +
                c.addPower,
            0);
  EXPECT_TRUE(c.obj.empty() && c.sprite.empty() && c.animationSet.empty());
}

// x is the draw from 0 to 99 and the stage picks the limits. Up to stage 10, draws below 80 give
// Rank1 and draws from 95 give Rank3; from stage 11 the limits are 10 and 80, from stage 21 they
// are 3 and 60. Draw 79 is therefore Rank1 at stage 10 but Rank2 at stage 11.
TEST(CardDataTest, RarityDrawByStageBandAndDraw) {
  struct Case {
    int stage, x;
    Rank rank;
  };
  const Case cases[] = {
      {5, 0, Rank::Rank1},   {5, 79, Rank::Rank1},  {5, 80, Rank::Rank2},  {5, 94, Rank::Rank2},
      {5, 95, Rank::Rank3},  {5, 99, Rank::Rank3},  {10, 79, Rank::Rank1}, {11, 79, Rank::Rank2},
      {11, 9, Rank::Rank1},  {11, 10, Rank::Rank2}, {20, 80, Rank::Rank3}, {21, 80, Rank::Rank3},
      {20, 59, Rank::Rank2}, {21, 59, Rank::Rank2}, {21, 60, Rank::Rank3}, {21, 2, Rank::Rank1},
      {21, 3, Rank::Rank2},  {33, 99, Rank::Rank3}, {0, 79, Rank::Rank1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CardData::getRandomRank(c.stage, c.x), c.rank) << "stage " << c.stage << " x " << c.x;
  }
}

TEST(CardDataTest, RandomRankNeverYieldsRank4) {
  engine::Random random(7);
  int counts[4] = {};
  // Rank values start at 0 and serve as the index, so counts[3] stands for Rank4. Over 4000 draws
  // a share of 0.57 varies by about 0.008, which makes the margin of 0.03 below almost four times
  // as wide.
  for (int i = 0; i < 4000; ++i) ++counts[static_cast<int>(CardData::getRandomRank(25, random))];
  EXPECT_EQ(counts[3], 0);
  // From stage 21: 3 %, 57 %, 40 %.
  EXPECT_NEAR(counts[0] / 4000.0, 0.03, 0.015);
  EXPECT_NEAR(counts[1] / 4000.0, 0.57, 0.03);
  EXPECT_NEAR(counts[2] / 4000.0, 0.40, 0.03);
}

TEST(CardDataTest, ShippedAbilitiesSitOnTheirFamiliesAlone) {
  using C = CardId;
  using Hit = CardData::HitEffect;
  using Special = CardData::SpecialAttack;
  struct Case {
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    bool (*has)(const CardData&);
    const char* name;
    // The complete list of cards for which has() is true; a card that is not listed must give
    // false.
    std::vector<CardId> members;
  };
  const std::vector<Case> cases = {
      {[](const CardData& c) { return c.abilities.isStarter; },
       "isStarter",
       {C::Dog1, C::Dog2, C::Dog3, C::Dog4, C::Monkey1, C::Monkey2, C::Monkey3, C::Monkey4,
        C::Pheasant1, C::Pheasant2, C::Pheasant3, C::Pheasant4}},
      {[](const CardData& c) { return c.abilities.feastsOnKill; },
       "onKill feast",
       {C::Pig1, C::Pig2, C::Pig3, C::Pig4, C::PigBoss2}},
      {[](const CardData& c) { return c.abilities.shellWhenHit; },
       "whenHit shell",
       {C::Turtle1, C::Turtle2, C::Turtle3, C::Turtle4, C::TurtleBoss3}},
      {[](const CardData& c) { return c.abilities.onHit == Hit::Sleep; },
       "onHit sleep",
       {C::Tapir1, C::Tapir2, C::Tapir3, C::Tapir4, C::TapirBoss3}},
      {[](const CardData& c) { return c.abilities.splashRadius == 1.5f; },
       "splashRadius",
       {C::Octopus1, C::Octopus2, C::Octopus3, C::Octopus4, C::OctopusBoss1}},
      {[](const CardData& c) { return c.abilities.onHit == Hit::Poison; },
       "onHit poison",
       {C::Hornet1, C::Hornet2, C::Hornet3, C::Hornet4, C::HornetBoss2}},
      {[](const CardData& c) { return c.abilities.isSummoner; },
       "isSummoner",
       {C::Cat1, C::Cat2, C::Cat3, C::Cat4}},
      {[](const CardData& c) { return c.abilities.isChest; },
       "isChest",
       {C::Box, C::Box2, C::Box3}},
      {[](const CardData& c) { return c.abilities.isBoss; },
       "isBoss",
       {C::PheasantBoss1, C::TurtleBoss3, C::OctopusBoss1, C::MonkeyBoss2, C::PigBoss2,
        C::HornetBoss2, C::TapirBoss3, C::DogBoss1, C::WoodpeckerBoss3, C::Sheep}},
      {[](const CardData& c) { return !c.abilities.flyerBonus; },
       "flyerBonus false",
       {C::Player, C::Origin}},
      {[](const CardData& c) {
         // All three values belong to the match, so a changed damage or radius makes the check
         // fail for Sheep.
         return c.abilities.specialAttack == Special::Burst && c.abilities.burstDamage == 30 &&
                c.abilities.burstRadius == 2.5f;
       },
       "burst",
       {C::Sheep}},
      {[](const CardData& c) { return c.abilities.specialAttack == Special::SpellScript; },
       "spellScript",
       {C::Origin}},
      {[](const CardData& c) { return c.abilities.talksAtDefeat; },
       "onDefeat talk",
       {C::Sheep, C::Origin}},
  };
  const CardCatalog& cards = testing_support::shippedCatalogs().cards;
  // Every card, each set exactly: so DogBoss1 is no starter and Origin no boss.
  for (const auto& c : cases) {
    for (int v = 0; v < kCardIdCount; ++v) {
      const CardId id = static_cast<CardId>(v);
      const bool member = std::find(c.members.begin(), c.members.end(), id) != c.members.end();
      // Ends the test on a missing record, before the next line would follow a null pointer.
      ASSERT_NE(cards.getCardData(id), nullptr);
      EXPECT_EQ(c.has(*cards.getCardData(id)), member) << c.name << " (" << cardIdName(id) << ")";
    }
  }
}

// The call gets just the id and no record. Hammer, Poison, Sleep and Barrier belong with numbers 1
// to 4, Demonize and Impulse with 1 and 2, which makes 20 members; every other id must be refused.
TEST(CardDataTest, RangeMagicSet) {
  using C = CardId;
  const std::vector<CardId> members = {
      C::Hammer1,  C::Hammer2,  C::Hammer3,   C::Hammer4,   C::Poison1,  C::Poison2,  C::Poison3,
      C::Poison4,  C::Sleep1,   C::Sleep2,    C::Sleep3,    C::Sleep4,   C::Barrier1, C::Barrier2,
      C::Barrier3, C::Barrier4, C::Demonize1, C::Demonize2, C::Impulse1, C::Impulse2};
  for (int v = 0; v < kCardIdCount; ++v) {
    const CardId id = static_cast<CardId>(v);
    const bool member = std::find(members.begin(), members.end(), id) != members.end();
    EXPECT_EQ(CardData::isRangeMagic(id), member) << cardIdName(id);
  }
}

// The four texts all differ, so a getter that mixed up the languages, or name and description,
// would be noticed.
TEST(CardDataTest, NameAndDescriptionFollowTheLanguage) {
  CardData c;
  c.cardName = "サル";
  c.cardNameEng = "Monkey";
  c.describe = "石を投げる。";
  c.descriptionEng = "Throws stones.";
  EXPECT_EQ(c.getCardName(Language::Japanese), "サル");
  EXPECT_EQ(c.getDescription(Language::Japanese), "石を投げる。");
  EXPECT_EQ(c.getCardName(Language::English), "Monkey");
  EXPECT_EQ(c.getDescription(Language::English), "Throws stones.");
}

}  // namespace
