/*
 * Plays game runs in forked children and drives the server as a child process, giving tests real
 * logs to submit and a database of their own to query. A run passes from a RunConfig to a child,
 * which leaves .log, .json and .err files beside its data folder, and the parent reads these back
 * into a PlayedRun. The functions that play runs share one picture cache and keep their folders in
 * function-local statics, which last until the program exits. A ServerProcess is ready once its
 * constructor returns, because that waits for the first line on stdout.
 */
#include "server_fixture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <pqxx/pqxx>
#include <sstream>
#include <thread>

#include "core/history_table.h"
#include "server/claim.h"
#include "server_launch.h"
#include "sim/whole_run.h"

namespace server_test {

namespace fs = std::filesystem;

namespace {

std::string replaceDatabase(const std::string& url, const std::string& name) {
  return url.substr(0, url.rfind('/') + 1) + name;
}

/// Plays `steps` one after another in a child process (the game's random generator is one per
/// process): each a start of the game on the same folder, the last one to the row it writes,
/// whose log and end go to `out`.
pid_t playInChild(const std::vector<sim::RunConfig>& steps, const std::string& out) {
  const pid_t pid = fork();
  // The parent leaves here with the pid. What follows runs in the child, which has to end in _exit
  // and must not return into gtest.
  if (pid != 0) return pid;
  // The game's own log goes beside the run, read only when it fails.
  const int quiet = open((out + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(quiet, 1);
  dup2(quiet, 2);
  // Stays 1 when an exception is caught below. The other ends are 0 for a recorded row, 3 for a
  // hung run and 4 for a run that ended without writing a row.
  int status = 1;
  try {
    // Each step before the last has to end with its game closed, because the next start takes up
    // the same folder; one that ended otherwise throws and the child exits with 1.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
      if (!sim::playWholeRun(steps[i]).closed) throw std::runtime_error("a step did not close");
    }
    sim::RunConfig recorded = steps.back();
    bool wrote = false;
    // Log and claim come from the same row, so they agree. The date is sent as text, such as
    // "20261230", and is JSON null for a run that is not a daily.
    recorded.onRecorded = [&](const HistoryRow& row) {
      nlohmann::json claim = {
          {"mode", server::modeText(static_cast<SaveData::Mode>(row.mode))},
          {"daily", row.daily ? nlohmann::json(std::to_string(row.date)) : nlohmann::json(nullptr)},
          {"result", server::resultText(row.result)},
          {"stage", row.stage},
          {"score", row.score}};
      // Each temporary stream closes at the end of its statement, so the bytes are in the file
      // before _exit, which flushes no C++ streams.
      std::ofstream(out + ".log", std::ios::binary) << row.actionLog;
      std::ofstream(out + ".json") << claim.dump();
      wrote = true;
    };
    const sim::RunRecord record = sim::playWholeRun(recorded);
    status = record.outcome == sim::Outcome::Hung ? 3 : wrote ? 0 : 4;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "played run: %s\n", e.what());
  }
  // _exit skips static destructors, which in this forked copy would delete the temporary folders
  // the parent still uses.
  _exit(status);
}

// Works in batches of four and waits for a whole batch before the next begins: ten configs run as
// 4, 4 and 2. The results keep the order of `configs`, whichever child ends first.
std::vector<PlayedRun> playRuns(const std::vector<sim::RunConfig>& configs,
                                const std::vector<sim::RunConfig>& before = {}) {
  std::vector<PlayedRun> runs(configs.size());
  constexpr std::size_t kAtOnce = 4;
  for (std::size_t first = 0; first < configs.size(); first += kAtOnce) {
    std::vector<std::pair<pid_t, std::size_t>> children;
    for (std::size_t i = first; i < std::min(configs.size(), first + kAtOnce); ++i) {
      std::vector<sim::RunConfig> steps = before;
      // Every child gets its own copy of the earlier steps, moved to its config's folder, so the
      // last step finds there what they left.
      for (sim::RunConfig& step : steps) step.dataDir = configs[i].dataDir;
      steps.push_back(configs[i]);
      children.emplace_back(playInChild(steps, configs[i].dataDir + "-played"), i);
    }
    for (auto [child, i] : children) {
      int status = 0;
      waitpid(child, &status, 0);
      const std::string err = readFile(configs[i].dataDir + "-played.err");
      // EXPECT records the failure and goes on, so the remaining children are still waited for.
      // Only the last 2000 bytes of the child's stderr go into the message.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "the played run of seed " << configs[i].seed << " failed (status " << status
          << "): " << err.substr(err.size() > 2000 ? err.size() - 2000 : 0);
    }
  }
  for (std::size_t i = 0; i < configs.size(); ++i) {
    const std::string out = configs[i].dataDir + "-played";
    runs[i].seed = configs[i].seed;
    runs[i].daily = configs[i].daily;
    runs[i].log = readFile(out + ".log");
    runs[i].claimText = readFile(out + ".json");
    // A child that ended before its row leaves no .json, and readFile gives "" for that.
    // PlayedRun::claim() would throw on empty text, while "null" parses.
    if (runs[i].claimText.empty()) runs[i].claimText = "null";
  }
  return runs;
}

/// The pictures the game draws at start, drawn once for every run played here.
const std::string& pictureCache() {
  static TempFolder folder;
  // A static's initialiser runs once per process, so later calls reuse the folder. Callers come
  // here while building their configs, before any playing child is forked, so the children find
  // the pictures already drawn.
  static bool warmed = [] {
    const pid_t pid = fork();
    if (pid == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      dup2(quiet, 2);
      sim::warmPictureCache(folder.path);
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }();
  // Checked on every call and not just in the initialiser, so each test that depends on a failed
  // cache reports it.
  EXPECT_TRUE(warmed);
  return folder.path;
}

}  // namespace

// An unset variable gives "", which ServerTest::SetUp takes as the sign to skip.
std::string clusterUrl() {
  const char* url = std::getenv("VELMORA_TEST_DATABASE");
  return url ? url : "";
}

// The process id keeps test programs on one cluster apart and the counter keeps tests in one
// program apart: process 4242 makes test_4242_1, then test_4242_2.
std::string freshDatabase() {
  static std::atomic<int> counter{0};
  const std::string name = "test_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
  pqxx::connection c(clusterUrl());
  // PostgreSQL refuses CREATE DATABASE inside a transaction block, so the statement has to go
  // through a nontransaction.
  pqxx::nontransaction n(c);
  n.exec("CREATE DATABASE " + c.quote_name(name));
  return replaceDatabase(clusterUrl(), name);
}

void execute(const std::string& url, const std::string& sql) {
  pqxx::connection c(url);
  pqxx::nontransaction n(c);
  n.exec(sql);
}

// No row and a null value both give "", which lets the worker test poll a nullable column until
// somebody holds the job.
std::string queryOne(const std::string& url, const std::string& sql) {
  pqxx::connection c(url);
  pqxx::nontransaction n(c);
  const pqxx::result r = n.exec(sql);
  if (r.empty() || r[0][0].is_null()) return "";
  return r[0][0].as<std::string>();
}

// Blocks until the script has ended. A failed ASSERT leaves only this function, so the caller
// carries on with the failure recorded.
void restartCluster() {
  const char* cluster = std::getenv("VELMORA_TEST_CLUSTER");
  ASSERT_TRUE(cluster);
  const std::string command = std::string("bash '") + VELMORA_SOURCE_DIR +
                              "/scripts/server/postgres.sh' restart '" + cluster + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "velmora-server-test-XXXXXX").string();
  // mkdtemp overwrites the six X in place, so it needs the string's writable buffer, and `pattern`
  // holds the real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  path = pattern;
}

TempFolder::~TempFolder() {
  // With an error_code, a failed removal is reported there instead of being thrown out of the
  // destructor.
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

ServerProcess::ServerProcess(const std::string& database, std::vector<std::string> args) {
  // Port 0 lets the system choose a free port, which is read from the first output line below. A
  // caller's own --listen is kept.
  if (std::find(args.begin(), args.end(), "--listen") == args.end()) {
    args.emplace_back("--listen");
    args.emplace_back("127.0.0.1:0");
  }
  args.insert(args.begin(),
              {VELMORA_SERVER_PATH, "--database", database, "--work-dir", folder_.path + "/work"});
  // Looked up before args is moved away. A worker's first line is not searched for a port, so its
  // port_ stays 0.
  const bool worker = std::find(args.begin(), args.end(), "--worker") != args.end();
  const std::string out = folder_.path + "/stdout";
  const std::string err = folder_.path + "/stderr";
  pid_ = startProgram(std::move(args), out, err);
  try {
    const std::string line = awaitFirstLine(pid_, out, err, 120);
    if (!worker) port_ = portOf(line);
  } catch (const std::exception&) {
    // A destructor does not run for an object whose constructor throws, so the child has to be
    // ended here.
    kill9();
    throw;
  }
}

// stop() and kill9() set pid_ to -1, so a server the test already ended is not signalled again.
// folder_ is destroyed after this body, once the process is gone.
ServerProcess::~ServerProcess() {
  if (pid_ > 0) stop();
}

httplib::Client ServerProcess::client() const {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(30, 0);
  return client;
}

// Polls 600 times, 50 ms apart, so the server has about 30 seconds to end before SIGKILL. The
// result is the raw wait status, to be read with WIFEXITED and WEXITSTATUS, or -1 when no process
// was running.
int ServerProcess::stop() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  for (int i = 0; i < 600; ++i) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return status;
}

// SIGKILL gives the process no chance to tidy up, which is what the worker test needs. It is
// reaped before this returns.
void ServerProcess::kill9() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

std::string ServerProcess::errors() const { return readFile(folder_.path + "/stderr"); }

// Waits without a time limit, so `args` must make the server end by itself. Gives 127 when the
// program could not be executed and -1 when a signal ended it.
int runServer(const std::vector<std::string>& args, std::string* errors) {
  TempFolder folder;
  const std::string err = folder.path + "/stderr";
  const pid_t pid = fork();
  if (pid == 0) {
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Both streams share one descriptor and so one file position: `errors` receives stdout's text
    // too, and neither overwrites the other.
    dup2(e, 2);
    dup2(e, 1);
    std::vector<std::string> all{VELMORA_SERVER_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (errors) *errors = readFile(err);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Player 7 with the token "ab" sends "Bearer 7.ab".
httplib::Headers Player::auth() const {
  return {{"Authorization", "Bearer " + std::to_string(id) + "." + token}};
}

Player registerPlayer(httplib::Client& client, const std::string& name) {
  const auto res =
      client.Post("/v1/players", nlohmann::json{{"name", name}}.dump(), "application/json");
  EXPECT_TRUE(res && res->status == 201) << (res ? res->body : "no answer");
  Player player;
  // After a recorded failure the caller gets id 0 and an empty token.
  if (!res || res->status != 201) return player;
  const auto body = nlohmann::json::parse(res->body);
  player.id = body["player"].get<std::int64_t>();
  player.token = body["token"].get<std::string>();
  return player;
}

const std::vector<PlayedRun>& greedyRuns(int count) {
  static std::map<int, std::vector<PlayedRun>> played;
  static std::mutex mutex;
  // Held while the runs are played, so a second caller waits for them instead of playing them
  // again. Counts are cached apart, and a std::map leaves its elements in place, so a returned
  // reference outlives later insertions.
  std::lock_guard lock(mutex);
  auto it = played.find(count);
  if (it != played.end()) return it->second;
  static TempFolder folder;
  std::vector<sim::RunConfig> configs;
  for (int i = 1; i <= count; ++i) {
    sim::RunConfig config;
    config.seed = static_cast<unsigned long long>(i);
    config.dataDir = folder.path + "/run-" + std::to_string(count) + "-" + std::to_string(i);
    config.pictureCache = pictureCache();
    configs.push_back(config);
  }
  return played[count] = playRuns(configs);
}

PlayedRun dailyRun(int date) {
  static TempFolder folder;
  static int made = 0;
  sim::RunConfig config;
  // Raises the counter that the release and folder below also use: the first call has seed 1001,
  // release 1 and daily-1, the second 1002, 2 and daily-2.
  config.seed = 1000 + static_cast<unsigned long long>(++made);
  config.daily = date;
  // Another profile for each (power released, which the daily's rules leave unused): the bot
  // plays the day's seed alike every time, and the same bytes would be the same run.
  config.release = made;
  config.dataDir = folder.path + "/daily-" + std::to_string(made);
  config.pictureCache = pictureCache();
  return playRuns({config})[0];
}

PlayedRun closedRun(unsigned long long seed, const std::vector<long>& closes, bool giveUp) {
  static TempFolder folder;
  static int made = 0;
  sim::RunConfig config;
  config.seed = seed;
  config.dataDir = folder.path + "/closed-" + std::to_string(++made);
  config.pictureCache = pictureCache();
  std::vector<sim::RunConfig> before;
  // Closes of {2400, 2400} make two steps, a Title start and a Resume, each closed after 2400
  // frames of its own; the config below is the third start. With empty `closes` there would be no
  // earlier start to resume or give up.
  for (std::size_t i = 0; i < closes.size(); ++i) {
    sim::RunConfig step = config;
    step.start = i == 0 ? sim::RunConfig::Start::Title : sim::RunConfig::Start::Resume;
    step.closeAtFrame = closes[i];
    before.push_back(step);
  }
  config.start = giveUp ? sim::RunConfig::Start::GiveUp : sim::RunConfig::Start::Resume;
  return playRuns({config}, before)[0];
}

nlohmann::json submission(const PlayedRun& run) {
  return {{"log", run.log}, {"claim", run.claim()}};
}

httplib::Result submit(httplib::Client& client, const Player& player, const std::string& body) {
  return client.Post("/v1/runs", player.auth(), body, "application/json");
}

nlohmann::json waitForVerdict(httplib::Client& client, const Player& player, std::int64_t run,
                              double seconds) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  // On timeout this is the last 200 answer, still pending, or null if there was none. Failed
  // requests are simply tried again, which carries the wait over a database restart.
  nlohmann::json last;
  while (std::chrono::steady_clock::now() < deadline) {
    const auto res = client.Get("/v1/runs/" + std::to_string(run), player.auth());
    if (res && res->status == 200) {
      last = nlohmann::json::parse(res->body);
      if (last["state"] != "pending") return last;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return last;
}

}  // namespace server_test
