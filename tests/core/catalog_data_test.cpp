// The shipped catalogs (data/cards.json, data/treasures.json) against the design rules of
// docs/cards.md: what the game names exists, the families keep their roles, the tips of the
// result screen hold, and the stages grow harder steadily.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include <algorithm>
#include <cctype>
#include <map>

#include "core/card_catalog.h"
#include "core/catalog_json.h"
#include "core/stage_table.h"
#include "core/treasure.h"
#include "support/game_fixture.h"

namespace {

using Type = CardData::CardType;
using Rank = CardData::Rank;

const CardCatalog& cards() { return testing_support::shippedCatalogs().cards; }
const Treasure& treasures() { return testing_support::shippedCatalogs().treasures; }
const CardData& card(CardId id) { return *cards().getCardData(id); }
CardId member(CardId first, int level) {
  return static_cast<CardId>(static_cast<int>(first) + level - 1);
}

const std::vector<CardId> kUnitFamilies = {
    CardId::Dog1,        CardId::Monkey1, CardId::Pheasant1, CardId::Mushroom1, CardId::Squirrel1,
    CardId::Chick1,      CardId::Pig1,    CardId::Turtle1,   CardId::Octopus1,  CardId::Tapir1,
    CardId::Woodpecker1, CardId::Hornet1, CardId::Cat1};
const std::vector<CardId> kMagicFamilies = {
    CardId::Hammer1,    CardId::Poison1,       CardId::Sleep1,         CardId::Barrier1,
    CardId::Burning1,   CardId::Heal1,         CardId::Concentration1, CardId::BulkUp1,
    CardId::DeepSleep1, CardId::PoisonBarrier1};

/// `n` appears in `text` as a whole number (not as part of a longer one).
bool mentions(const std::string& text, int n) {
  const std::string digits = std::to_string(n);
  for (size_t at = text.find(digits); at != std::string::npos; at = text.find(digits, at + 1)) {
    const bool before =
        at > 0 && (std::isdigit(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '.');
    const size_t end = at + digits.size();
    const bool after =
        end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) ||
                              (text[end] == '.' && end + 1 < text.size() &&
                               std::isdigit(static_cast<unsigned char>(text[end + 1]))));
    if (!before && !after) return true;
  }
  return false;
}

bool ascii(const std::string& s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

/// The design's threat index of one enemy entry (docs/cards.md): total effective HP times total
/// effective damage per second.
double threat(const CardData& c) {
  double hp = c.hpMax * c.unitNum;
  double dps = static_cast<double>(c.power) / c.attackSpeed * c.unitNum;
  if (c.cardType == Type::Flying) hp *= 1.3;
  if (c.abilities.shellWhenHit) hp *= 1.7;
  if (c.abilities.splashRadius > 0) dps *= 1.6;
  if (c.abilities.feastsOnKill) dps *= 1.2;
  if (c.poison) dps += c.poison * 2.0 / c.attackSpeed;
  if (c.sleep) dps += 3.0 * std::min(1.0, c.sleep / static_cast<double>(c.attackSpeed));
  if (c.cardType == Type::Shooter && c.shotRange > 3) dps *= 1.3;
  return hp * dps;
}

TEST(CatalogDataTest, ShippedCatalogsLoadWithARecordForEveryId) {
  ASSERT_NO_THROW(Catalogs::load());
  ASSERT_EQ(cards().entries.size(), static_cast<size_t>(kCardIdCount));
  for (int v = 0; v < kCardIdCount; ++v) {
    const CardData& c = cards().entries[static_cast<size_t>(v)];
    EXPECT_EQ(static_cast<int>(c.cardId), v) << "records are in id order";
    EXPECT_EQ(c.sprite, "card." + std::string(cardIdName(c.cardId)));
  }
  ASSERT_EQ(treasures().entries.size(), static_cast<size_t>(kTreasureIdCount));
  for (const TreasureStruct& t : treasures().entries) {
    EXPECT_EQ(t.sprite, "treasure." + std::string(treasureIdName(t.id)));
  }
}

TEST(CatalogDataTest, EverythingTheGameNamesIsTheRightKindOfCard) {
  const StageTable table;
  for (const auto* rows : {&table.enemyTable, &table.bossTable, &table.enemyTableByRank}) {
    for (const auto& row : *rows) {
      for (CardId id : row) EXPECT_EQ(card(id).obj, "unit") << cardIdName(id);
    }
  }
  for (CardId id : RunState::startingDeck()) EXPECT_NE(cards().getCardData(id), nullptr);
  // Summoners call weaker units than the stage's own: row 0 of enemyTableByRank at stages 10
  // and 20, row 1 at 30 and 32 (Rank1 and Rank2 call row 0, Rank3 row 1, Rank4 row 2).
  auto row = [](Rank r) { return r == Rank::Rank4 ? 2 : r == Rank::Rank3 ? 1 : 0; };
  EXPECT_EQ(row(card(table.getSummonerId(10)).rank), 0);
  EXPECT_EQ(row(card(table.getSummonerId(20)).rank), 0);
  EXPECT_EQ(row(card(table.getSummonerId(30)).rank), 1);
  for (int level = 1; level <= 4; ++level) {
    EXPECT_EQ(static_cast<int>(card(member(CardId::Cat1, level)).rank), level - 1);
  }
  const CardData& heal = card(CardId::Heal1);  // the origin's gift to the hero
  EXPECT_TRUE(heal.isAid && heal.heal > 0 && heal.power == 0);
}

TEST(CatalogDataTest, AnimationSetsFollowTheKindOfUnit) {
  for (const CardData& c : cards().entries) {
    std::string expected = "walker";
    if (c.cardType == Type::Magic)
      expected = "magic";
    else if (c.abilities.isChest)
      expected = "box";
    else if (c.abilities.isLarge())
      expected = "boss";
    else if (c.cardType == Type::Flying)
      expected = "flyer";
    EXPECT_EQ(c.animationSet, expected) << cardIdName(c.cardId);
  }
}

TEST(CatalogDataTest, FamiliesGrowAlongTheirUpgrades) {
  for (CardId first : kUnitFamilies) {
    for (int level = 1; level < 4; ++level) {
      const CardData& a = card(member(first, level));
      const CardData& b = card(member(first, level + 1));
      const std::string at = std::string(cardIdName(a.cardId));
      EXPECT_LE(a.rank, b.rank) << at;
      EXPECT_LE(a.cost, b.cost) << at;
      EXPECT_LE(a.hpMax, b.hpMax) << at;
      EXPECT_LE(a.power, b.power) << at;
      EXPECT_LE(a.unitNum, b.unitNum) << at;
      EXPECT_EQ(a.cardType, b.cardType) << at;
      EXPECT_GT(a.hpMax * a.unitNum * (a.power + 1), 0) << at;
    }
  }
  for (CardId first : kMagicFamilies) {
    for (int level = 1; level < 4; ++level) {
      const CardData& a = card(member(first, level));
      const CardData& b = card(member(first, level + 1));
      const std::string at = std::string(cardIdName(a.cardId));
      EXPECT_LE(a.rank, b.rank) << at;
      EXPECT_LE(a.cost, b.cost) << at;
      EXPECT_LE(a.magicRange, b.magicRange) << at;
      const int sumA =
          a.power + a.poison + a.sleep + a.barrier + a.heal + a.concentration + a.addPower;
      const int sumB =
          b.power + b.poison + b.sleep + b.barrier + b.heal + b.concentration + b.addPower;
      EXPECT_GT(sumA, 0) << at << " does nothing";
      EXPECT_LT(sumA, sumB) << at;
    }
  }
}

TEST(CatalogDataTest, EachFamilyKeepsItsRole) {
  for (int level = 1; level <= 4; ++level) {
    auto at = [level](CardId first) -> const CardData& { return card(member(first, level)); };
    const std::string lv = "level " + std::to_string(level);
    EXPECT_TRUE(at(CardId::Dog1).cardType == Type::Fighter && at(CardId::Dog1).isFixedPosition)
        << lv;
    EXPECT_EQ(at(CardId::Monkey1).cardType, Type::Shooter) << lv;
    EXPECT_EQ(at(CardId::Pheasant1).cardType, Type::Flying) << lv;
    EXPECT_GT(at(CardId::Mushroom1).unitNum, 1) << lv;
    EXPECT_GT(at(CardId::Chick1).unitNum, 1) << lv;
    EXPECT_EQ(at(CardId::Octopus1).cardType, Type::Shooter) << lv;
    EXPECT_TRUE(at(CardId::Tapir1).cardType == Type::Shooter && at(CardId::Tapir1).sleep > 0) << lv;
    EXPECT_TRUE(at(CardId::Hornet1).cardType == Type::Flying && at(CardId::Hornet1).poison > 0)
        << lv;
    EXPECT_TRUE(at(CardId::Turtle1).cardType == Type::Fighter &&
                at(CardId::Turtle1).isFixedPosition)
        << lv;
    EXPECT_EQ(at(CardId::Pig1).cardType, Type::Fighter) << lv;
    EXPECT_EQ(at(CardId::Woodpecker1).cardType, Type::Flying) << lv;
    EXPECT_TRUE(at(CardId::Cat1).power == 0 && at(CardId::Cat1).speed == 0) << lv;
    // Among the units of a level: the squirrel reaches farthest, the turtle lasts longest, the
    // woodpecker attacks most often, the pheasant is the fastest mover.
    for (CardId first : kUnitFamilies) {
      const CardData& c = at(first);
      if (first != CardId::Squirrel1) {
        EXPECT_LT(c.shotRange, at(CardId::Squirrel1).shotRange);
      }
      if (first != CardId::Turtle1) {
        EXPECT_LT(c.hpMax, at(CardId::Turtle1).hpMax) << lv;
      }
      if (first != CardId::Woodpecker1 && first != CardId::Cat1) {
        EXPECT_GT(c.attackSpeed, at(CardId::Woodpecker1).attackSpeed) << lv;
      }
      if (first != CardId::Pheasant1) {
        EXPECT_LE(c.speed, at(CardId::Pheasant1).speed) << lv;
      }
    }
  }
  const CardData& hero = card(CardId::Player);
  EXPECT_EQ(hero.cardType, Type::Shooter);
  EXPECT_EQ(hero.speed, 0.0f) << "the hero holds its place at the bottom";
  EXPECT_GE(hero.shotRange, 3.0f) << "it can reach whatever it finds within 3";
}

TEST(CatalogDataTest, TheResultScreenTipsHold) {
  // Herds fare badly against pigs, octopuses and woodpeckers: herd fighters cannot touch the
  // flying woodpecker, a pig kills a herd unit of its level in three hits (and feeds on it), an
  // octopus's splash kills it in three.
  for (int level = 1; level <= 4; ++level) {
    for (CardId herd : {CardId::Mushroom1, CardId::Chick1}) {
      const CardData& h = card(member(herd, level));
      EXPECT_EQ(h.cardType, Type::Fighter);
      EXPECT_LE(h.hpMax, 3 * card(member(CardId::Pig1, level)).power) << cardIdName(h.cardId);
      EXPECT_LE(h.hpMax, 3 * card(member(CardId::Octopus1, level)).power) << cardIdName(h.cardId);
    }
  }
  // Fighters cannot hit flyers and shooters hurt them: every rank of enemies holds a flyer.
  const StageTable table;
  for (const auto& row : table.enemyTableByRank) {
    EXPECT_TRUE(std::any_of(row.begin(), row.end(),
                            [](CardId id) { return card(id).cardType == Type::Flying; }));
  }
  // Defeating the cats first helps: they keep calling units, and fall far sooner than a boss.
  for (int stage : {10, 20, 30, 32}) {
    const CardData& cat = card(table.getSummonerId(stage));
    const std::vector<CardId>& bosses = table.bossTable[stage == 10   ? 0
                                                        : stage == 20 ? 1
                                                        : stage == 30 ? 2
                                                                      : 3];
    for (CardId boss : bosses) EXPECT_LE(cat.hpMax * 4, card(boss).hpMax) << stage;
    EXPECT_LE(cat.attackSpeed, 10.0f) << "the first call comes within the first approach";
  }
}

TEST(CatalogDataTest, StagesGrowHarderSteadily) {
  const StageTable table;
  // Rows 0-3 play stages 1-13 with level-1 enemies, rows 4-7 level 2, rows 8-11 level 3, row 12
  // level 4: each block is clearly harder than the one before, and no row drops far below the
  // row before it.
  std::vector<double> rows;
  for (const auto& row : table.enemyTable) {
    double sum = 0;
    for (CardId id : row) sum += threat(card(id));
    rows.push_back(sum / 3);
  }
  ASSERT_EQ(rows.size(), 13u);
  for (size_t r = 1; r < rows.size(); ++r) {
    EXPECT_GT(rows[r], rows[r - 1] * 0.8) << "enemy row " << r;
  }
  auto block = [&rows](size_t from, size_t to) {
    double sum = 0;
    for (size_t r = from; r < to; ++r) sum += rows[r];
    return sum / static_cast<double>(to - from);
  };
  EXPECT_GT(block(4, 8), block(0, 4) * 1.25);
  EXPECT_GT(block(8, 12), block(4, 8) * 1.25);
  EXPECT_GT(block(12, 13), block(8, 12) * 1.1);
  int weakestOfTier = 0;
  for (size_t tier = 0; tier < 5; ++tier) {
    int weakest = 1 << 30, strongest = 0;
    for (CardId id : table.bossTable[tier]) {
      weakest = std::min(weakest, card(id).hpMax);
      strongest = std::max(strongest, card(id).hpMax);
    }
    EXPECT_GT(weakest, weakestOfTier) << "boss tier " << tier;
    if (tier > 0) {
      EXPECT_GT(weakest, strongest / 2) << "bosses of a tier are comparable";
    }
    weakestOfTier = strongest;
  }
  // Boxes: more HP by stage band, and breakable by two dogs of the band within 20 s but not
  // within 5 s.
  const CardId boxes[] = {CardId::Box, CardId::Box2, CardId::Box3};
  const CardId dogs[] = {CardId::Dog1, CardId::Dog2, CardId::Dog3};
  for (int band = 0; band < 3; ++band) {
    const CardData& box = card(boxes[band]);
    const double twoDogs = 2.0 * card(dogs[band]).power / card(dogs[band]).attackSpeed;
    EXPECT_LE(box.hpMax, 20 * twoDogs) << cardIdName(box.cardId);
    EXPECT_GE(box.hpMax, 5 * twoDogs) << cardIdName(box.cardId);
    EXPECT_EQ(box.power, 0);
    if (band > 0) {
      EXPECT_GT(box.hpMax, card(boxes[band - 1]).hpMax);
    }
  }
}

TEST(CatalogDataTest, CostsSuitTheEnergyRhythm) {
  // Energy fills at 0.5 per second: no playable card waits more than 16 s.
  std::vector<const CardData*> offerable;
  for (const CardData& c : cards().entries) offerable.push_back(&c);
  cards().removeSpecialCards(offerable);
  for (const CardData* c : offerable) {
    EXPECT_GE(c->cost, 1) << cardIdName(c->cardId);
    EXPECT_LE(c->cost, 8) << cardIdName(c->cardId);
  }
  for (CardId starter : RunState::startingDeck()) EXPECT_LE(card(starter).cost, 2);
  int perRank[4] = {};
  for (const CardData* c : offerable) ++perRank[static_cast<int>(c->rank)];
  for (int r = 0; r < 3; ++r) EXPECT_GE(perRank[r], 3) << "Rank" << r + 1;
}

TEST(CatalogDataTest, TextsDescribeTheNumbersInBothLanguages) {
  for (const CardData& c : cards().entries) {
    const std::string id(cardIdName(c.cardId));
    EXPECT_FALSE(ascii(c.cardName)) << id;
    EXPECT_FALSE(ascii(c.describe)) << id;
    EXPECT_TRUE(ascii(c.cardNameEng)) << id;
    EXPECT_TRUE(ascii(c.descriptionEng)) << id;
    EXPECT_EQ(c.describe.substr(c.describe.size() - 3), "。") << id;
    EXPECT_EQ(c.descriptionEng.back(), '.') << id;
    std::vector<int> numbers;
    if (c.cardType == Type::Magic) {
      for (int n : {c.power, c.poison, c.sleep, c.barrier, c.heal, c.concentration, c.addPower,
                    c.hpCost, c.energyGain}) {
        if (n) numbers.push_back(n);
      }
    } else {
      if (c.cardId != CardId::Player) numbers.push_back(c.hpMax);
      if (c.power) numbers.push_back(c.power);
      if (c.unitNum > 1) numbers.push_back(c.unitNum);
      if (c.poison) numbers.push_back(c.poison);
      if (c.sleep) numbers.push_back(c.sleep);
      if (c.specialPeriod > 0) numbers.push_back(static_cast<int>(c.specialPeriod));
    }
    for (int n : numbers) {
      EXPECT_TRUE(mentions(c.describe, n)) << id << " (ja) does not state " << n;
      EXPECT_TRUE(mentions(c.descriptionEng, n)) << id << " (en) does not state " << n;
    }
  }
  for (const TreasureStruct& t : treasures().entries) {
    const std::string id(treasureIdName(t.id));
    EXPECT_FALSE(ascii(t.name) || ascii(t.description)) << id;
    EXPECT_TRUE(ascii(t.nameEng) && ascii(t.descriptionEng)) << id;
  }
}

using json = nlohmann::json;

// How a treasure's text states one of its effect numbers, in English and in Japanese.
std::pair<std::string, std::string> statedAs(const std::string& field, double value) {
  const auto whole = [](double v) { return std::to_string(static_cast<int>(std::lround(v))); };
  if (field == "heroAttackRate" || field.find("EnergyRate") != std::string::npos ||
      field == "energyRate") {
    return {whole(value * 100) + "%", whole(value * 100) + "%"};
  }
  if (field == "concentrationBonus") return {whole(value) + "%", whole(value) + "%"};
  if (field == "backAttackMultiplier") {
    std::ostringstream out;
    out << value;
    return {out.str(), out.str()};
  }
  if (field == "hpCostPercent") return {whole(value) + "%", whole(value / 10) + "割"};
  if (value == 50 && field.find("Percent") != std::string::npos) return {"half", "半分"};
  if (field == "clearHealDeckDivisor" && value == 2) return {"half", "半分"};
  if (field == "lowHpClearGoldFactor" && value == 2) return {"doubled", "2倍"};
  if (field == "extraHandSlots") return {whole(3 + value), whole(3 + value)};
  return {whole(value), whole(value)};
}

TEST(CatalogDataTest, TreasureTextsStateTheirEffects) {
  const json shipped = json::parse(catalog::readCatalogFile("data/treasures.json"))["treasures"];
  for (const json& t : shipped) {
    const std::string id = t["id"];
    ASSERT_TRUE(t.contains("effects")) << id << " has no effects";
    ASSERT_FALSE(t["effects"].empty()) << id << " has no effects";
    for (const auto& [field, value] : t["effects"].items()) {
      const auto [english, japanese] = statedAs(field, value.get<double>());
      EXPECT_NE(t["descriptionEng"].get<std::string>().find(english), std::string::npos)
          << id << " (en) does not state " << field << " as " << english;
      EXPECT_NE(t["description"].get<std::string>().find(japanese), std::string::npos)
          << id << " (ja) does not state " << field << " as " << japanese;
    }
  }
}

TEST(CatalogDataTest, TreasuresLastAWholeRun) {
  std::map<TreasureStruct::Rank, int> perRank;
  for (const TreasureStruct& t : treasures().entries) ++perRank[t.rank];
  // Three bosses offer three unowned Rank3 treasures each.
  EXPECT_GE(perRank[TreasureStruct::Rank::Rank3], 9);
  // Boxes on two ordinary stages in three of a 27-stage run, plus three shop purchases.
  EXPECT_GE(perRank[TreasureStruct::Rank::Rank1] + perRank[TreasureStruct::Rank::Rank2], 21);
  // Boxes draw Rank1 85 % of the time; it is the larger pool.
  EXPECT_GT(perRank[TreasureStruct::Rank::Rank1], perRank[TreasureStruct::Rank::Rank2]);
  // The three pickups with an effect at once state their number.
  for (auto [id, n] : {std::pair{TreasureId::RiceBall, 10}, std::pair{TreasureId::YellowGarlic, 15},
                       std::pair{TreasureId::Peach, 25}}) {
    const TreasureStruct& t = *treasures().getTreasureStruct(id);
    EXPECT_TRUE(mentions(t.description, n) && mentions(t.descriptionEng, n)) << treasureIdName(id);
  }
}

}  // namespace
