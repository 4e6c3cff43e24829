// Files and command lines that are wrong in ways no game writes them (endless files, pipes,
// numbers at the ends of their types, a foreign history table, a cache that cannot be used),
// given to the built programs: each ends with a clear status and message, never a hang, a
// sanitizer report or a lost start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/database.h"
#include "play/action_log.h"
#include "support/game_fixture.h"
#include "support/run_shell.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

using Outcome = testing_support::ShellOutcome;
using testing_support::runShell;

/// A log of the game's own making with one header line replaced ("frames …" replaces the
/// frames line), written to `path`.
void writeLogWith(const fs::path& path, const std::string& line) {
  play::ActionLog log;
  log.date = 20261224;
  log.lang = "en";
  std::string text = play::writeLog(log);
  const std::string key = line.substr(0, line.find(' ') + 1);
  const size_t at = text.find("\n" + key) + 1;
  text.replace(at, text.find('\n', at) - at, line);
  std::ofstream(path, std::ios::binary) << text;
}

/// A store whose history table is another program's.
void foreignHistory(const fs::path& dir) {
  engine::Database db((dir / "velmora.sqlite3").string());
  db.exec("CREATE TABLE history(id INTEGER PRIMARY KEY, note TEXT)");
  db.exec("INSERT INTO history(note) VALUES('theirs')");
}

struct Case {
  const char* what;
  /// `DIR` stands for a fresh folder, `GAME` for the game, `SIM` for the simulator.
  const char* command;
  int status;
  const char* expected;  ///< a part of the output
  std::function<void(const fs::path&)> prepare = nullptr;
};

const Case kCases[] = {
    // The action log's file and fields.
    {"an endless device", "GAME --headless --replay /dev/zero", 1, "/dev/zero: not a regular file"},
    {"a pipe no one writes to", "GAME --headless --replay DIR/pipe.log", 1,
     "pipe.log: not a regular file",
     [](const fs::path& dir) { ASSERT_EQ(mkfifo((dir / "pipe.log").c_str(), 0600), 0); }},
    {"a folder", "GAME --headless --replay DIR", 1, ": not a regular file"},
    {"frames at the end of long", "GAME --headless --replay DIR/a.log", 1,
     "a.log:14: the frames are a count up to 5184000",
     [](const fs::path& dir) { writeLogWith(dir / "a.log", "frames 9223372036854775807"); }},
    {"frames past a day", "GAME --headless --replay DIR/a.log", 1,
     "a.log:14: the frames are a count up to 5184000",
     [](const fs::path& dir) { writeLogWith(dir / "a.log", "frames 100000000000"); }},
    {"a game speed the game never offers", "GAME --headless --replay DIR/a.log", 1,
     "a.log:13: the clock is time-scale=S game-speed=S",
     [](const fs::path& dir) {
       writeLogWith(dir / "a.log", "clock time-scale=1 game-speed=1e30");
     }},
    {"a game speed next to nothing", "GAME --headless --replay DIR/a.log", 1,
     "a.log:13: the clock is",
     [](const fs::path& dir) {
       writeLogWith(dir / "a.log", "clock time-scale=1 game-speed=1e-30");
     }},
    {"a month 13", "GAME --headless --replay DIR/a.log", 1, "a.log:3: the date is not yyyymmdd",
     [](const fs::path& dir) { writeLogWith(dir / "a.log", "date 20261399"); }},
    {"a date at the end of int", "GAME --headless --replay DIR/a.log", 1,
     "a.log:3: the date is not yyyymmdd",
     [](const fs::path& dir) { writeLogWith(dir / "a.log", "date 2147483647"); }},
    {"an action at the end of long", "GAME --headless --replay DIR/a.log", 1,
     "is past the longest log",
     [](const fs::path& dir) {
       writeLogWith(dir / "a.log", "frames 0");
       std::ofstream(dir / "a.log", std::ios::app) << "9223372036854775807 OpenModes\n";
     }},
    // A history table of other columns: History and Compendium still open.
    {"History beside a foreign history table",
     "GAME --headless --frames 5 --data-dir DIR --scene History", 0,
     "kept it as \"history_set_aside_1\" and made a new one", foreignHistory},
    {"Compendium beside a foreign history table",
     "GAME --headless --frames 5 --data-dir DIR --scene Compendium", 0,
     "kept it as \"history_set_aside_1\" and made a new one", foreignHistory},
    // Caches.
    {"a cache folder under a file",
     "env XDG_DATA_HOME=DIR/data XDG_STATE_HOME=DIR/state XDG_CACHE_HOME=DIR/file "
     "GAME --headless --frames 5",
     0, "cannot be used (Not a directory): running without a cache",
     [](const fs::path& dir) { std::ofstream(dir / "file") << "x"; }},
    {"a cache folder that cannot be written",
     "env XDG_DATA_HOME=DIR/data XDG_STATE_HOME=DIR/state XDG_CACHE_HOME=/proc "
     "GAME --headless --frames 5",
     0, "running without a cache"},
    {"cache entries that link to themselves",
     "GAME --headless --frames 30 --data-dir DIR --scene BattleScene", 0, "cache in DIR/cache",
     [](const fs::path& dir) {
       fs::create_directories(dir / "cache");
       for (const char* name : {"pictures.pic", "bg.field1.pic", "bg.field2.pic"})
         fs::create_symlink(name, dir / "cache" / name);
     }},
    // The simulator's limits.
    {"a game limit past any run", "SIM --game-limit 1e300", 2,
     "--game-limit expects seconds above 0, at most 1000000, not \"1e300\""},
    {"an endless game limit", "SIM --game-limit inf", 2, "--game-limit expects seconds"},
    {"no game limit at all", "SIM --game-limit nan", 2, "--game-limit expects seconds"},
    {"a wall limit past any run", "SIM --wall-limit 1e300", 2, "--wall-limit expects seconds"},
    {"seeds running past the largest", "SIM --seed 4611686018427387903 --runs 3", 2,
     "--seed 4611686018427387903 with --runs 3 would pass the largest seed, 4611686018427387904"},
    {"a seed past the largest", "SIM --seed 4611686018427387905", 2,
     "--seed expects a number from 0 to 4611686018427387904"},
};

void replaceAll(std::string& text, const std::string& word, const std::string& with) {
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + with.size()))
    text.replace(at, word.size(), with);
}

TEST(HostileInput, EachEndsWithItsStatusAndMessage) {
  for (const Case& c : kCases) {
    TempDir dir;
    if (c.prepare) c.prepare(dir.path());
    std::string command = c.command;
    std::string expected = c.expected;
    replaceAll(command, "DIR", dir.path().string());
    replaceAll(expected, "DIR", dir.path().string());
    replaceAll(command, "GAME", VELMORA_BINARY_PATH);
    replaceAll(command, "SIM", VELMORA_SIM_PATH);
    const Outcome out = runShell(command);
    EXPECT_EQ(out.status, c.status) << c.what << "\n" << command << "\n" << out.output;
    EXPECT_NE(out.output.find(expected), std::string::npos) << c.what << "\n"
                                                            << command << "\n"
                                                            << out.output;
  }
}

}  // namespace
