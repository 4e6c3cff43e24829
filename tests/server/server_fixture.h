// The server's tests: a database of their own on the private cluster scripts/server/test.sh
// started, velmora-server as a child process on 127.0.0.1, and runs the greedy bot played.
#pragma once

#include <httplib.h>
#include <sys/types.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace server_test {

/// The cluster's URL (VELMORA_TEST_DATABASE); the test is skipped without one.
std::string clusterUrl();
/// A new empty database on the cluster; its URL.
std::string freshDatabase();
/// Runs `sql` on the database at `url`.
void execute(const std::string& url, const std::string& sql);
/// The first column of the first row of `sql`'s result, as text ("" for none).
std::string queryOne(const std::string& url, const std::string& sql);
/// scripts/server/postgres.sh restart on the cluster.
void restartCluster();

/// A temporary folder, removed with its contents.
struct TempFolder {
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string path;
};

/// velmora-server started with `args` beside `--database URL`; on a free port unless told.
class ServerProcess {
 public:
  ServerProcess(const std::string& database, std::vector<std::string> args);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  httplib::Client client() const;
  /// SIGTERM and wait; returns the exit status.
  int stop();
  void kill9();
  /// What it wrote on stderr so far.
  std::string errors() const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  TempFolder folder_;
};

/// Runs velmora-server with `args` to its end; its exit status, and stderr in `errors`.
int runServer(const std::vector<std::string>& args, std::string* errors);

struct Player {
  std::int64_t id = 0;
  std::string token;
  httplib::Headers auth() const;
};
Player registerPlayer(httplib::Client& client, const std::string& name);

/// A run the greedy bot played: its history log and its end.
struct PlayedRun {
  std::uint64_t seed = 0;
  int daily = 0;
  std::string log;
  /// What the history row says, as a submission's claim (JSON text).
  std::string claimText;
  nlohmann::json claim() const { return nlohmann::json::parse(claimText); }
};
/// Normal runs of seeds 1..count (played once per test program, four at a time).
const std::vector<PlayedRun>& greedyRuns(int count);
/// The daily run of `date`, played on a profile of its own each call (the bot plays a day's
/// seed alike, so only the profile in the log's header tells two apart).
PlayedRun dailyRun(int date);

/// A Normal run of `seed` whose game is closed at each of `closes` (frames since that start)
/// and started again, the run resumed; at the end it plays to its end, or is given up.
PlayedRun closedRun(unsigned long long seed, const std::vector<long>& closes, bool giveUp);

nlohmann::json submission(const PlayedRun& run);
/// POSTs a run; the answer.
httplib::Result submit(httplib::Client& client, const Player& player, const std::string& body);
/// Polls GET /v1/runs/<id> until it is no longer pending (or `seconds` pass); its last state.
nlohmann::json waitForVerdict(httplib::Client& client, const Player& player, std::int64_t run,
                              double seconds = 120);

}  // namespace server_test
