// A Hard ladder run's band comes in its claim's mode key: it is read as Hard, and the run goes
// on its band's board besides Hard's own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "server/boards.h"
#include "server/claim.h"
#include "services/leaderboard_ids.h"

namespace {

TEST(ServerLadderBoards, ABandsModeKeyIsHardAndAddsItsBoard) {
  for (int level : {1, 4, 5, 8, 9, 10}) {
    const std::string key = services::ladderModeKey(level);
    ASSERT_EQ(server::modeFrom(key), SaveData::Mode::Hard) << key;
    const auto entries = server::boardEntriesOf(SaveData::Mode::Hard, std::nullopt, 34, 9000, key);
    ASSERT_EQ(entries.size(), 4u) << key;
    EXPECT_EQ(entries[3].board, *services::ladderLeaderboard(level)) << key;
    EXPECT_EQ(entries[3].rankKey, 9000);
    EXPECT_TRUE(server::knownBoard(entries[3].board)) << entries[3].board;
  }
  EXPECT_EQ(server::boardEntriesOf(SaveData::Mode::Hard, std::nullopt, 34, 9000, "hard").size(),
            3u);
  EXPECT_FALSE(server::modeFrom("hard_ladder_2"));
}

}  // namespace
