// "Watch" hands the action log to a second copy of the program: the log reaches it whole, as
// `--watch FILE` in a folder of its own inside the game's cache, and the game does not wait for
// the window to close.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/replay_window.h"
#include "support/game_fixture.h"

namespace {

using testing_support::TempDir;

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ReplayWindow, TheSecondProgramGetsTheWholeLogWithoutTheGameWaiting) {
  TempDir dir;
  const std::string watches = dir.file("cache/watch");
  // Stands in for the game: notes its arguments and takes the log, then lingers a little,
  // so a caller that waited for it would be seen to.
  const std::string program = dir.file("fake-velmora");
  const std::string done = dir.file("done");
  {
    std::ofstream script(program);
    script << "#!/bin/sh\n"
           << "cp \"$2\" '" << dir.file("log") << "'\n"
           << "echo \"$1 $2 $3 $4\" > '" << dir.file("args") << "'\n"
           << "sleep 2\n"
           << "touch '" << done << "' 2>/dev/null\n";
  }
  ::chmod(program.c_str(), 0755);
  const std::string log = "velmora-actions 1\nseed 5\nactions\n10 play 0 0.5 -1.5\n";

  ASSERT_TRUE(app::openReplayWindow(program, log, watches, dir.str()));
  EXPECT_FALSE(std::filesystem::exists(done)) << "the game waited for the replay to end";
  // Waits for the other process to run; this bounds the wait, it does not time anything.
  for (int i = 0; i < 200 && !std::filesystem::exists(dir.file("args")); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(readAll(dir.file("log")), log);
  // The log lies alone in a folder of its own under the game's watch folder.
  // The game's data folder goes along: the replay checks the log lies in that folder's cache.
  const std::string args = readAll(dir.file("args"));
  ASSERT_EQ(args.rfind("--watch " + watches + "/watch-", 0), 0u) << args;
  const std::string tail = " --data-dir " + dir.str() + "\n";
  ASSERT_EQ(args.substr(args.size() - tail.size()), tail) << args;
  const std::filesystem::path given = args.substr(8, args.size() - 8 - tail.size());
  EXPECT_EQ(given.filename(), "run.log");
  EXPECT_EQ(given.parent_path().parent_path(), watches);
}

TEST(ReplayWindow, AWatchFolderThatIsALinkIsRefused) {
  // Its target is not the game's: nothing is made there.
  TempDir dir, elsewhere;
  std::filesystem::create_directories(dir.path() / "cache");
  std::filesystem::create_directory_symlink(elsewhere.path(), dir.path() / "cache/watch");
  EXPECT_FALSE(app::openReplayWindow("/bin/true", "velmora-actions 1\n", dir.file("cache/watch")));
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
}

TEST(ReplayWindow, AProgramThatCannotStartIsReportedAndLeavesNothing) {
  // History then says the recording cannot be played, rather than that a window opened.
  TempDir dir;
  EXPECT_FALSE(app::openReplayWindow("/nonexistent/velmora", "velmora-actions 1\n", dir.str()));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
