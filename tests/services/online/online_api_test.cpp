// What the client reads from the server's answers: only well-formed ones count, so a damaged
// or hostile answer can neither crash the game nor plant a bad token or path.
#include "services/online/online_api.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/history_table.h"

namespace {

using namespace services::online;

// A good answer needs a number other than 0 as the player's id and a token of 64 lower-case
// characters. The name may be missing, as the second case shows. The bad bodies include an id sent
// as a string, a token one character short, one in capitals and one with a raw newline in its last
// place.
TEST(OnlineApi, ARegistrationCountsOnlyWithAnIdAndAWholeToken) {
  const std::string token(64, 'f');
  struct Case {
    std::string body;
    bool good;
  };
  const Case cases[] = {
      {R"({"player":17,"name":"Mika","token":")" + token + "\"}", true},
      {R"({"player":17,"token":")" + token + "\"}", true},
      {R"({"player":"17","token":")" + token + "\"}", false},
      {R"({"player":0,"token":")" + token + "\"}", false},
      {R"({"player":17,"token":")" + token.substr(1) + "\"}", false},
      {R"({"player":17,"token":")" + std::string(64, 'F') + "\"}", false},
      {R"({"player":17,"token":")" + std::string(63, 'a') + "\n\"}", false},
      {"[1,2]", false},
      {"not json", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(parseRegistration(c.body).has_value(), c.good) << c.body;
  EXPECT_EQ(parseRegistration(cases[0].body)->name, "Mika");
}

// An empty rows array is a valid board with nobody on it, while missing rows, rows that are not an
// array, or a single malformed row make the whole answer count as no board.
TEST(OnlineApi, ABoardOfTheWrongShapeIsNoBoard) {
  auto rows = parseBoard(
      R"({"board":"lb_normal_score","rows":[{"rank":1,"player":17,"name":"Mika","score":1290,)"
      R"("stage":12,"run":123,"verified":true}]})");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ((*rows)[0].name, "Mika");
  EXPECT_EQ((*rows)[0].score, 1290);
  EXPECT_TRUE((*rows)[0].verified);
  for (const char* bad : {R"({"rows":[{"rank":"first"}]})", R"({"rows":[3]})", R"({"rows":{}})",
                          R"({"board":"x"})", "<html>"})
    EXPECT_FALSE(parseBoard(bad)) << bad;
  EXPECT_TRUE(parseBoard(R"({"rows":[]})")->empty());
}

TEST(OnlineApi, TheRunBodyCarriesTheLogAndTheClaimAsTheServerReadsThem) {
  HistoryRow row;
  row.mode = 3;
  row.result = 2;
  row.stage = 12;
  row.score = 1290;
  row.daily = true;
  // A log with a byte that is not UTF-8 still makes a body (the byte is replaced).
  const auto body =
      nlohmann::json::parse(runBody("velmora-actions 2\n\xff", claimOf(row, 20270103)));
  EXPECT_EQ(body["claim"], nlohmann::json::parse(R"({"mode":"hard_no_ruby","daily":"20270103",
                                                    "result":"given_up","stage":12,"score":1290})"));
  EXPECT_EQ(body["log"].get<std::string>().rfind("velmora-actions 2\n", 0), 0u);
  // The day is passed again but the row is no longer a daily run, so the claim must carry null.
  // The row's flag decides, not the number given.
  row.daily = false;
  row.mode = 0;
  row.result = 0;
  EXPECT_EQ(nlohmann::json::parse(runBody("x", claimOf(row, 20270103)))["claim"]["daily"], nullptr);
}

TEST(OnlineApi, AHardLadderRunClaimsItsBandsModeKey) {
  HistoryRow row;
  row.mode = 1;
  // Level 0 means no ladder and keeps the plain key. The others fall in the bands 1 to 4, 5 to 8
  // and 9 up, so 6 gives hard_ladder_5_8.
  const std::pair<int, const char*> cases[] = {
      {0, "hard"}, {1, "hard_ladder_1_4"}, {6, "hard_ladder_5_8"}, {10, "hard_ladder_9_up"}};
  for (const auto& [level, key] : cases) {
    row.level = level;
    EXPECT_EQ(claimOf(row, 0).mode, key) << "level " << level;
  }
  row.mode = 3;
  row.level = 4;
  EXPECT_EQ(claimOf(row, 0).mode, "hard_no_ruby") << "only Hard climbs";
}

TEST(OnlineApi, ABoardIdCannotChangeThePath) {
  EXPECT_EQ(topPath("lb_normal_score", 10), "/v1/boards/lb_normal_score?top=10");
  EXPECT_EQ(aroundPath("daily-20270103", 17, 10), "/v1/boards/daily-20270103?around=17&n=10");
  // Slashes, question marks, equals signs and ampersands in the id are percent-encoded, so it
  // stays one path segment and cannot add query parameters. Dots stay as they are.
  EXPECT_EQ(topPath("../players?x=1&y", 5), "/v1/boards/..%2Fplayers%3Fx%3D1%26y?top=5");
}

}  // namespace
