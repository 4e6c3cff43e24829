/*
 * Plays batches of seeded runs over worker processes and turns their rows into CSV and HTML
 * reports. simMain parses the command line for both roles: with a worker flag the process plays
 * one run or fills the picture cache and exits, otherwise it is the parent that starts copies of
 * the same executable. Every batch goes through playRuns, which queues the seeds, keeps up to jobs
 * children alive and reads each child's row from a temporary folder. Plain runs, ablation and the
 * ladder hand it different options, seeds and withheld names. Records come back sorted by seed.
 */
#include "sim/simulator.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

#include "autoplay/policies.h"
#include "core/game_context.h"
#include "core/ladder_progress.h"
#include "core/phrases.h"
#include "engine/log.h"
#include "sim/ablation.h"
#include "sim/ladder.h"
#include "sim/report.h"

namespace sim {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The top release tier: it bounds --release and is also the last tier runLadder plays, so both
// move together. The usage text spells the 10 out by hand.
constexpr int kMaxRelease = 10;
constexpr int kMaxJobs = 256;
/// Environment variable of the test-only faults: "crash:SEED" or "hang:SEED", comma separated.
constexpr const char* kFaultVariable = "VELMORA_SIM_FAULT";

// Reads the whole of value as a T between min and max, both included, or throws a SimUsageError
// naming the flag. from_chars skips no blanks and stops at the first character that does not fit,
// so the pointer check refuses "12x", and an unsigned T refuses "-1" instead of wrapping it.
template <class T>
T number(const std::string& flag, const std::string& value, T min, T max) {
  T out{};
  auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
  if (ec != std::errc() || ptr != value.data() + value.size() || out < min || out > max) {
    std::ostringstream message;
    message << flag << " expects a number from " << min << " to " << max << ", not \"" << value
            << "\"";
    throw SimUsageError(message.str());
  }
  return out;
}

/// The most seconds a limit can be: eleven days, whose frames a worker's count holds easily.
constexpr double kMostSeconds = 1'000'000;
/// The largest seed a run may have; the last run's seed (the first plus the runs) is held to it.
constexpr unsigned long long kMostSeed = 1ULL << 62;

// Takes a limit in seconds, fractions allowed. The count of characters used must match the length,
// so "90s" is refused (2 of 3 used). The exceptions stod throws for text or an overflowing number
// are swallowed here and end in the same usage error as a value out of range.
double seconds(const std::string& flag, const std::string& value) {
  try {
    size_t used = 0;
    const double out = std::stod(value, &used);
    // NaN fails both comparisons.
    if (used == value.size() && out > 0 && out <= kMostSeconds) return out;
  } catch (const std::exception&) {
  }
  throw SimUsageError(flag + " expects seconds above 0, at most 1000000, not \"" + value + "\"");
}

/// The fault the test environment asks of the run with `seed`, or "".
std::string faultFor(unsigned long long seed) {
  // Workers inherit the parent's environment through execv, so setting the variable for the parent
  // is enough. With "crash:3,hang:7" the run of seed 7 gets "hang" and the run of seed 5 gets an
  // empty string; an item without a colon is passed over.
  const char* asked = std::getenv(kFaultVariable);
  if (!asked) return "";
  std::istringstream in(asked);
  std::string item;
  while (std::getline(in, item, ',')) {
    const auto colon = item.find(':');
    if (colon != std::string::npos && item.substr(colon + 1) == std::to_string(seed))
      return item.substr(0, colon);
  }
  return "";
}

// The child's side: fills the cache when asked to warm, else copies the options into a RunConfig,
// plays the run and leaves one row in resultFile. An exception from the run goes up to simMain,
// which returns 1, and the parent then books the seed as crashed.
int runWorker(const SimOptions& o) {
  engine::setLogToStderr(false);
  if (!o.warmFolder.empty()) {
    warmPictureCache(o.warmFolder);
    return 0;
  }
  RunConfig config;
  config.seed = o.seed;
  config.mode = o.mode;
  config.policy = o.policy;
  config.release = o.release;
  config.level = o.level;
  config.dataDir = o.dataDir;
  config.pictureCache = o.pictureCache;
  config.actionLog = o.actionLog;
  config.gameSecondsLimit = o.gameSeconds;
  config.battleSecondsLimit = o.battleSeconds;
  if (!o.withhold.empty()) config.withheld = withheldByName(Catalogs::load(), o.withhold);
  config.fault = faultFor(o.seed);
  const RunRecord record = playWholeRun(config);
  // Written whole, then renamed: the parent never reads half a row.
  const std::string temporary = o.resultFile + ".part";
  {
    // The inner scope closes the stream, and so flushes the row, before the rename. The temporary
    // name only adds a suffix, which keeps both files in one folder, where a rename replaces the
    // name in a single step.
    std::ofstream out(temporary, std::ios::trunc);
    out << toCsvRow(record) << '\n';
    if (!out) return 1;
  }
  fs::rename(temporary, o.resultFile);
  return 0;
}

// A worker in flight, as playRuns tracks it. started is measured against the wall-clock limit;
// killed keeps the signal from being sent twice and later tells a hung run from a crashed one.
struct Child {
  pid_t pid = 0;
  unsigned long long seed = 0;
  Clock::time_point started;
  bool killed = false;
};

/// Starts `program` with `args`, its output thrown away (the worker writes its row to a
/// file). Returns the child's id.
pid_t spawn(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::vector<std::string> all = {program};
  all.insert(all.end(), args.begin(), args.end());
  // argv holds pointers into these strings, so the vector must be complete before the pointers are
  // taken and stay untouched until execv. Building both before fork also leaves the child nothing
  // to allocate.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start a worker process");
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    // execv returns only when it fails. _exit then leaves without running destructors or flushing
    // stream buffers copied from the parent, and the status 127 reaches playRuns as a crashed run.
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

// Spells one run as flags that parseSimOptions reads back in the child. The wall-clock limit is
// left out because the parent enforces it. The two other limits are printed with the stream's
// default six digits, so 1000000 travels as 1e+06, which stod accepts and which still equals the
// largest limit allowed.
std::vector<std::string> workerArgs(const SimOptions& o, unsigned long long seed,
                                    const fs::path& runDir, const fs::path& cache,
                                    const fs::path& log, const fs::path& result,
                                    const std::string& withhold) {
  std::ostringstream game;
  game << o.gameSeconds;
  std::ostringstream battle;
  battle << o.battleSeconds;
  std::vector<std::string> args = {"--worker",
                                   "--seed",
                                   std::to_string(seed),
                                   "--mode",
                                   modeName(o.mode),
                                   "--policy",
                                   o.policy,
                                   "--release",
                                   std::to_string(o.release),
                                   "--level",
                                   std::to_string(o.level),
                                   "--game-limit",
                                   game.str(),
                                   "--battle-limit",
                                   battle.str(),
                                   "--data-dir",
                                   runDir.string(),
                                   "--cache",
                                   cache.string(),
                                   "--log",
                                   log.string(),
                                   "--result",
                                   result.string()};
  if (!withhold.empty()) {
    args.emplace_back("--withhold");
    args.push_back(withhold);
  }
  return args;
}

// Redraws one line in place: the carriage return goes back to its start and the trailing blanks
// cover what is left of a longer text. With 45 of 120 runs done after 60 s the bar shows 45 * 30 /
// 120 = 11 marks, and 60 / 45 * 75 gives 100 s left.
void drawProgress(std::ostream& out, int done, int total, const std::map<Outcome, int>& counts,
                  Clock::time_point start) {
  constexpr int kWidth = 30;
  // An empty batch counts as full, which keeps the division away from zero.
  const int filled = total ? done * kWidth / total : kWidth;
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  const double eta = done ? elapsed / done * (total - done) : 0;
  auto count = [&](Outcome o) {
    auto it = counts.find(o);
    return it == counts.end() ? 0 : it->second;
  };
  out << "\r[" << std::string(static_cast<size_t>(filled), '#')
      << std::string(static_cast<size_t>(kWidth - filled), '.') << "] " << done << "/" << total
      << "  cleared " << count(Outcome::Cleared) << "  lost " << count(Outcome::Lost)
      << "  crashed " << count(Outcome::Crashed) << "  hung " << count(Outcome::Hung) << "  "
      << std::fixed << std::setprecision(0) << elapsed << " s, " << eta << " s left   "
      << std::flush;
}

}  // namespace

// Lists the flags meant for people. Those the parent passes to its workers, such as --worker,
// --withhold and --result, are accepted by parseSimOptions but stay out of this text. The defaults
// are written by hand and have to follow SimOptions.
std::string simUsageText() {
  return "usage: velmora-sim [options]\n"
         "  --runs N          whole runs to play (default 100); run i uses seed S+i\n"
         "  --mode MODE       Normal, Hard, NormalNoPower or HardNoPower (default Normal)\n"
         "  --policy NAME     greedy, newcomer or random (default greedy)\n"
         "  --seed S          seed of the first run (default 1)\n"
         "  --release LEVEL   power-release tiers bought before each run, 0 to 10 (default 0)\n"
         "  --level N         the difficulty ladder's level each run climbs, 1 to the ladder's\n"
         "                    top (Hard only; default 0, none)\n"
         "  --jobs J          worker processes at once (default 1)\n"
         "  --out DIR         folder for runs.csv, report.html and logs/ (default sim-out)\n"
         "  --wall-limit S    wall-clock seconds before a run counts as hung (default 60)\n"
         "  --game-limit S    game seconds before a run counts as hung (default 14400)\n"
         "  --battle-limit S  game seconds one battle may last before the run counts as hung\n"
         "                    (default 1200)\n"
         "  --ablate NAMES    also play the seeds with this card or treasure switched off and\n"
         "                    report its effect; names separated by commas are switched off\n"
         "                    in turn, \"all\" is every card and treasure\n"
         "  --ladder          play random, newcomer and greedy on the same seeds in Normal and\n"
         "                    Hard, and the release tiers 0 to 10 (ladder.html)\n"
         "  --help            print this text\n";
}

// Walks the arguments once; a flag given twice keeps its last value. Checks that involve two flags
// wait until the loop is over, since the flags may come in either order. The seed check is left
// out for workers: they are given no --runs, so the default of 100 would refuse a seed near the
// top that the parent had already accepted.
SimOptions parseSimOptions(const std::vector<std::string>& args) {
  SimOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Steps i past the value as it hands it out, so the loop moves on to the next flag. flag
    // refers to the element itself, not to the index, and still names the flag after the step.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size() || args[i + 1].empty()) throw SimUsageError(flag + " needs a value");
      return args[++i];
    };
    if (flag == "--runs") {
      o.runs = number<int>(flag, value(), 1, 1000000);
    } else if (flag == "--mode") {
      const std::string& name = value();
      if (!parseMode(name, o.mode))
        throw SimUsageError("--mode expects Normal, Hard, NormalNoPower or HardNoPower, not \"" +
                            name + "\"");
    } else if (flag == "--policy") {
      o.policy = value();
      const auto& names = autoplay::policyNames();
      if (std::find(names.begin(), names.end(), o.policy) == names.end())
        throw SimUsageError("--policy expects greedy, newcomer or random, not \"" + o.policy +
                            "\"");
    } else if (flag == "--seed") {
      o.seed = number<unsigned long long>(flag, value(), 0, kMostSeed);
    } else if (flag == "--release") {
      o.release = number<int>(flag, value(), 0, kMaxRelease);
    } else if (flag == "--level") {
      // Only a rough ceiling: the real top lies in the catalogs, and runSimulation compares
      // against it before it plays.
      o.level = number<int>(flag, value(), 0, 1000);
    } else if (flag == "--jobs") {
      o.jobs = number<int>(flag, value(), 1, kMaxJobs);
    } else if (flag == "--out") {
      o.out = value();
    } else if (flag == "--wall-limit") {
      o.wallSeconds = seconds(flag, value());
    } else if (flag == "--game-limit") {
      o.gameSeconds = seconds(flag, value());
    } else if (flag == "--battle-limit") {
      o.battleSeconds = seconds(flag, value());
    } else if (flag == "--ablate") {
      o.ablate = value();
    } else if (flag == "--ladder") {
      o.ladder = true;
    } else if (flag == "--withhold") {
      o.withhold = value();
    } else if (flag == "--help") {
      o.help = true;
    } else if (flag == "--worker") {
      o.worker = true;
    } else if (flag == "--data-dir") {
      o.dataDir = value();
    } else if (flag == "--cache") {
      o.pictureCache = value();
    } else if (flag == "--log") {
      o.actionLog = value();
    } else if (flag == "--result") {
      o.resultFile = value();
    } else if (flag == "--warm") {
      o.worker = true;
      o.warmFolder = value();
    } else {
      throw SimUsageError("unknown flag \"" + flag + "\"");
    }
  }
  if (o.level > 0 && !ladder_progress::climbs(o.mode))
    throw SimUsageError("--level needs --mode Hard: only Hard climbs the difficulty ladder");
  // Run i plays seed S+i: the last one must still be a seed a worker takes.
  if (!o.worker && o.seed > kMostSeed - static_cast<unsigned long long>(o.runs - 1))
    throw SimUsageError("--seed " + std::to_string(o.seed) + " with --runs " +
                        std::to_string(o.runs) + " would pass the largest seed, " +
                        std::to_string(kMostSeed));
  return o;
}

// Gives each seed one child and one record, whatever becomes of the child. A pass of the main loop
// fills the free slots, then polls each child without blocking, so a slow run does not hold up the
// others.
std::vector<RunRecord> playRuns(const SimOptions& o, const std::string& program,
                                const std::vector<unsigned long long>& seeds,
                                const std::string& withhold, std::ostream* progress) {
  const fs::path out = o.out;
  const fs::path logs = out / "logs";
  fs::create_directories(logs);
  // mkdtemp overwrites the X's with a unique ending in place, so it needs the string's own
  // writable buffer, and the path is read from pattern only afterwards.
  std::string pattern = (fs::temp_directory_path() / "velmora-sim-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  const fs::path work = pattern;
  const fs::path cache = work / "cache";
  fs::create_directories(cache);
  {
    // One child fills the cache and is waited for before any run starts, so the runs link pictures
    // from a folder that is no longer being written. Its status is not looked at: linkPictureCache
    // links whatever is there.
    const pid_t warm = spawn(program, {"--warm", cache.string()});
    int status = 0;
    waitpid(warm, &status, 0);
  }

  std::deque<unsigned long long> queue(seeds.begin(), seeds.end());
  std::vector<Child> running;
  std::vector<RunRecord> records;
  std::map<Outcome, int> counts;
  const auto start = Clock::now();
  // Ablation replays seeds of the base batch, so the name in the suffix keeps a twin's log from
  // overwriting the base run's: run-7.actions beside run-7-without-NAME.actions.
  const std::string logSuffix = withhold.empty() ? "" : "-without-" + withhold;
  auto logOf = [&](unsigned long long seed) {
    return logs / ("run-" + std::to_string(seed) + logSuffix + ".actions");
  };
  auto resultOf = [&](unsigned long long seed) {
    return work / ("run-" + std::to_string(seed) + ".row");
  };

  while (!queue.empty() || !running.empty()) {
    while (!queue.empty() && static_cast<int>(running.size()) < o.jobs) {
      const unsigned long long seed = queue.front();
      queue.pop_front();
      const fs::path runDir = work / ("run-" + std::to_string(seed));
      running.push_back({spawn(program, workerArgs(o, seed, runDir, cache, logOf(seed),
                                                   resultOf(seed), withhold)),
                         seed, Clock::now(), false});
    }
    bool reaped = false;
    for (auto it = running.begin(); it != running.end();) {
      int status = 0;
      rusage usage{};
      // WNOHANG makes this return 0 while the child still runs, its id once it has ended, and a
      // negative value on an error, which is handled below like a crash. wait4 also collects the
      // child's processor time.
      const pid_t done = wait4(it->pid, &status, WNOHANG, &usage);
      if (done == 0) {
        const double age = std::chrono::duration<double>(Clock::now() - it->started).count();
        // The child is only signalled here and stays in the list; a later pass reaps it and frees
        // its slot.
        if (!it->killed && age > o.wallSeconds) {
          kill(it->pid, SIGKILL);
          it->killed = true;
        }
        ++it;
        continue;
      }
      RunRecord record;
      record.seed = it->seed;
      record.mode = modeName(o.mode);
      std::ifstream row(resultOf(it->seed));
      std::string line;
      // A row counts only after a normal exit with status 0. A worker that finishes just before
      // the kill arrives still exits that way, and its own row is taken even though killed is set.
      const bool exited = done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (!(exited && std::getline(row, line) && fromCsvRow(line, record))) {
        // fromCsvRow may have filled some fields before it gave up, so the record starts over from
        // its defaults. Score, stage and deck stay at those defaults for such a run.
        record = RunRecord{};
        record.seed = it->seed;
        record.mode = modeName(o.mode);
        record.outcome = it->killed ? Outcome::Hung : Outcome::Crashed;
        if (it->killed) {
          std::ostringstream reason;
          reason << "the run outlived the wall-clock limit of " << o.wallSeconds << " s";
          record.hungReason = reason.str();
        }
        // Without a row the kernel's figures are used: user plus system time, so 2 s and 500000
        // microseconds make 2.5 s.
        record.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                            (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
      }
      // This also covers a run whose worker itself reported it as hung: its row is kept and the
      // log's path is added here. The path is relative to the output folder, as in
      // logs/run-7.actions, so it still fits when the folder is moved as a whole. The error-code
      // overloads keep a failed removal from ending the batch.
      std::error_code ec;
      if (record.outcome == Outcome::Cleared || record.outcome == Outcome::Lost)
        fs::remove(logOf(it->seed), ec);
      else
        record.actionLog = fs::relative(logOf(it->seed), out, ec).string();
      // Frees the run's data folder at once instead of at the end of the batch; the small row file
      // stays until the work folder goes.
      fs::remove_all(work / ("run-" + std::to_string(it->seed)), ec);
      ++counts[record.outcome];
      records.push_back(std::move(record));
      it = running.erase(it);
      reaped = true;
    }
    if (progress && reaped)
      drawProgress(*progress, static_cast<int>(records.size()), static_cast<int>(seeds.size()),
                   counts, start);
    // Sleeps only when nothing ended, so a freed slot is filled without delay while an idle parent
    // does not spin.
    if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (progress) *progress << "\n";
  std::error_code ec;
  fs::remove_all(work, ec);
  // Records were added in the order the children ended, which varies with the load; sorting makes
  // the order of a batch independent of it.
  std::sort(records.begin(), records.end(),
            [](const RunRecord& a, const RunRecord& b) { return a.seed < b.seed; });
  return records;
}

namespace {

/// The names of `asked`: "all", or names separated by commas, each checked (a misspelt name
/// stops the measurement before it plays anything).
std::vector<std::string> ablatedNames(const Catalogs& catalogs, const std::string& asked) {
  if (asked == "all") return everyAblatable(catalogs);
  std::vector<std::string> names;
  std::istringstream in(asked);
  for (std::string name; std::getline(in, name, ',');) {
    // Called for its check alone: the result is dropped, and ablate looks the name up again when
    // its turn comes.
    withheldByName(catalogs, name);
    names.push_back(name);
  }
  if (names.empty()) withheldByName(catalogs, asked);
  return names;
}

/// Each thing of `options.ablate` switched off in turn over the runs of `base` that met it;
/// the others are their own twins.
std::vector<AblationResult> ablate(const SimOptions& o, const std::string& program,
                                   const std::vector<RunRecord>& base, std::ostream* progress) {
  const Catalogs catalogs = Catalogs::load();
  const std::vector<std::string> names = ablatedNames(catalogs, o.ablate);
  std::vector<AblationResult> results;
  for (size_t i = 0; i < names.size(); ++i) {
    const Withheld withheld = withheldByName(catalogs, names[i]);
    // With 100 base runs of which 30 met the thing, 30 seeds are replayed and the other 70 runs
    // are compared with themselves, which saves their playing time.
    std::vector<unsigned long long> met;
    for (const auto& r : base)
      if (metWithheld(r, withheld)) met.push_back(r.seed);
    if (progress)
      *progress << "switched off: " << names[i] << " (" << i + 1 << " of " << names.size() << "), "
                << phrases::count(static_cast<int>(met.size()), "run", "runs") << " met it\n";
    // Starting from a copy keeps twins the same length and order as base; the loop below only
    // replaces entries by seed.
    std::vector<RunRecord> twins = base;
    if (!met.empty()) {
      const auto replayed = playRuns(o, program, met, names[i], progress);
      // The pointers lead into replayed, which must stay unchanged until the twins are copied.
      std::map<unsigned long long, const RunRecord*> bySeed;
      for (const auto& r : replayed) bySeed[r.seed] = &r;
      for (auto& twin : twins)
        if (const auto it = bySeed.find(twin.seed); it != bySeed.end()) twin = *it->second;
    }
    results.push_back(compareRuns(names[i], !withheld.treasure.empty(), base, twins, withheld));
    // Written as each result comes: a long measurement stopped midway keeps what it found.
    std::ofstream csv(fs::path(o.out) / "ablation.csv", std::ios::trunc);
    csv << ablationCsv(results);
    if (!csv)
      throw std::runtime_error("cannot write " + (fs::path(o.out) / "ablation.csv").string());
  }
  return results;
}

}  // namespace

// Checks what needs the catalogs first, so that a wrong name or level costs no playing time. Then
// it plays, writes runs.csv, measures the ablation on those same records and writes the report
// last, so a program stopped during the ablation has already written its runs.csv.
std::vector<RunRecord> runSimulation(const SimOptions& o, const std::string& program,
                                     std::ostream* progress) {
  const fs::path out = o.out;
  if (!o.ablate.empty()) ablatedNames(Catalogs::load(), o.ablate);
  if (const int top = Catalogs::load().ladder.top(); o.level > top)
    throw SimUsageError("--level " + std::to_string(o.level) + " is above the ladder's top, " +
                        std::to_string(top));
  std::vector<unsigned long long> seeds;
  for (int i = 0; i < o.runs; ++i) seeds.push_back(o.seed + static_cast<unsigned long long>(i));
  std::vector<RunRecord> records = playRuns(o, program, seeds, "", progress);
  {
    // The output folder exists by now: playRuns created it along with logs.
    std::ofstream csv(out / "runs.csv", std::ios::trunc);
    csv << csvHeader() << '\n';
    for (const auto& r : records) csv << toCsvRow(r) << '\n';
    if (!csv) throw std::runtime_error("cannot write " + (out / "runs.csv").string());
  }
  std::string ablation;
  if (!o.ablate.empty()) {
    ablation = ablationHtml(ablate(o, program, records, progress));
  }
  std::ostringstream title;
  title << "Velmora: " << o.runs << " " << o.policy << " runs, " << modeName(o.mode) << ", release "
        << o.release;
  if (o.level > 0) title << ", ladder level " << o.level;
  title << ", seeds " << o.seed << "–" << o.seed + o.runs - 1;
  std::ofstream html(out / "report.html", std::ios::trunc);
  html << reportHtml(records, title.str(), ablation);
  if (!html) throw std::runtime_error("cannot write " + (out / "report.html").string());
  return records;
}

// Plays 26 batches on one list of seeds: three policies in two modes, then newcomer and greedy at
// tiers 1 to 10. The shared seeds make the batches comparable.
void runLadder(const SimOptions& o, const std::string& program, std::ostream* progress) {
  const fs::path out = o.out;
  std::vector<unsigned long long> seeds;
  for (int i = 0; i < o.runs; ++i) seeds.push_back(o.seed + static_cast<unsigned long long>(i));
  auto play = [&](Mode mode, const std::string& policy, int release) {
    // Works on a copy, so the settings of one batch do not leak into the next; jobs, limits and
    // the output folder carry over from o.
    SimOptions set = o;
    set.mode = mode;
    set.policy = policy;
    set.release = release;
    if (progress) *progress << modeName(mode) << ", " << policy << ", release " << release << "\n";
    return summarize(playRuns(set, program, seeds, "", progress), modeName(mode), policy, release);
  };
  std::vector<SetSummary> bots;
  std::vector<SetSummary> curve;
  for (Mode mode : {Mode::Normal, Mode::Hard}) {
    for (const char* policy : {"random", "newcomer", "greedy"}) {
      bots.push_back(play(mode, policy, 0));
      // The Normal batches of newcomer and greedy at release 0 are also the curve's starting
      // points, so they are copied rather than played twice.
      if (mode == Mode::Normal && bots.back().policy != "random") curve.push_back(bots.back());
    }
  }
  for (int tier = 1; tier <= kMaxRelease; ++tier)
    for (const char* policy : {"newcomer", "greedy"})
      curve.push_back(play(Mode::Normal, policy, tier));
  std::vector<SetSummary> all = bots;
  // The curve's first two entries are the tier 0 copies already in bots; skipping them leaves 6 +
  // 20 = 26 sets for the CSV.
  all.insert(all.end(), curve.begin() + 2, curve.end());
  fs::create_directories(out);
  std::ofstream csv(out / "ladder.csv", std::ios::trunc);
  csv << ladderCsv(all);
  if (!csv) throw std::runtime_error("cannot write " + (out / "ladder.csv").string());
  std::ostringstream title;
  title << "Velmora: the bots and the release curve, " << o.runs << " runs each, seeds " << o.seed
        << "–" << o.seed + o.runs - 1;
  std::ofstream html(out / "ladder.html", std::ios::trunc);
  html << ladderHtml(bots, curve, title.str());
  if (!html) throw std::runtime_error("cannot write " + (out / "ladder.html").string());
}

// Returns 2 for a command line the parser refuses, with the usage text, and 1 with the message
// alone for anything thrown later, such as a level above the ladder's top. A batch that went
// through returns 0, however many of its runs crashed or hung.
int simMain(int argc, char** argv) {
  SimOptions options;
  try {
    options = parseSimOptions({argv + 1, argv + argc});
  } catch (const SimUsageError& e) {
    std::cerr << "velmora-sim: " << e.what() << "\n" << simUsageText();
    return 2;
  }
  if (options.help) {
    std::cout << simUsageText();
    return 0;
  }
  try {
    if (options.worker) return runWorker(options);
    if (options.ladder) {
      // The link /proc/self/exe leads to the running binary itself, so workers start the same
      // program whatever name or folder it was called with. The bar is drawn only on a terminal;
      // piped output gets just the final line.
      runLadder(options, fs::canonical("/proc/self/exe").string(),
                isatty(STDOUT_FILENO) ? &std::cout : nullptr);
      std::cout << (fs::path(options.out) / "ladder.html").string() << "\n";
      return 0;
    }
    const auto start = Clock::now();
    const auto records = runSimulation(options, fs::canonical("/proc/self/exe").string(),
                                       isatty(STDOUT_FILENO) ? &std::cout : nullptr);
    int cleared = 0;
    int played = 0;
    // Crashed and hung runs stay out of the rate: 40 cleared, 55 lost and 5 crashed print as 40 of
    // 95, 42.1 %, with the 5 counted apart.
    for (const auto& r : records) {
      cleared += r.outcome == Outcome::Cleared;
      played += r.outcome == Outcome::Cleared || r.outcome == Outcome::Lost;
    }
    const Interval interval = wilsonInterval(cleared, played);
    std::cout << std::fixed << std::setprecision(1) << "cleared " << cleared << " of " << played
              << " (" << (played ? 100.0 * cleared / played : 0) << " %, 95 % interval "
              << interval.low * 100 << "–" << interval.high * 100 << " %); "
              << records.size() - static_cast<size_t>(played) << " crashed or hung; "
              << std::chrono::duration<double>(Clock::now() - start).count() << " s; "
              << (fs::path(options.out) / "report.html").string() << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "velmora-sim: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace sim
