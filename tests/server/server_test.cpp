// velmora-server as players and cheaters meet it: over HTTP on 127.0.0.1, beside a private
// PostgreSQL, with runs the greedy bot played.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <thread>

#include "server_fixture.h"

namespace {

using nlohmann::json;
using server_test::Player;
using server_test::ServerProcess;

// Each test gets an empty database, so queries without a WHERE see only its own rows. GTEST_SKIP
// returns from SetUp before one is created, and gtest then leaves out the test's body.
class ServerTest : public testing::Test {
 protected:
  void SetUp() override {
    if (server_test::clusterUrl().empty())
      GTEST_SKIP() << "no VELMORA_TEST_DATABASE: run make server-test";
    database_ = server_test::freshDatabase();
  }
  std::string database_;
};

// No answer or an empty body gives null, and malformed text gives a discarded value, because the
// last argument turns parse exceptions off.
json body(const httplib::Result& res) {
  return res && !res->body.empty() ? json::parse(res->body, nullptr, false) : json();
}

// The server answers 202 for a new run and 200 for one it already holds; both carry the run's id.
// Anything else records a failure and gives 0, so the caller can go on.
std::int64_t accepted(const httplib::Result& res) {
  EXPECT_TRUE(res && (res->status == 202 || res->status == 200)) << (res ? res->body : "none");
  return res && (res->status == 202 || res->status == 200) ? body(res)["run"].get<std::int64_t>()
                                                           : 0;
}

// A failed request gives an empty array, but it has already been recorded as a failure, so a test
// that expects an empty board does not pass by it.
json boardRows(httplib::Client& client, const std::string& path) {
  const auto res = client.Get(path);
  EXPECT_TRUE(res && res->status == 200) << path << ": " << (res ? res->body : "none");
  return res && res->status == 200 ? body(res)["rows"] : json::array();
}

TEST_F(ServerTest, GreedyRunsVerifyAndTheBoardsRankThemAsTheirScoresSay) {
  const auto& runs = server_test::greedyRuns(20);
  ServerProcess server(database_, {"--workers", "4"});
  auto client = server.client();
  std::vector<Player> players;
  for (const char* name : {"Mika", "Ren", "Sora", "Yui"})
    players.push_back(server_test::registerPlayer(client, name));

  // Five runs each; the best of each player's five is their place.
  std::map<std::int64_t, std::pair<int, int>> best;  // player: score, stage
  // These pointers go into `players`, which must not grow from here on.
  std::vector<std::pair<const Player*, std::int64_t>> submitted;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // Run i goes to player i % 4, so Mika sends runs 0, 4, 8, 12 and 16.
    const Player& player = players[i % players.size()];
    const auto res = server_test::submit(client, player, server_test::submission(runs[i]).dump());
    ASSERT_TRUE(res && res->status == 202) << (res ? res->body : "none");
    EXPECT_EQ(body(res)["state"], "pending");
    submitted.emplace_back(&player, body(res)["run"].get<std::int64_t>());
    // The two maxima are taken apart and may come from different runs: 900 at stage 3 and 700 at
    // stage 5 give 900 and 5. A player's first lookup starts both at 0.
    auto& [score, stage] = best[player.id];
    score = std::max(score, runs[i].claim()["score"].get<int>());
    stage = std::max(stage, runs[i].claim()["stage"].get<int>());
  }
  // The same bytes again count once: the run already made.
  const auto again =
      server_test::submit(client, players[0], server_test::submission(runs[0]).dump());
  ASSERT_TRUE(again && again->status == 200);
  EXPECT_EQ(body(again)["run"], submitted[0].second);

  // All verdicts have to be in before the boards, the queue length and the counters are read
  // below.
  for (const auto& [player, run] : submitted) {
    const json verdict = server_test::waitForVerdict(client, *player, run);
    EXPECT_EQ(verdict["state"], "verified") << verdict.dump();
    EXPECT_EQ(verdict["replayed"]["score"], verdict["claim"]["score"]);
  }

  const json score = boardRows(client, "/v1/boards/lb_normal_score?top=10");
  ASSERT_EQ(score.size(), players.size());
  for (std::size_t i = 0; i < score.size(); ++i) {
    EXPECT_EQ(score[i]["rank"], i + 1);
    EXPECT_EQ(score[i]["verified"], true);
    EXPECT_EQ(score[i]["score"], best[score[i]["player"].get<std::int64_t>()].first);
    if (i > 0) {
      EXPECT_GE(score[i - 1]["score"], score[i]["score"]);
    }
  }
  const json stage = boardRows(client, "/v1/boards/lb_normal_stage");
  ASSERT_EQ(stage.size(), players.size());
  // Starts at 1 to compare each row with the one before it. Equal stages are allowed, since
  // several players can reach the same one.
  for (std::size_t i = 1; i < stage.size(); ++i)
    EXPECT_GE(stage[i - 1]["stage"], stage[i]["stage"]);
  const json count = boardRows(client, "/v1/boards/lb_play_count");
  ASSERT_EQ(count.size(), players.size());
  // Twenty runs among four players make five each; had the resent run counted, Mika would show 6.
  for (const json& row : count) EXPECT_EQ(row["score"], 5);
  // The runs sent are Normal ones. The Hard board still has to answer 200, with no rows.
  EXPECT_TRUE(boardRows(client, "/v1/boards/lb_hard_score").empty());

  // The page around a player holds them, ranked as on the top list.
  const json& third = score[2];
  const json around =
      boardRows(client, "/v1/boards/lb_normal_score?around=" + third["player"].dump() + "&n=3");
  // n=3 is the player with one neighbour on either side. Third place among four has both, so the
  // player's row is the middle one.
  ASSERT_EQ(around.size(), 3u);
  EXPECT_EQ(around[1], third);
  EXPECT_EQ(around[0], score[1]);

  // Anyone may watch a verified run's log.
  const auto log = client.Get("/v1/runs/" + score[0]["run"].dump() + "/log");
  ASSERT_TRUE(log && log->status == 200);
  // rfind with position 0 can only match at the very start, so this is a prefix test. The request
  // above carries no Authorization header.
  EXPECT_EQ(log->body.rfind("velmora-actions 2\n", 0), 0u);

  const auto health = client.Get("/healthz");
  ASSERT_TRUE(health && health->status == 200);
  EXPECT_EQ(body(health), (json{{"database", true}, {"queue", 0}}));
  const auto metrics = client.Get("/metrics");
  ASSERT_TRUE(metrics && metrics->status == 200);
  // The resent run was answered with 200, so it falls under another status label and the 202 count
  // stays at 20.
  EXPECT_NE(metrics->body.find("velmora_requests_total{route=\"/v1/runs\",status=\"202\"} 20"),
            std::string::npos);
  EXPECT_NE(metrics->body.find("velmora_runs_verified_total 20"), std::string::npos);
  EXPECT_NE(metrics->body.find("velmora_replay_seconds_count 20"), std::string::npos);
  // Counts the runs that did not get exactly one verdict.
  EXPECT_EQ(server_test::queryOne(database_, "SELECT count(*) FROM runs WHERE verdicts <> 1"), "0");
}

TEST_F(ServerTest, TheDailyBoardHoldsOneRunPerPlayerTheFirstSent) {
  constexpr int kDate = 20261230;
  const server_test::PlayedRun first = server_test::dailyRun(kDate);
  // The three logs must differ in their bytes: Ren sending a copy of Mika's log would be refused
  // as sending another player's, and Mika repeating it would get 200 instead of 409.
  const server_test::PlayedRun second = server_test::dailyRun(kDate);
  const server_test::PlayedRun third = server_test::dailyRun(kDate);
  ASSERT_EQ(first.claim()["daily"], "20261230");
  ServerProcess server(database_, {"--workers", "3"});
  auto client = server.client();
  const Player mika = server_test::registerPlayer(client, "Mika");
  const Player ren = server_test::registerPlayer(client, "Ren");
  const auto a = accepted(server_test::submit(client, mika, server_test::submission(first).dump()));
  const auto b = accepted(server_test::submit(client, ren, server_test::submission(second).dump()));
  // Mika's second daily of the day is refused: the first one counts.
  const auto again = server_test::submit(client, mika, server_test::submission(third).dump());
  ASSERT_TRUE(again);
  // The first run may still be pending here, so the refusal has to rest on its having been sent,
  // not on its having been verified.
  EXPECT_EQ(again->status, 409) << again->body;
  EXPECT_EQ(server_test::waitForVerdict(client, mika, a)["state"], "verified");
  EXPECT_EQ(server_test::waitForVerdict(client, ren, b)["state"], "verified");
  const json daily = boardRows(client, "/v1/boards/daily-20261230");
  ASSERT_EQ(daily.size(), 2u);
  EXPECT_NE(daily[0]["player"], daily[1]["player"]);
  // A day nobody played answers 200 with no rows, not 404.
  EXPECT_TRUE(boardRows(client, "/v1/boards/daily-20261231").empty());
  // The daily plays the no-ruby rules: it counts on that mode's boards too.
  EXPECT_EQ(boardRows(client, "/v1/boards/lb_normal_no_ruby_score").size(), 2u);

  // Claiming an ordinary run as a daily one is found out by the replay.
  json claimed = server_test::submission(server_test::greedyRuns(20)[0]);
  // Only the claim changes, and it names a day on which Ren has sent nothing. On 20261230 the rule
  // of one run a day would apply before any replay.
  claimed["claim"]["daily"] = "20261229";
  const auto liar = accepted(server_test::submit(client, ren, claimed.dump()));
  const json verdict = server_test::waitForVerdict(client, ren, liar);
  EXPECT_EQ(verdict["state"], "rejected");
  EXPECT_EQ(verdict["reason"],
            "claimed the daily run of 20261229, replayed a run that is not "
            "that day's daily run");
}

TEST_F(ServerTest, RunsClosedAndResumedOrGivenUpVerifyFromTheirStart) {
  // Closed mid-run and resumed once, twice, and closed then given up for a new run.
  const server_test::PlayedRun once = server_test::closedRun(3, {3000}, false);
  const server_test::PlayedRun twice = server_test::closedRun(4, {2400, 2400}, false);
  const server_test::PlayedRun givenUp = server_test::closedRun(5, {3000}, true);
  // Asserted before a server starts, because the checks further down need a run that really ended
  // this way.
  ASSERT_EQ(givenUp.claim()["result"], "given_up");
  for (const auto* run : {&once, &twice, &givenUp})
    ASSERT_EQ(run->log.rfind("velmora-actions 2\nseed ", 0), 0u) << run->log.substr(0, 200);
  // The resume's part follows the part from the run's start.
  EXPECT_NE(once.log.find("\nbegins resume\n"), std::string::npos);
  // Counts whole marker lines: the newline in front ties the match to a line's start, and at + 1
  // moves the next search past the last match.
  auto resumes = [](const std::string& log) {
    int count = 0;
    for (auto at = log.find("\nbegins resume\n"); at != std::string::npos;
         at = log.find("\nbegins resume\n", at + 1))
      ++count;
    return count;
  };
  // The part from the run's start has no such line, so the count of markers equals the count of
  // resumes.
  EXPECT_EQ(resumes(once.log), 1);
  EXPECT_EQ(resumes(twice.log), 2) << "two resumes, two parts after the first";

  ServerProcess server(database_, {"--workers", "3"});
  auto client = server.client();
  const Player mika = server_test::registerPlayer(client, "Mika");
  std::vector<std::int64_t> ids;
  for (const auto* run : {&once, &twice, &givenUp})
    ids.push_back(
        accepted(server_test::submit(client, mika, server_test::submission(*run).dump())));

  // The resumed part's generator is not the one the first part left: a reroll of the battle.
  json rerolled = server_test::submission(once);
  {
    std::string log = once.log;
    const auto part = log.find("\nbegins resume\n");
    // "\ngenerator " is 11 characters long, so `at` is the first one after it. Searching from
    // `part` passes over the first part's own generator line.
    const auto at = log.find("\ngenerator ", part) + 11;
    const auto end = log.find('\n', at);
    const std::string other = "1 2 3 4";
    // Should the log already hold "1 2 3 4", "5 6 7 8" is used. An unchanged log would be the same
    // bytes as `once` and count as the run already made.
    log.replace(at, end - at, log.substr(at, end - at) == other ? "5 6 7 8" : other);
    rerolled["log"] = log;
  }
  // Accepted at first, because the changed bytes make it a new run; only the replay can find it
  // out.
  const auto cheat = accepted(server_test::submit(client, mika, rerolled.dump()));

  for (std::int64_t id : ids) {
    const json verdict = server_test::waitForVerdict(client, mika, id);
    EXPECT_EQ(verdict["state"], "verified") << verdict.dump();
    EXPECT_EQ(verdict["replayed"]["result"], verdict["claim"]["result"]);
  }
  const json verdict = server_test::waitForVerdict(client, mika, cheat);
  EXPECT_EQ(verdict["state"], "rejected");
  // Parts are counted from 1, so the altered resume is part 2.
  EXPECT_EQ(verdict["reason"],
            "part 2 of the log does not resume the run where part 1 put it aside")
      << verdict.dump();
}

/// Replaces the first line starting with `prefix` (after the header) by `line`.
std::string replaceLine(std::string log, const std::string& prefix, const std::string& line) {
  // The newline in front ties the match to a line's start and leaves out the log's very first
  // line. Without a match the log comes back unchanged, so callers have to check where that
  // matters.
  const auto at = log.find("\n" + prefix);
  if (at == std::string::npos) return log;
  const auto end = log.find('\n', at + 1);
  // Replaces the text between the two newlines and keeps both. In "h\nseed 3\nx" with prefix "seed
  // ", `at` is 1 and `end` is 8, so the 6 characters of "seed 3" go.
  return log.replace(at + 1, end - at - 1, line);
}

TEST_F(ServerTest, TamperedRunsAreRejectedEachWithItsReason) {
  const auto& runs = server_test::greedyRuns(20);
  // The replay limits bear on the endless case, whose verdict has to come within the 120 seconds
  // waitForVerdict allows.
  ServerProcess server(database_, {"--workers", "4", "--replay-cpu", "8", "--replay-wall", "60"});
  auto client = server.client();
  const Player cheat = server_test::registerPlayer(client, "Cheat");
  const server_test::PlayedRun& run = runs[1];

  // The first card played, thrown somewhere the field refuses.
  std::string changed = run.log;
  {
    // Searching from the actions section passes over anything before it. `frame` is the text in
    // front of the action's name, so a line "120 PlayCard 2 5 5" would become "120 PlayCard 9 0
    // 0".
    const auto actions = changed.find("\nactions\n");
    const auto play = changed.find(" PlayCard ", actions);
    ASSERT_NE(play, std::string::npos);
    const auto lineStart = changed.rfind('\n', play) + 1;
    const auto lineEnd = changed.find('\n', play);
    const std::string frame = changed.substr(lineStart, play - lineStart);
    changed.replace(lineStart, lineEnd - lineStart, frame + " PlayCard 9 0 0");
  }
  json raised = server_test::submission(run);
  // The log stays genuine, so the replay arrives at the true score: a run of 500 gives "claimed
  // score 600, replayed 500".
  raised["claim"]["score"] = run.claim()["score"].get<int>() + 100;
  // The same actions on another seed's dealing: the random generator another run began with.
  const std::string& other = runs[5].log;
  // The + 1 steps over the newline, so the text copied from the other run begins with "generator "
  // and replaces the whole line.
  const auto generatorAt = other.find("\ngenerator ") + 1;
  const std::string otherSeed =
      replaceLine(run.log, "generator ",
                  other.substr(generatorAt, other.find('\n', generatorAt) - generatorAt));
  // Makes sure the line was found and differs; an unchanged log would verify and the case would
  // test nothing.
  ASSERT_NE(otherSeed, run.log);
  // A stronger start: every number of the run's state at its beginning (life, gold, …) raised.
  std::string stronger = run.log;
  {
    // "\nrun-state " is 11 characters long, so `at` is the first number. The numbers end at the
    // first '|', and what follows it stays as it was.
    const auto at = stronger.find("\nrun-state ") + 11;
    const auto end = stronger.find('|', at);
    std::istringstream numbers(stronger.substr(at, end - at));
    // Hides the json of the same name inside this block; the score case below still uses the outer
    // one.
    std::string raised;
    // Doubling alone would leave a 0 as it is. With the + 1, 0 becomes 1 and 50 becomes 101, so
    // every number that is not negative rises.
    for (long n = 0; numbers >> n;)
      raised += (raised.empty() ? "" : " ") + std::to_string(n * 2 + 1);
    stronger.replace(at, end - at, raised);
  }
  // Cut by bytes, so where the log breaks off depends on the run. Its case below therefore names
  // no reason and only asks that there be one.
  const std::string truncated = run.log.substr(0, run.log.size() * 2 / 3);
  // The version stands on the first line, which replaceLine cannot match. A newline is put in
  // front for the call and taken off again by substr(1).
  const std::string oldVersion =
      replaceLine("\n" + run.log, "velmora-actions", "velmora-actions 1").substr(1);
  // Nearly a day of frames (the most a log may cover) after its last action: far past the
  // replay's CPU time.
  const std::string endless = replaceLine(run.log, "frames ", "frames 5000000");

  // `reasonStart` is compared as a prefix, so an empty one matches every reason; `what` only
  // labels failures.
  struct Case {
    const char* what;
    std::string body;
    std::string reasonStart;
  };
  // Pairs an altered log with the claim of the untouched run.
  auto with = [&](const std::string& log) {
    json b = server_test::submission(run);
    b["log"] = log;
    return b.dump();
  };
  const std::string raisedScore = "claimed score " +
                                  std::to_string(run.claim()["score"].get<int>() + 100) +
                                  ", replayed " + run.claim()["score"].dump();
  // The order matters for the first two: ids[0] is asked again for its full reason, and ids[1] for
  // its log.
  const Case cases[] = {
      {"one action changed", with(changed), "action "},
      {"the score raised", raised.dump(), raisedScore},
      {"another seed", with(otherSeed), "the log's start is not the one its seed and profile give"},
      {"a stronger start", with(stronger),
       "the log's start is not the one its seed and profile give"},
      {"truncated", with(truncated), ""},
      {"the wrong version", with(oldVersion), "the log is not version 2"},
      {"a battle that never ends", with(endless), "the replay ran past its time"},
  };
  std::vector<std::int64_t> ids;
  // All are sent before the first wait, so the four workers can replay them side by side. ids
  // keeps the order of `cases`.
  for (const Case& c : cases) ids.push_back(accepted(server_test::submit(client, cheat, c.body)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const json verdict = server_test::waitForVerdict(client, cheat, ids[i]);
    EXPECT_EQ(verdict["state"], "rejected") << cases[i].what << ": " << verdict.dump();
    // A null reason becomes "", so the check below reports it by the case's name instead of get
    // throwing.
    const std::string reason =
        verdict["reason"].is_string() ? verdict["reason"].get<std::string>() : "";
    EXPECT_FALSE(reason.empty()) << cases[i].what;
    EXPECT_EQ(reason.rfind(cases[i].reasonStart, 0), 0u) << cases[i].what << ": " << reason;
  }
  const json changedVerdict = server_test::waitForVerdict(client, cheat, ids[0]);
  // The table only checked that the reason starts with "action "; this checks that it names the
  // very action put in.
  EXPECT_NE(
      changedVerdict["reason"].get<std::string>().find("(`PlayCard 9 0 0`) was refused at frame "),
      std::string::npos)
      << changedVerdict.dump();
  // Nothing rejected reaches a board or can be watched.
  EXPECT_TRUE(boardRows(client, "/v1/boards/lb_normal_score").empty());
  // ids[1] is the raised score. Its log is genuine, and still a rejected run's log is not served.
  EXPECT_EQ(client.Get("/v1/runs/" + std::to_string(ids[1]) + "/log")->status, 404);

  // Refused before parsing: a body past the cap, and nesting 10^5 deep.
  const auto big = server_test::submit(client, cheat, std::string(2 << 20, ' '));
  // 2 << 20 spaces are 2097152 bytes, which has to be refused for size alone.
  ASSERT_TRUE(big);
  EXPECT_EQ(big->status, 413);
  // The brackets balance, so the depth is the only thing wrong. The body is about 200 kB and is
  // expected to get 400 for its nesting, not 413 for its size.
  const std::string deep = "{\"log\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  const auto nested = server_test::submit(client, cheat, deep);
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->status, 400);
  EXPECT_NE(nested->body.find("nests deeper"), std::string::npos);
  json withNul = server_test::submission(run);
  // The zero byte needs a string of explicit length, because a literal would end at it. dump()
  // escapes it, so the body is valid JSON and the byte appears only in the decoded log.
  withNul["log"] = run.log + std::string(1, '\0') + "x";
  EXPECT_EQ(server_test::submit(client, cheat, withNul.dump())->status, 400);
  EXPECT_EQ(client.Get("/healthz")->status, 200) << "the server is still up";
}

TEST_F(ServerTest, AWorkerKilledMidReplayLosesNothingAndTheRunVerifiesOnce) {
  const auto& runs = server_test::greedyRuns(20);
  // With no workers of its own this server only takes the run in, so the separate workers below
  // are the only ones to replay it.
  ServerProcess api(database_, {"--workers", "0"});
  auto client = api.client();
  const Player mika = server_test::registerPlayer(client, "Mika");
  const auto run =
      accepted(server_test::submit(client, mika, server_test::submission(runs[2]).dump()));
  {
    ServerProcess worker(database_, {"--worker", "--workers", "1", "--lease", "3"});
    // Killed as soon as it holds the job, mid-replay.
    for (int i = 0; i < 600 && server_test::queryOne(database_,
                                                     "SELECT leased_by FROM "
                                                     "verification_queue")
                                   .empty();
         ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The loop also ends when its 600 polls, 20 ms apart, run out, so the lease is checked once
    // more.
    ASSERT_FALSE(
        server_test::queryOne(database_, "SELECT leased_by FROM verification_queue").empty());
    // The killed worker gives nothing back: the job stays in the queue under its lease, and the
    // short --lease 3 keeps the second worker's wait brief.
    worker.kill9();
  }
  // No worker is running during these 2 seconds, so "pending" shows that the kill came before a
  // verdict.
  EXPECT_EQ(server_test::waitForVerdict(client, mika, run, 2)["state"], "pending");
  ServerProcess second(database_, {"--worker", "--workers", "1", "--lease", "3"});
  EXPECT_EQ(server_test::waitForVerdict(client, mika, run)["state"], "verified");
  // The table holds one run, so no WHERE is needed. Both workers began a replay, which makes two,
  // but only the second gave a verdict.
  EXPECT_EQ(server_test::queryOne(database_, "SELECT verdicts FROM runs"), "1");
  EXPECT_EQ(server_test::queryOne(database_, "SELECT replays FROM runs"), "2");
  EXPECT_EQ(boardRows(client, "/v1/boards/lb_play_count")[0]["score"], 1);
}

TEST_F(ServerTest, ARestartedDatabaseLosesNoAcceptedRun) {
  const auto& runs = server_test::greedyRuns(20);
  ServerProcess server(database_, {"--workers", "2"});
  auto client = server.client();
  const Player mika = server_test::registerPlayer(client, "Mika");
  std::vector<std::int64_t> ids;
  int refused = 0;
  std::thread restart;
  for (std::size_t i = 0; i < 10; ++i) {
    // Runs 0 to 2 are sent before this. The restart goes on in a thread, so the runs from the
    // fourth on can meet a database that is down.
    if (i == 3) restart = std::thread([] { server_test::restartCluster(); });
    // As the game's outbox does: sent again until the server says it has it.
    for (int attempt = 0; attempt < 200; ++attempt) {
      const auto res = server_test::submit(client, mika, server_test::submission(runs[i]).dump());
      // 200 is as good as 202 here: an earlier attempt may have been stored although its answer
      // was lost.
      if (res && (res->status == 202 || res->status == 200)) {
        ids.push_back(body(res)["run"].get<std::int64_t>());
        break;
      }
      // No answer at all is let pass and tried again. An answer that refuses must be 503, since
      // another status would mean the run itself was turned down.
      if (res) {
        EXPECT_EQ(res->status, 503) << res->body;
      }
      ++refused;
      // 200 attempts with 100 ms between them give each run at least 20 seconds to get through.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  // Joined before the next ASSERT can leave the test, because destroying a joinable std::thread
  // ends the program.
  restart.join();
  ASSERT_EQ(ids.size(), 10u);
  for (std::int64_t id : ids)
    EXPECT_EQ(server_test::waitForVerdict(client, mika, id)["state"], "verified");
  // Exactly ten, so sending a run again has not made a second one.
  EXPECT_EQ(server_test::queryOne(database_, "SELECT count(*) FROM runs WHERE verdicts = 1"), "10");
  EXPECT_EQ(client.Get("/healthz")->status, 200);
}

TEST_F(ServerTest, TokensNamesAndOtherPlayersRunsAreGuarded) {
  const auto& runs = server_test::greedyRuns(20);
  ServerProcess server(database_, {"--workers", "1", "--allow-origin", "http://127.0.0.1:8000"});
  auto client = server.client();
  const Player mika = server_test::registerPlayer(client, "Mika");
  const Player ren = server_test::registerPlayer(client, "Ren");
  const std::string run = std::to_string(
      accepted(server_test::submit(client, mika, server_test::submission(runs[3]).dump())));

  // A wrong, missing or malformed token.
  Player wrong = mika;
  // Swaps the last character for one that surely differs and keeps the length: '0' becomes '1',
  // anything else '0'.
  wrong.token.back() = wrong.token.back() == '0' ? '1' : '0';
  Player nobody = mika;
  nobody.id = 999999;
  // A wrong token, an unknown id, no header, and a token without its id must all get 401, for
  // reading a run as well as for sending one.
  for (const httplib::Headers& headers :
       {wrong.auth(), nobody.auth(), httplib::Headers{},
        httplib::Headers{{"Authorization", "Bearer " + mika.token}}}) {
    const auto res = client.Get("/v1/runs/" + run, headers);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401);
    EXPECT_TRUE(body(res).contains("error"));
    EXPECT_EQ(
        client
            .Post("/v1/runs", headers, server_test::submission(runs[4]).dump(), "application/json")
            ->status,
        401);
  }
  // Another player's run is no run of theirs; nor is a run that does not exist.
  EXPECT_EQ(client.Get("/v1/runs/" + run, ren.auth())->status, 404);
  // Twenty digits are more than a 64-bit id can hold (at most 9223372036854775807), so a number
  // out of range must also read as not found.
  EXPECT_EQ(client.Get("/v1/runs/99999999999999999999", mika.auth())->status, 404);
  // The same path with its owner's token works, so the 404 for Ren came from who was asking.
  EXPECT_EQ(client.Get("/v1/runs/" + run, mika.auth())->status, 200);
  // Another player's log is theirs: sending it as one's own is refused.
  EXPECT_EQ(server_test::submit(client, ren, server_test::submission(runs[3]).dump())->status, 409);

  // SQL in a name is only a name; zero-width characters make none.
  const Player sql = server_test::registerPlayer(client, "x');DROP TABLE--");
  // Read from the table itself, which would be gone had the name run as SQL.
  EXPECT_EQ(server_test::queryOne(database_,
                                  "SELECT name FROM players WHERE id = " + std::to_string(sql.id)),
            "x');DROP TABLE--");
  // The SQL name above has 16 characters and is taken; "seventeen letters" has 17 and is not.
  for (const std::string& bad :
       {std::string("\u200B\u200C\u200D"), std::string("   "), std::string("seventeen letters")}) {
    const auto res = client.Post("/v1/players", json{{"name", bad}}.dump(), "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400) << bad;
  }
  // No body, an array for an object, a number for the name, and text that is not JSON each have to
  // answer 400.
  for (const char* bad : {"", "[]", "{\"name\":7}", "not json"})
    EXPECT_EQ(client.Post("/v1/players", bad, "application/json")->status, 400) << bad;
  EXPECT_EQ(client.Get("/v1/boards/lb_normal_score;DROP")->status, 404);
  // Eight digits in the right shape, but February 2027 has no 31st day, so the date itself has to
  // be checked.
  EXPECT_EQ(client.Get("/v1/boards/daily-20270231")->status, 404);
  // The board exists here, so a bad query value answers 400 where an unknown board answers 404.
  EXPECT_EQ(client.Get("/v1/boards/lb_normal_score?top=101")->status, 400);
  EXPECT_EQ(client.Get("/v1/boards/lb_normal_score?around=x")->status, 400);

  // The page's origin may call from a browser; another origin gets no permission.
  const auto preflight = client.Options(
      "/v1/runs", {{"Origin", "http://127.0.0.1:8000"}, {"Access-Control-Request-Method", "POST"}});
  ASSERT_TRUE(preflight);
  EXPECT_EQ(preflight->status, 204);
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8000");
  // Browsers ask leave for the Authorization header before a cross-origin request, so without it
  // in this list a page could not send a run.
  EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("Authorization"),
            std::string::npos);
  const auto board =
      client.Get("/v1/boards/lb_normal_score", {{"Origin", "http://127.0.0.1:8000"}});
  EXPECT_EQ(board->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8000");
  const auto foreign =
      client.Get("/v1/boards/lb_normal_score", {{"Origin", "http://evil.example"}});
  // When this header is absent, a browser withholds the answer from the page.
  EXPECT_FALSE(foreign->has_header("Access-Control-Allow-Origin"));

  // The log has one line a request and never a token.
  server.stop();
  // Read once the server has ended and writes no more; the file stays until `server` is destroyed.
  const std::string log = server.errors();
  // Finding this line shows that the log was written, without which the missing tokens below would
  // prove nothing.
  EXPECT_NE(log.find("POST /v1/runs 202"), std::string::npos);
  EXPECT_EQ(log.find(mika.token), std::string::npos);
  EXPECT_EQ(log.find(ren.token), std::string::npos);
}

TEST_F(ServerTest, RegistrationsAndRequestsAreRateLimited) {
  // The number after the slash is what gets through at once: two registrations, and eight requests
  // from one address. The 0.01 before it is too small to matter while the test runs.
  ServerProcess server(database_,
                       {"--workers", "0", "--rate-register", "0.01/2", "--rate-address", "0.01/8"});
  auto client = server.client();
  int created = 0, limited = 0;
  for (int i = 0; i < 4; ++i) {
    const auto res = client.Post("/v1/players", json{{"name", "P" + std::to_string(i)}}.dump(),
                                 "application/json");
    ASSERT_TRUE(res);
    (res->status == 201 ? created : limited) += res->status == 201 || res->status == 429;
  }
  // The loop adds 1 for a 201 or a 429 and 0 for any other status, so two and two also rule out
  // other errors.
  EXPECT_EQ(created, 2);
  EXPECT_EQ(limited, 2);
  int statusAfter = 0;
  // Only the last status is kept. The four registrations, refused ones included, and these six
  // requests make ten, past the eight allowed.
  for (int i = 0; i < 6; ++i) statusAfter = client.Get("/healthz")->status;
  EXPECT_EQ(statusAfter, 429);
}

TEST_F(ServerTest, MigrationsBringAnOldDatabaseForwardAndANewerOneIsRefused) {
  std::string errors;
  ASSERT_EQ(server_test::runServer({"--database", database_, "--migrate"}, &errors), 0) << errors;
  EXPECT_NE(errors.find("1 migrations applied now"), std::string::npos) << errors;
  ASSERT_EQ(server_test::runServer({"--database", database_, "--migrate"}, &errors), 0) << errors;
  // The second call finds the schema up to date, so migrating again has to succeed without
  // applying anything.
  EXPECT_NE(errors.find("0 migrations applied now"), std::string::npos) << errors;
  EXPECT_EQ(server_test::queryOne(database_, "SELECT count(*) FROM schema_migrations"), "1");
  // Puts in a version above the server's own, as a later server would have left it.
  server_test::execute(database_,
                       "INSERT INTO schema_migrations (version, name) VALUES (999, 'future')");
  EXPECT_EQ(server_test::runServer({"--database", database_, "--migrate"}, &errors), 1);
  EXPECT_NE(errors.find("newer than this server knows"), std::string::npos) << errors;
  // Nothing is expected to listen on port 1, so this start fails at connecting.
  EXPECT_EQ(server_test::runServer({"--database", "postgresql://nobody@127.0.0.1:1/none"}, &errors),
            1);
  EXPECT_NE(errors.find("cannot connect"), std::string::npos) << errors;
  // A wrong command line ends with 2, where the failed starts above end with 1. The message has to
  // name the option that is missing.
  EXPECT_EQ(server_test::runServer({"--workers", "2"}, &errors), 2);
  EXPECT_NE(errors.find("--database"), std::string::npos);
}

}  // namespace
