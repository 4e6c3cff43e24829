#include <gtest/gtest.h>

#include "core/card_data.h"
#include "engine/device.h"
#include "support/game_fixture.h"

namespace {

using Rank = CardData::Rank;

TEST(CardDataTest, NewRecordDefaults) {
  const CardData c;
  EXPECT_EQ(c.cardId, CardId::DOG1);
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
  EXPECT_EQ(c.advanceId, CardId::PLAYER);
  EXPECT_FALSE(c.hasAdvance || c.isFixedPosition || c.isAid || c.isEnemyAndFriend);
  EXPECT_EQ(c.poison + c.sleep + c.barrier + c.concentration + c.hpCost + c.energyGain + c.heal +
                c.addPower,
            0);
  EXPECT_TRUE(c.obj.empty() && c.sprite.empty() && c.animationSet.empty());
}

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
  engine::rng::seed(7);
  int counts[4] = {};
  for (int i = 0; i < 4000; ++i) ++counts[static_cast<int>(CardData::getRandomRank(25))];
  EXPECT_EQ(counts[3], 0);
  // From stage 21: 3 %, 57 %, 40 %.
  EXPECT_NEAR(counts[0] / 4000.0, 0.03, 0.015);
  EXPECT_NEAR(counts[1] / 4000.0, 0.57, 0.03);
  EXPECT_NEAR(counts[2] / 4000.0, 0.40, 0.03);
}

TEST(CardDataTest, SpeciesSets) {
  using C = CardId;
  struct Case {
    bool (*test)(CardId);
    const char* name;
    std::vector<CardId> members;
  };
  const std::vector<Case> cases = {
      {CardData::isDog, "isDog", {C::DOG1, C::DOG2, C::DOG3, C::DOG4}},
      {CardData::isMonkey, "isMonkey", {C::MONKEY1, C::MONKEY2, C::MONKEY3, C::MONKEY4}},
      {CardData::isPheasant, "isPheasant", {C::PHEASANT1, C::PHEASANT2, C::PHEASANT3, C::PHEASANT4}},
      {CardData::isPig, "isPig", {C::PIG1, C::PIG2, C::PIG3, C::PIG4, C::PIG_BOSS2}},
      {CardData::isTurtle,
       "isTurtle",
       {C::TURTLE1, C::TURTLE2, C::TURTLE3, C::TURTLE4, C::TURTLE_BOSS3}},
      {CardData::isTapir, "isTapir", {C::TAPIR1, C::TAPIR2, C::TAPIR3, C::TAPIR4, C::TAPIR_BOSS3}},
      {CardData::isOctopus,
       "isOctopus",
       {C::OCTOPUS1, C::OCTOPUS2, C::OCTOPUS3, C::OCTOPUS4, C::OCTOPUS_BOSS1}},
      {CardData::isHornet,
       "isHornet",
       {C::HORNET1, C::HORNET2, C::HORNET3, C::HORNET4, C::HORNET_BOSS2}},
      {CardData::isCAT, "isCAT", {C::CAT1, C::CAT2, C::CAT3, C::CAT4}},
      {CardData::isBox, "isBox", {C::BOX, C::BOX2, C::BOX3}},
      {CardData::isBoss,
       "isBoss",
       {C::PHEASANT_BOSS1, C::TURTLE_BOSS3, C::OCTOPUS_BOSS1, C::MONKEY_BOSS2, C::PIG_BOSS2,
        C::HORNET_BOSS2, C::TAPIR_BOSS3, C::DOG_BOSS1, C::WOODPECKER_BOSS3, C::SHEEP}},
      {CardData::isRangeMagic,
       "isRangeMagic",
       {C::HAMMER1,  C::HAMMER2,  C::HAMMER3,   C::HAMMER4,   C::POISON1,  C::POISON2,  C::POISON3,
        C::POISON4,  C::SLEEP1,   C::SLEEP2,    C::SLEEP3,    C::SLEEP4,   C::BARRIER1, C::BARRIER2,
        C::BARRIER3, C::BARRIER4, C::DEMONIZE1, C::DEMONIZE2, C::IMPULSE1, C::IMPULSE2}},
  };
  // Every value, each set exactly: so DOG_BOSS1 is no dog and ORIGIN no boss.
  for (const auto& c : cases) {
    for (int v = 0; v < kCardIdCount; ++v) {
      const CardId id = static_cast<CardId>(v);
      const bool member = std::find(c.members.begin(), c.members.end(), id) != c.members.end();
      EXPECT_EQ(c.test(id), member) << c.name << "(" << cardIdName(id) << ")";
    }
  }
}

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
