/*
 * Tests drawing from a list, drawing with removal, shuffling and a coin toss. The draws share the
 * generator in the fixture's context, so each one moves the sequence on for the next, and
 * reseeding makes it repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/random_coin.h"
#include "engine/log.h"
#include "engine/random.h"
#include "support/game_fixture.h"

namespace {

using V = std::vector<char>;

class RandomPicksTest : public testing_support::GameFixture {};

TEST_F(RandomPicksTest, AnEmptyListLogsAndThrows) {
  V empty;
  EXPECT_THROW(engine::pickAtRandom(empty, context().random), std::out_of_range);
  EXPECT_THROW(engine::takeAtRandom(empty, context().random), std::out_of_range);
  EXPECT_TRUE(engine::logContains("a random pick from an empty list"));
}

TEST_F(RandomPicksTest, PicksCoverEveryChoiceAndATakeRemovesOneCopy) {
  const V l{'A', 'B', 'C', 'D', 'E'};
  std::vector<int> seen(5, 0);
  int heads = 0;
  for (int i = 0; i < 1000; ++i) {
    seen[static_cast<size_t>(engine::pickAtRandom(l, context().random) - 'A')]++;
    heads += RandomCoin::getTrueOrFalse(context().random);
  }
  // The bounds are wide enough for chance: 200 picks are expected for each letter and 500 heads,
  // with spreads of about 13 and 16.
  for (int n : seen) EXPECT_GT(n, 120);
  EXPECT_GT(heads, 420);
  EXPECT_LT(heads, 580);
  V take{'A', 'B', 'C'};
  const char got = engine::takeAtRandom(take, context().random);
  EXPECT_EQ(take.size(), 2u);
  EXPECT_EQ(std::count(take.begin(), take.end(), got), 0);
  V twice{'A', 'B', 'A'};
  // A fixed seed makes the loop below run the same way each time; it refills the list until an A
  // is drawn.
  context().random.seed(3);
  while (engine::takeAtRandom(twice, context().random) != 'A') twice = {'A', 'B', 'A'};
  EXPECT_EQ(twice, (V{'B', 'A'})) << "the first equal element is the one removed";
}

TEST_F(RandomPicksTest, AShuffleKeepsTheElementsAndItsDrawsForASeed) {
  V empty, one{'X'};
  // Lists with nothing to reorder must come through unchanged.
  engine::shuffle(empty, context().random);
  engine::shuffle(one, context().random);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, V{'X'});
  V l{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
  context().random.seed(7);
  engine::shuffle(l, context().random);
  V sorted = l;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (V{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}));
  // Each position in turn swaps with one drawn from the whole list: the same draws replayed by
  // hand give the same order, on every standard library (std::shuffle's would not).
  V expected{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
  // The same seed replays the shuffle's draws. range leaves out its upper bound, so 8 gives
  // indexes 0 to 7, and a position may draw itself.
  context().random.seed(7);
  for (int i = 0; i < 8; ++i)
    std::swap(expected[static_cast<size_t>(i)],
              expected[static_cast<size_t>(context().random.range(0, 8))]);
  EXPECT_EQ(l, expected);
  EXPECT_NE(l, (V{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}));
}

}  // namespace
