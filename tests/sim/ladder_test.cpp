// The bots side by side: a set's figures and the page that shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/ladder.h"
#include "sim/simulator.h"

namespace {

using sim::Outcome;

// Hung and crashed runs stay in the total of five but out of the three played, and only played
// runs enter the rates and the mean stage.
TEST(Ladder, ASetCountsFinishedRunsAndTheirStages) {
  auto run = [](Outcome outcome, int stage) {
    sim::RunRecord r;
    r.outcome = outcome;
    r.stage = stage;
    return r;
  };
  const sim::SetSummary s =
      sim::summarize({run(Outcome::Cleared, 33), run(Outcome::Lost, 10), run(Outcome::Lost, 20),
                      run(Outcome::Hung, 12), run(Outcome::Crashed, 3)},
                     "Normal", "newcomer", 2);
  EXPECT_EQ(s.runs, 5);
  EXPECT_EQ(s.played, 3);
  EXPECT_EQ(s.cleared, 1);
  EXPECT_EQ(s.hung, 1);
  // One clear in three played runs, not in five.
  EXPECT_NEAR(s.clearRate(), 1.0 / 3, 1e-9);
  // (33 + 10 + 20) / 3 = 21; the stages 12 and 3 of the unfinished runs would have pulled it down.
  EXPECT_NEAR(s.meanStage, 21, 1e-9);
  EXPECT_LT(s.stageLow, 21);
  EXPECT_GT(s.stageHigh, 21);
  EXPECT_NEAR(s.clearInterval.low, sim::wilsonInterval(1, 3).low, 1e-9);
}

TEST(Ladder, ThePageDrawsTheCurveOfEachBot) {
  std::vector<sim::SetSummary> curve;
  // Eleven tiers for two bots make 22 points, alternating between the bots, so the page has to
  // sort them into lines itself.
  for (int tier = 0; tier <= 10; ++tier) {
    for (const char* policy : {"newcomer", "greedy"}) {
      sim::SetSummary s;
      s.mode = "Normal";
      s.policy = policy;
      s.release = tier;
      s.played = s.runs = 100;
      // Grows evenly with the tier: tier 10 has 90 clears in 100 runs, the 90.0 % on the page and
      // the 0.9 in the table below.
      s.cleared = tier * 9;
      s.clearInterval = sim::wilsonInterval(s.cleared, s.played);
      curve.push_back(s);
    }
  }
  // The first two entries are both bots at tier 0 and serve as the side-by-side sets.
  const std::string page = sim::ladderHtml({curve[0], curve[1]}, curve, "t");
  // One line per bot, each point with its interval.
  int lines = 0;
  for (size_t at = page.find("<polyline"); at != std::string::npos;
       at = page.find("<polyline", at + 1))
    ++lines;
  EXPECT_EQ(lines, 2);
  EXPECT_NE(page.find(">newcomer</text>"), std::string::npos);
  EXPECT_NE(page.find(">greedy</text>"), std::string::npos);
  EXPECT_NE(page.find("90.0 %"), std::string::npos);
  const std::string csv = sim::ladderCsv(curve);
  EXPECT_NE(csv.find("\nNormal,greedy,10,100,100,90,0,0.9,"), std::string::npos) << csv;
  EXPECT_TRUE(sim::parseSimOptions({"--ladder"}).ladder);
}

}  // namespace
