/*
 * Checks the shop's prices and deck limits against tables of literal numbers, so a changed formula
 * or constant fails on a particular row. The rules are called directly with counts, ranks and
 * effects, and the tests share no state.
 */
#include "rules/prices.h"

#include <gtest/gtest.h>

namespace {

// A zero leaves that effect out, so the normal price applies to that tool.
rules::TreasureEffects effects(int lifePrice, int upgradePercent, int deletePercent) {
  rules::TreasureEffects e;
  e.lifeToolPrice = lifePrice;
  e.upgradeToolPercent = upgradePercent;
  e.deleteToolPercent = deletePercent;
  return e;
}

TEST(PricesTest, ToolPricesRiseWithPurchasesAndFollowTheEffects) {
  struct Case {
    const char* what;
    rules::TreasureEffects effects;
    int purchases;
    int life, upgrade, del;
  };
  // Normal prices are 50 for life and 30 for the others, times purchases + 1, and a percent scales
  // the result: after three purchases 30 * 4 = 120, and 30 percent of that is 36.
  const Case cases[] = {
      {"first of each", {}, 0, 50, 30, 30},
      {"third of each", {}, 2, 150, 90, 90},
      {"fixed life price ignores the count", effects(10, 0, 0), 4, 10, 150, 150},
      {"half-price upgrade", effects(0, 50, 0), 1, 100, 30, 60},
      {"half-price delete", effects(0, 0, 50), 0, 50, 30, 15},
      {"both halved after two", effects(0, 50, 50), 2, 150, 45, 45},
      {"other percent", effects(0, 30, 70), 3, 200, 36, 84},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rules::lifeToolPrice(c.purchases, c.effects), c.life) << c.what;
    EXPECT_EQ(rules::upgradeToolPrice(c.purchases, c.effects), c.upgrade) << c.what;
    EXPECT_EQ(rules::deleteToolPrice(c.purchases, c.effects), c.del) << c.what;
  }
}

TEST(PricesTest, CardAndTreasurePricesByRank) {
  // By rank index: 0 is the first rank.
  const std::pair<int, int> cards[] = {{0, 10}, {1, 30}, {2, 120}, {3, 200}};
  for (auto [rank, price] : cards) EXPECT_EQ(rules::cardPrice(rank), price);
  const std::pair<int, int> treasures[] = {{0, 150}, {1, 200}, {2, 250}};
  for (auto [rank, price] : treasures) EXPECT_EQ(rules::treasurePrice(rank), price);
}

// Adding stops at 30 cards and deleting needs at least 5, hence the pairs 4/5 and 29/30.
TEST(PricesTest, DeckLimitAndDeleteMinimum) {
  const struct {
    int deck;
    bool add, remove;
  } cases[] = {{0, true, false}, {4, true, false},  {5, true, true},
               {29, true, true}, {30, false, true}, {31, false, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(rules::canAddCard(c.deck), c.add) << c.deck;
    EXPECT_EQ(rules::canDeleteCard(c.deck), c.remove) << c.deck;
  }
}

TEST(PricesTest, ReleaseTierPrices) {
  // Indexed by tier up to the rule's own count, so a new tier needs its price here too.
  const int expected[] = {30, 50, 100, 200, 300, 500, 1000, 2000, 5000, 10000};
  for (int tier = 0; tier < rules::kReleaseTiers; ++tier)
    EXPECT_EQ(rules::releaseTierPrice(tier), expected[tier]) << tier;
  EXPECT_EQ(rules::kRubyShopPrice, 200);
}

}  // namespace
