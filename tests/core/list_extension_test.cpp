#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "core/list_extension.h"
#include "core/random_coin.h"
#include "engine/log.h"
#include "support/game_fixture.h"

namespace {

using V = std::vector<char>;

class ListExtensionTest : public testing_support::GameFixture {};

TEST_F(ListExtensionTest, TakesByPosition) {
  V l{'A', 'B', 'C'};
  EXPECT_EQ(ListExtension::pop(l), 'C');
  EXPECT_EQ(l, (V{'A', 'B'}));
  l = {'A', 'B', 'C'};
  EXPECT_EQ(ListExtension::dequeue(l), 'A');
  EXPECT_EQ(l, (V{'B', 'C'}));
  l = {'A', 'B', 'A'};
  EXPECT_EQ(ListExtension::getAndRemove(l, 2), 'A');
  EXPECT_EQ(l, (V{'B', 'A'})) << "the first equal element is the one removed";
}

TEST_F(ListExtensionTest, OutOfRangeAndEmptyListsLogAndThrow) {
  V l{'A', 'B', 'C'};
  EXPECT_THROW(ListExtension::getAndRemove(l, 5), std::out_of_range);
  EXPECT_TRUE(engine::logContains("リストの範囲を超えています！(ListCount : 3, No : 5)"));
  EXPECT_THROW(ListExtension::getAndRemove(l, -1), std::out_of_range);
  EXPECT_TRUE(engine::logContains("リストの範囲を超えています！(ListCount : 3, No : -1)"));
  EXPECT_EQ(l.size(), 3u);
  V empty;
  EXPECT_THROW(ListExtension::getAtRandom(empty, context().random), std::out_of_range);
  EXPECT_THROW(ListExtension::pop(empty), std::out_of_range);
  EXPECT_TRUE(engine::logContains("リストが空です！"));
}

TEST_F(ListExtensionTest, DuplicatesHelpers) {
  std::vector<int> l{5, 7};
  ListExtension::addIfAbsent(l, 5);
  EXPECT_EQ(l, (std::vector<int>{5, 7}));
  ListExtension::addIfAbsent(l, 6);
  EXPECT_EQ(l, (std::vector<int>{5, 7, 6}));
  V d{'A', 'B', 'A', 'C', 'B'};
  ListExtension::removeDuplicate(d);
  EXPECT_EQ(d, (V{'A', 'B', 'C'}));
}

TEST_F(ListExtensionTest, RandomHelpersKeepTheMultisetAndCoverEveryChoice) {
  V empty, one{'X'};
  EXPECT_TRUE(ListExtension::shuffle(empty, context().random).empty());
  EXPECT_EQ(ListExtension::shuffle(one, context().random), V{'X'});
  V l{'A', 'B', 'C', 'D', 'E'};
  V sorted = ListExtension::shuffle(l, context().random);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (V{'A', 'B', 'C', 'D', 'E'}));
  std::vector<int> seen(5, 0);
  int heads = 0;
  for (int i = 0; i < 1000; ++i) {
    seen[static_cast<size_t>(ListExtension::getAtRandom(l, context().random) - 'A')]++;
    heads += RandomCoin::getTrueOrFalse(context().random);
  }
  for (int n : seen) EXPECT_GT(n, 120);
  EXPECT_GT(heads, 420);
  EXPECT_LT(heads, 580);
  V take{'A', 'B', 'C'};
  char got = ListExtension::getAndRemoveAtRandom(take, context().random);
  EXPECT_EQ(take.size(), 2u);
  EXPECT_EQ(std::count(take.begin(), take.end(), got), 0);
}

}  // namespace
