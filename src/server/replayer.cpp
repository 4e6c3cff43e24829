/*
 * Replays a submitted log by running this same program as a child process, then turns the way that
 * child ended into an outcome. The log goes into a scratch folder, the child starts under resource
 * limits and is polled until it is reaped, and only then is its result file read. The exit status
 * is judged before that file, since a killed child may leave none or half of one. Warming fills
 * the picture folder that replays link from, so it belongs before the first replay.
 */
#include "server/replayer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/game.h"
#include "core/game_context.h"
#include "core/run_history.h"
#include "core/run_state.h"
#include "engine/random.h"
#include "engine/store.h"
#include "play/action_log.h"
#include "services/leaderboard_ids.h"
#include "sim/whole_run.h"

namespace server {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kVersionLine = "velmora-actions 2";

/// The end of the child's output, for the server's log when a replay fails unexpectedly.
std::string lastLine(const std::string& path) {
  std::string text = readUpTo(path, 1 << 16);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  const auto cut = text.rfind('\n');
  return cut == std::string::npos ? text : text.substr(cut + 1);
}

/// A folder of its own for one replay, gone with this object.
struct Scratch {
  explicit Scratch(const std::string& parent) {
    std::string pattern = parent + "/replay-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + parent);
    path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::string path;
};

/// The scratch folder's picture cache, linked from the one drawn at start.
std::string pictureSource(const std::string& workDir) { return workDir + "/pictures"; }

struct Child {
  pid_t pid = -1;
};

/// Starts `args` with the limits; stdout and stderr go to `output`. Only async-signal-safe
/// calls between fork and exec (the server has threads).
Child start(const std::vector<std::string>& args, const std::string& output,
            const ReplayLimits& limits) {
  // Built before the fork because the child may not allocate; the pointers lead into `args`, which
  // outlives the exec.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Close-on-exec keeps another thread's child from inheriting this file, while the copies dup2
  // makes on 1 and 2 lose the flag and survive the exec.
  const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out < 0) throw std::runtime_error("cannot write " + output);
  // The kernel counts whole seconds, so a fraction is rounded up: 1.5 becomes 2.499 and is cut to
  // 2, while 20 stays 20.
  const rlim_t cpu = static_cast<rlim_t>(limits.cpuSeconds + 0.999);
  const pid_t pid = fork();
  if (pid < 0) {
    close(out);
    throw std::runtime_error("cannot start a replay (fork failed)");
  }
  if (pid == 0) {
    // The replay dies with the worker that started it: a killed worker leaves nothing running.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int in = open("/dev/null", O_RDONLY);
    if (in >= 0) dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    // Nothing of the server's (its sockets, its database connections) reaches the replay.
    close_range(3, ~0U, 0);
    // The server ignores SIGPIPE, and an ignored signal stays ignored across exec unless it is
    // reset.
    signal(SIGPIPE, SIG_DFL);
    // The soft limit sends SIGXCPU, and a child that survives it meets SIGKILL at the hard limit
    // one second later; replay() reads both as time.
    rlimit r{cpu, cpu + 1};
    setrlimit(RLIMIT_CPU, &r);
    r = {limits.outputBytes, limits.outputBytes};
    setrlimit(RLIMIT_FSIZE, &r);
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves terabytes of address space: sanitizer builds go without.
    r = {limits.memoryBytes, limits.memoryBytes};
    setrlimit(RLIMIT_AS, &r);
#endif
    r = {0, 0};
    setrlimit(RLIMIT_CORE, &r);
    execv(argv[0], argv.data());
    // Reached only when execv fails. replay() knows 127 as that failure, and _exit leaves the
    // server's copied buffers and exit handlers alone.
    _exit(127);
  }
  close(out);
  return {pid};
}

struct Exit {
  int status = 0;
  bool timedOut = false;
  double cpuSeconds = 0;
};

// Polls every 2 ms until the child is reaped. After the deadline it sends one SIGKILL and keeps
// polling, so a killed child leaves no zombie and its CPU time is still collected.
Exit await(const Child& child, double wallSeconds) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(wallSeconds * 1000));
  Exit exit;
  rusage usage{};
  for (;;) {
    const pid_t done = wait4(child.pid, &exit.status, WNOHANG, &usage);
    if (done == child.pid) break;
    if (done < 0 && errno != EINTR) throw std::runtime_error("lost the replay's process");
    if (std::chrono::steady_clock::now() > deadline && !exit.timedOut) {
      kill(child.pid, SIGKILL);
      exit.timedOut = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  exit.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return exit;
}

ReplayOutcome refused(std::string kind, std::string reason, double cpu = 0) {
  ReplayOutcome outcome;
  outcome.kind = ReplayOutcome::Kind::Refused;
  outcome.reasonKind = std::move(kind);
  outcome.reason = std::move(reason);
  outcome.cpuSeconds = cpu;
  return outcome;
}

}  // namespace

std::string readUpTo(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  std::string text(limit, '\0');
  in.read(text.data(), static_cast<std::streamsize>(limit));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

std::string withThousands(long long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Goes from the right so positions still to come stay valid: 1234567 becomes 1234,567 at 4, then
  // 1,234,567 at 1. Stopping above 0 keeps 123 free of a leading comma.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(static_cast<std::size_t>(i), ",");
  return value < 0 ? "-" + digits : digits;
}

Replayer::Replayer(std::string program, std::string workDir, ReplayLimits limits)
    : program_(std::move(program)), workDir_(std::move(workDir)), limits_(limits) {
  fs::create_directories(workDir_);
}

void Replayer::warm() {
  ReplayLimits generous = limits_;
  generous.cpuSeconds = std::max(generous.cpuSeconds, 120.0);
  generous.wallSeconds = std::max(generous.wallSeconds, 300.0);
  const std::string output = workDir_ + "/warm.out";
  const Exit exit =
      await(start({program_, "--warm-pictures", pictureSource(workDir_)}, output, generous), 300);
  if (!WIFEXITED(exit.status) || WEXITSTATUS(exit.status) != 0)
    throw std::runtime_error("cannot draw the game's pictures: " + lastLine(output));
}

ReplayOutcome Replayer::replay(const std::string& logText) {
  // Checked before anything starts: the one line every log of this version begins with.
  const auto firstEnd = logText.find('\n');
  // Without a newline the whole text is compared, so an empty log is refused here too, before any
  // process or folder is made.
  if (std::string_view(logText).substr(0, firstEnd) != kVersionLine)
    return refused("version", "the log is not version 2");
  Scratch scratch(workDir_);
  const std::string logPath = scratch.path + "/run.log";
  const std::string dataDir = scratch.path + "/data";
  const std::string resultPath = scratch.path + "/result.json";
  const std::string output = scratch.path + "/output.txt";
  {
    std::ofstream out(logPath, std::ios::binary);
    out << logText;
    // A failed write is the server's trouble, so it throws and the job can be tried again instead
    // of blaming the log.
    if (!out.flush()) throw std::runtime_error("cannot write " + logPath);
  }
  fs::create_directories(dataDir);
  sim::linkPictureCache(pictureSource(workDir_), dataDir);
  const Exit exit = await(
      start({program_, "--replay-one", logPath, "--data-dir", dataDir, "--result", resultPath},
            output, limits_),
      limits_.wallSeconds);
  // Any SIGKILL counts as time, since both await() and the hard CPU limit end a child that way.
  if (exit.timedOut || (WIFSIGNALED(exit.status) &&
                        (WTERMSIG(exit.status) == SIGXCPU || WTERMSIG(exit.status) == SIGKILL)))
    return refused("time", "the replay ran past its time", exit.cpuSeconds);
  if (WIFSIGNALED(exit.status) && WTERMSIG(exit.status) == SIGXFSZ)
    return refused("output", "the replay wrote more than it may", exit.cpuSeconds);
  if (WIFSIGNALED(exit.status))
    return refused("crash",
                   "the replay stopped with signal " + std::to_string(WTERMSIG(exit.status)),
                   exit.cpuSeconds);
  nlohmann::json result;
  try {
    // A missing, empty or cut-off file fails to parse. Exit status 127 then means the program
    // never started, which throws; any other ending is the replay's own and refuses the log.
    result = nlohmann::json::parse(readUpTo(resultPath, 1 << 20));
  } catch (const nlohmann::json::exception&) {
    if (WIFEXITED(exit.status) && WEXITSTATUS(exit.status) == 127)
      throw std::runtime_error("cannot start the replay: " + program_);
    return refused("crash", "the replay stopped without an end: " + lastLine(output),
                   exit.cpuSeconds);
  }
  if (result.contains("refused")) {
    // The child's index starts at 0 and runs on across the log's parts: index 41 missed at frame
    // 18204 reads as action 42 not reached in time at frame 18,204.
    const auto& r = result["refused"];
    return refused("refused",
                   "action " + std::to_string(r.value("index", 0) + 1) + " (`" +
                       r.value("action", std::string()) + "`) was " +
                       (r.value("missed", false) ? "not reached in time" : "refused") +
                       " at frame " + withThousands(r.value("frame", 0L)),
                   exit.cpuSeconds);
  }
  if (result.contains("error"))
    return refused(result.value("kind", std::string("log")), result.value("error", std::string()),
                   exit.cpuSeconds);
  ReplayOutcome outcome;
  outcome.kind = ReplayOutcome::Kind::Replayed;
  outcome.cpuSeconds = exit.cpuSeconds;
  outcome.replayed.mode = result.value("mode", std::string());
  outcome.replayed.daily = result.value("daily", false);
  // The default's type picks the type read, so a plain 0 would cut a 64-bit seed to int.
  outcome.replayed.seed = result.value("seed", std::uint64_t{0});
  outcome.replayed.result = result.value("result", std::string());
  outcome.replayed.stage = result.value("stage", 0);
  outcome.replayed.score = result.value("score", 0);
  return outcome;
}

// Runs in the child that warm() starts: the message on stderr lands in warm.out, whose last line
// warm() quotes when the status is not 0.
int warmPictures(const std::string& folder) {
  try {
    sim::warmPictureCache(folder);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora-server: %s\n", e.what());
    return 1;
  }
}

}  // namespace server
