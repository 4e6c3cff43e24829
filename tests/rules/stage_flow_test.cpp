#include <gtest/gtest.h>

#include "rules/stage_flow.h"

namespace {

struct Case {
  int stage;
  int stagesSinceShop;
  int coin;  // -1: the rule must not flip
  bool shop;
  bool fadeMusic;
  bool resetShopCount;
};

TEST(StageFlowRuleTest, WhereAWonStageLeads) {
  const Case cases[] = {
      {31, 1, -1, true, true, false},   // the fixed shop
      {10, 5, -1, false, true, false},  // bosses: no shop, the count goes on
      {32, 2, -1, false, true, false},
      {33, 2, -1, false, true, true},  // the story boss starts the count again
      {11, 1, -1, false, true, true},  // after a boss reward
      {34, 1, -1, false, true, true},
      {5, 2, -1, false, false, false},  // too soon for a shop: the music plays on
      {5, 3, 0, false, false, false},   // a lost coin
      {5, 3, 1, true, true, true},      // a won coin
      {5, 6, 0, true, true, true},      // certain at the latest
  };
  for (const Case& c : cases) {
    int flips = 0;
    const auto step = rules::stepInto(c.stage, c.stagesSinceShop, [&] {
      ++flips;
      return c.coin == 1;
    });
    const std::string at =
        "stage " + std::to_string(c.stage) + " after " + std::to_string(c.stagesSinceShop);
    EXPECT_EQ(step.shop, c.shop) << at;
    EXPECT_EQ(step.fadeMusic, c.fadeMusic) << at;
    EXPECT_EQ(step.resetShopCount, c.resetShopCount) << at;
    EXPECT_EQ(flips, c.coin == -1 ? 0 : 1) << at;
  }
}

}  // namespace
