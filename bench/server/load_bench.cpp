// The server under load on 127.0.0.1 (bench/server/load.sh starts PostgreSQL and builds it):
//   1. board reads (top 50) from N clients at once: requests a second, p50 and p99;
//   2. runs the greedy bot played, submitted while N clients read boards: the readers' figures,
//      and how fast W workers verify (runs a second, per core, CPU per replay);
//   3. every accepted run verified exactly once.
// Bounded in count and in time; nothing but 127.0.0.1.
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/history_table.h"
#include "server/claim.h"
#include "server/server_launch.h"
#include "sim/whole_run.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

// What the command line can set. `server` and `database` have no usable default and main refuses
// to start without them; the others work as they stand. `clients` and `workers` also size the
// server's thread and connection counts in startServer, so raising them here needs no second
// change there.
struct Settings {
  std::string server;
  std::string database;
  int clients = 64;
  int workers = 8;
  int runs = 120;
  double seconds = 10;
  std::string work = "/tmp/velmora-load";
};

using server_test::readFile;

/// Greedy Normal runs of seeds 1..count, as submissions; four played at a time into `folder`
/// (a run already there is taken as it is).
std::vector<std::string> playedRuns(int count, const std::string& folder) {
  fs::create_directories(folder);
  const std::string pictures = folder + "/pictures";
  // The check is for the path alone, so a folder that exists is taken as filled. Filling it
  // happens once, in a child that is waited for, so the game processes started below all find it
  // ready.
  if (!fs::exists(pictures)) {
    const pid_t pid = fork();
    if (pid == 0) {
      freopen("/dev/null", "w", stderr);
      sim::warmPictureCache(pictures);
      // _exit leaves without running the exit handlers and static destructors copied from the
      // parent.
      _exit(0);
    }
    waitpid(pid, nullptr, 0);
  }
  std::fflush(stdout);  // not written again by each child
  std::vector<std::string> bodies;
  std::vector<pid_t> running;
  // Ends a batch: every child started so far must finish before another is forked. Ten runs to
  // play go as 4, 4 and 2, the last two being collected by the call after the loop. Exit codes are
  // not looked at; whether a run succeeded shows in its file.
  auto wait = [&] {
    for (pid_t p : running) waitpid(p, nullptr, 0);
    running.clear();
  };
  for (int seed = 1; seed <= count; ++seed) {
    const std::string out = folder + "/run-" + std::to_string(seed) + ".json";
    if (fs::exists(out)) continue;
    // Forking is done while this program has no threads of its own: run() calls playedRuns before
    // it starts any reader or sender. Keep that order, because a child gets only the forking
    // thread and may inherit locks that others held.
    const pid_t pid = fork();
    if (pid == 0) {
      freopen("/dev/null", "w", stderr);
      // Reopening stdout closes the old stream and writes out whatever its inherited buffer holds,
      // which is why the parent flushes before the loop.
      freopen("/dev/null", "w", stdout);
      sim::RunConfig config;
      config.seed = static_cast<unsigned long long>(seed);
      // Each seed has its own data folder, so games played side by side share only the picture
      // cache.
      config.dataDir = folder + "/data-" + std::to_string(seed);
      config.pictureCache = pictures;
      config.onRecorded = [&](const HistoryRow& row) {
        const json body = {{"log", row.actionLog},
                           {"claim",
                            {{"mode", server::modeText(static_cast<SaveData::Mode>(row.mode))},
                             {"daily", nullptr},
                             {"result", server::resultText(row.result)},
                             {"stage", row.stage},
                             {"score", row.score}}}};
        // The temporary stream is destroyed at the end of this statement, which closes the file. A
        // stream still open at _exit would lose its buffered text.
        std::ofstream(out) << body.dump();
      };
      try {
        sim::playWholeRun(config);
      } catch (const std::exception&) {
        _exit(1);
      }
      std::error_code ignored;
      fs::remove_all(config.dataDir, ignored);
      _exit(0);
    }
    running.push_back(pid);
    if (running.size() == 4) wait();
  }
  wait();
  // Read back in seed order, whichever child finished first, so the batches below are cut the same
  // way for the same set of files. A seed whose file is missing or empty is left out, and the
  // result may be shorter than `count`.
  for (int seed = 1; seed <= count; ++seed) {
    const std::string text = readFile(folder + "/run-" + std::to_string(seed) + ".json");
    if (!text.empty()) bodies.push_back(text);
  }
  return bodies;
}

// Owns the server process and stops it when the scope ends, also when run() throws. The test on
// `pid` matters: kill with -1 would signal every process this user may signal.
struct Server {
  pid_t pid = -1;
  int port = 0;
  ~Server() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

// Fills a Server the caller already holds, so `pid` is stored before the wait for the first line;
// if that wait throws, the destructor still stops the process.
void startServer(Server& s, const Settings& settings) {
  const std::string out = settings.work + "/server.out";
  const std::string err = settings.work + "/server.log";
  // Port 0 lets the system pick a free port, which is then read from the server's first line of
  // output. At the busiest, `clients` readers and 8 senders are connected: 64 clients give 72 HTTP
  // threads, and with 8 workers 80 database connections.
  std::vector<std::string> args{settings.server,
                                "--database",
                                settings.database,
                                "--listen",
                                "127.0.0.1:0",
                                "--workers",
                                std::to_string(settings.workers),
                                "--http-threads",
                                std::to_string(settings.clients + 8),
                                "--connections",
                                std::to_string(settings.clients + settings.workers + 8),
                                "--rate-address",
                                "0",
                                "--rate-submit",
                                "0",
                                "--rate-register",
                                "0"};
  // The last run's files must not be taken for this one's.
  fs::remove(out);
  fs::remove(err);
  s.pid = server_test::startProgram(std::move(args), out, err);
  s.port = server_test::portOf(server_test::awaitFirstLine(s.pid, out, err, 60));
}

// Gathers timings from many threads. Each thread keeps its own list and hands it over once at its
// end, so the lock is never waited for inside a timed request. Failures are counted apart and
// enter neither the percentiles nor the rate.
struct Latencies {
  std::mutex mutex;
  std::vector<double> seconds;
  std::atomic<long> failures{0};
  void add(const std::vector<double>& more) {
    std::lock_guard lock(mutex);
    seconds.insert(seconds.end(), more.begin(), more.end());
  }
  // Sorts without taking the lock, so call it only after the threads that add have been joined.
  void report(const char* what, double wall) {
    std::sort(seconds.begin(), seconds.end());
    // Takes the sample at index q * size, rounded down: of 10 samples, p50 is index 5 and p99 is
    // index 9, the slowest.
    auto at = [&](double q) {
      return seconds.empty() ? 0.0
                             : seconds[std::min(seconds.size() - 1,
                                                static_cast<std::size_t>(q * seconds.size()))];
    };
    std::printf("%-34s %8zu requests  %8.0f req/s  p50 %6.2f ms  p99 %6.2f ms  failed %ld\n", what,
                seconds.size(), static_cast<double>(seconds.size()) / wall, at(0.5) * 1000,
                at(0.99) * 1000, failures.load());
  }
};

/// `clients` threads reading the board until `stop` (or `seconds`, or 200,000 reads each).
void readBoards(int port, int clients, double seconds, const std::atomic<bool>& stop,
                Latencies& latencies) {
  std::vector<std::thread> threads;
  const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  for (int c = 0; c < clients; ++c) {
    // `c` is copied because the loop changes it while the threads run; the rest may be taken by
    // reference, since all threads are joined before readBoards returns.
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      // One connection is reused for all reads of a client, so the figures show reads and not
      // connection set-up.
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      std::vector<double> mine;
      // One client in four reads the stage board: of 64 clients, 16 read it and 48 the score
      // board.
      const std::string path =
          c % 4 == 3 ? "/v1/boards/lb_normal_stage?top=50" : "/v1/boards/lb_normal_score?top=50";
      // The limits are checked between requests, so a client can run past the deadline by one
      // read. Failed reads count towards the 200,000 too.
      for (int i = 0; i < 200000 && !stop && Clock::now() < deadline; ++i) {
        const auto start = Clock::now();
        const auto res = client.Get(path);
        if (!res || res->status != 200) {
          ++latencies.failures;
          continue;
        }
        mine.push_back(std::chrono::duration<double>(Clock::now() - start).count());
      }
      latencies.add(mine);
    });
  }
  for (auto& t : threads) t.join();
}

int run(const Settings& settings) {
  fs::create_directories(settings.work);
  std::printf("playing %d greedy runs (into %s/runs)...\n", settings.runs, settings.work.c_str());
  const std::vector<std::string> bodies = playedRuns(settings.runs, settings.work + "/runs");
  // Declared before the HTTP client and the database connection, so it is destroyed after them and
  // the server outlives both.
  Server server;
  startServer(server, settings);
  httplib::Client client("127.0.0.1", server.port);
  std::vector<std::pair<std::int64_t, std::string>> players;
  for (int i = 0; i < 16; ++i) {
    const auto res = client.Post("/v1/players", json{{"name", "Load" + std::to_string(i)}}.dump(),
                                 "application/json");
    if (!res || res->status != 201) throw std::runtime_error("cannot register players");
    const json b = json::parse(res->body);
    players.emplace_back(b["player"], b["token"]);
  }
  // Boards worth reading: a first batch verified before the clock starts.
  const std::size_t warm = std::min<std::size_t>(bodies.size(), 16);
  // One entry for each accepted submission, from this batch and from the senders below. The last
  // check compares its size with the row count of `runs`, so that table must be empty when the
  // bench starts.
  std::vector<std::int64_t> ids;
  for (std::size_t i = 0; i < warm; ++i) {
    const auto& [id, token] = players[i % players.size()];
    const auto res =
        client.Post("/v1/runs", {{"Authorization", "Bearer " + std::to_string(id) + "." + token}},
                    bodies[i], "application/json");
    if (res && (res->status == 202 || res->status == 200))
      ids.push_back(json::parse(res->body)["run"]);
  }
  pqxx::connection db(settings.database);
  // The transaction object lives only for the call, because a pqxx connection allows one at a
  // time. Call this from the main thread only; the connection is not for sharing.
  auto pending = [&] {
    pqxx::nontransaction n(db);
    return n.exec("SELECT count(*) FROM runs WHERE state = 'pending'")[0][0].as<long>();
  };
  // Waits about two minutes at most (1200 times 100 ms) and then goes on; a run still pending at
  // the end fails the last check.
  for (int i = 0; i < 1200 && pending() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

  {
    Latencies reads;
    std::atomic<bool> stop{false};
    const auto start = Clock::now();
    // `stop` stays false here, so the deadline ends this phase.
    readBoards(server.port, settings.clients, settings.seconds, stop, reads);
    reads.report(("board reads, " + std::to_string(settings.clients) + " clients").c_str(),
                 std::chrono::duration<double>(Clock::now() - start).count());
  }

  std::mutex idsMutex;
  /// Sends bodies [first, last) from 8 clients at once; then waits until none is pending.
  /// Returns the seconds until the last was verified.
  auto sendAndVerify = [&](std::size_t first, std::size_t last, Latencies& submits) {
    const auto start = Clock::now();
    std::vector<std::thread> senders;
    // Shared by the senders: each fetch-and-add claims one index, so no body is sent twice. With
    // `first` equal to `last` nothing is sent.
    std::atomic<std::size_t> next{first};
    for (int s = 0; s < 8; ++s) {
      senders.emplace_back([&] {
        httplib::Client c("127.0.0.1", server.port);
        c.set_tcp_nodelay(true);
        std::vector<double> mine;
        for (std::size_t i = next++; i < last; i = next++) {
          const auto& [id, token] = players[i % players.size()];
          const auto t0 = Clock::now();
          const auto res =
              c.Post("/v1/runs", {{"Authorization", "Bearer " + std::to_string(id) + "." + token}},
                     bodies[i], "application/json");
          if (!res || (res->status != 202 && res->status != 200)) {
            ++submits.failures;
            continue;
          }
          // The time is taken before the lock on `ids`, so waiting for other senders is not
          // counted as server time.
          mine.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
          std::lock_guard lock(idsMutex);
          ids.push_back(json::parse(res->body)["run"]);
        }
        submits.add(mine);
      });
    }
    for (auto& t : senders) t.join();
    // Gives up after about five minutes (6000 times 50 ms). The polling step can add some 50 ms to
    // the time returned.
    for (int i = 0; i < 6000 && pending() > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  const unsigned cores = std::thread::hardware_concurrency();
  auto reportVerification = [&](const char* what, std::size_t count, double seconds) {
    // Per core means per core the workers can occupy: 20 runs/s with 8 workers is 5 on a 4-core
    // machine and 2.5 on a 16-core one.
    const double perSecond = static_cast<double>(count) / seconds;
    std::printf(
        "verification %s: %zu runs in %.2f s with %d workers: %.1f runs/s, %.2f runs/s "
        "per core used (%u cores here)\n",
        what, count, seconds, settings.workers, perSecond,
        perSecond / std::min<double>(settings.workers, cores), cores);
  };

  // Verification alone: half of the runs left.
  const std::size_t half = warm + (bodies.size() - warm) / 2;
  {
    Latencies submits;
    // With 120 bodies, 16 went in the first batch, so this sends 16 to 67 and the next phase 68 to
    // 119. An odd remainder gives the next phase one more.
    const double seconds = sendAndVerify(warm, half, submits);
    // `seconds` runs until verification is done, so the req/s printed here covers the whole way to
    // a verdict; p50 and p99 time the POST alone.
    submits.report("submissions (no readers)", seconds);
    reportVerification("alone", half - warm, seconds);
  }
  // The other half while the boards are read.
  {
    Latencies reads;
    Latencies submits;
    std::atomic<bool> stop{false};
    // The 600 seconds are a backstop; normally `stop` ends the readers as soon as the last run is
    // verified.
    std::thread readers([&] { readBoards(server.port, settings.clients, 600, stop, reads); });
    const auto start = Clock::now();
    const double seconds = sendAndVerify(half, bodies.size(), submits);
    stop = true;
    // Joined before the report, which needs all the readers' lists handed over.
    readers.join();
    reads.report(("board reads while verifying, " + std::to_string(settings.clients)).c_str(),
                 std::chrono::duration<double>(Clock::now() - start).count());
    submits.report("submissions (with readers)", seconds);
    reportVerification("with readers", bodies.size() - half, seconds);
  }

  // Opened only after the last call of `pending`, which uses the same connection.
  pqxx::nontransaction n(db);
  // The columns are read by position below: 0 verified, 1 rejected, 2 pending, 3 not decided once,
  // 4 all, 5 mean and 6 longest replay. Keep the order when adding one.
  const pqxx::result states = n.exec(
      "SELECT count(*) FILTER (WHERE state = 'verified'), count(*) FILTER (WHERE state = "
      "'rejected'), count(*) FILTER (WHERE state = 'pending'), count(*) FILTER (WHERE verdicts "
      "<> 1), count(*), avg(replay_seconds), max(replay_seconds) FROM runs");
  // The mean and maximum are null when no row has a replay time; the 0 given to as() is printed
  // then.
  std::printf("CPU per replay: mean %.3f s, max %.3f s\n", states[0][5].as<double>(0),
              states[0][6].as<double>(0));
  std::printf(
      "runs: %ld accepted, %ld verified, %ld rejected, %ld pending, %ld not decided "
      "exactly once\n",
      states[0][4].as<long>(), states[0][0].as<long>(), states[0][1].as<long>(),
      states[0][2].as<long>(), states[0][3].as<long>());
  // Every run here is a genuine one: each must be verified, and decided once.
  const bool good = states[0][3].as<long>() == 0 && states[0][2].as<long>() == 0 &&
                    states[0][1].as<long>() == 0 &&
                    states[0][4].as<long>() == static_cast<long>(ids.size());
  std::printf("%s\n", good ? "every accepted run was verified exactly once"
                           : "SOME ACCEPTED RUN WAS NOT VERIFIED EXACTLY ONCE");
  return good ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  // Arguments are taken in pairs. A last flag without a value is not looked at; for --server or
  // --database that leaves the setting empty, which the check below reports.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--server")
      settings.server = value;
    else if (flag == "--database")
      settings.database = value;
    else if (flag == "--clients")
      settings.clients = std::stoi(value);
    else if (flag == "--workers")
      settings.workers = std::stoi(value);
    else if (flag == "--runs")
      settings.runs = std::stoi(value);
    else if (flag == "--seconds")
      settings.seconds = std::stod(value);
    else if (flag == "--work")
      settings.work = value;
    else {
      std::cerr << "usage: velmora_server_bench --server PROGRAM --database URL [--clients N] "
                   "[--workers N] [--runs N] [--seconds S] [--work DIR]\n";
      return 2;
    }
  }
  if (settings.server.empty() || settings.database.empty()) {
    std::cerr << "velmora_server_bench: --server and --database are required\n";
    return 2;
  }
  // Catching here also makes sure the stack is unwound, so the server process is stopped before
  // the program ends. Exit codes: 0 when the last check holds, 1 when it fails or something
  // throws, 2 for wrong usage.
  try {
    return run(settings);
  } catch (const std::exception& e) {
    std::cerr << "velmora_server_bench: " << e.what() << "\n";
    return 1;
  }
}
