#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/options.h"
#include "core/save_data.h"
#include "engine/folder_lock.h"
#include "engine/store.h"
#include "support/game_fixture.h"

namespace {

using testing_support::TempDir;

std::string binary() {
  const char* b = std::getenv("VELMORA_BINARY");
  return b ? b : "build/asan/velmora";
}

int run(const std::string& args) {
  std::string cmd = binary() + " " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramTest, HeadlessRunLeavesTheFreshProfile) {
  TempDir dir;
  ASSERT_EQ(run("--headless --frames 120 --data-dir " + dir.path().string()), 0);
  engine::SqliteStore store(dir.file("velmora.sqlite3"));
  EXPECT_EQ(store.getString(SaveData::kKeySaveData), SaveData::toJson(SaveData::freshItem()));
}

/// Runs the program with `args`; returns the exit status and puts stderr in `errors`.
int runCapturing(const std::string& args, const TempDir& dir, std::string& errors) {
  const std::string log = dir.path().parent_path() / (dir.path().filename().string() + ".stderr");
  const int status = std::system((binary() + " " + args + " >/dev/null 2>" + log).c_str());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  errors = text.str();
  std::filesystem::remove(log);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the player sees when the data folder is in use or its store is damaged.
TEST(ProgramTest, DamagedOrBusyDataFolderIsReportedAndLosesNothing) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> prepare;  // run while the folder is held when `busy`
    bool busy;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"second instance", [](const TempDir&) {}, true, 1, "already running"},
      {"zero-length store",
       [](const TempDir& dir) { std::ofstream(dir.file("velmora.sqlite3")).close(); }, false, 0,
       "empty file"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    ASSERT_EQ(run("--headless --frames 1 --data-dir " + dir.str()), 0) << c.what;
    {
      engine::SqliteStore store(dir.file("velmora.sqlite3"));
      SaveData(store).addRuby(4321);
    }
    std::string errors;
    int status = 0;
    if (c.busy) {
      engine::FolderLock held(dir.str());  // as the first game holds it
      status = runCapturing("--headless --frames 1 --data-dir " + dir.str(), dir, errors);
    } else {
      std::filesystem::rename(dir.file("velmora.sqlite3"), dir.file("kept.sqlite3"));
      c.prepare(dir);
      status = runCapturing("--headless --frames 1 --data-dir " + dir.str(), dir, errors);
      EXPECT_TRUE(std::filesystem::exists(dir.file("velmora.sqlite3.damaged-1"))) << c.what;
      std::filesystem::rename(dir.file("kept.sqlite3"), dir.file("velmora.sqlite3"));
    }
    EXPECT_EQ(status, c.status) << c.what << ": " << errors;
    EXPECT_NE(errors.find(c.says), std::string::npos) << c.what << ": " << errors;
    engine::SqliteStore store(dir.file("velmora.sqlite3"));
    EXPECT_EQ(SaveData(store).getRuby(), 4321) << c.what;
  }
}

TEST(ProgramTest, BadCommandLinesExitWithUsage) {
  EXPECT_EQ(run("--no-such-flag"), 2);
  EXPECT_EQ(run("--frames many"), 2);
  EXPECT_EQ(run("--lang fr"), 2);
  const TempDir dir;  // its own folder: a shared one may be locked by another game
  EXPECT_EQ(run("--headless --scene Nowhere --data-dir " + dir.path().string()), 2);
  EXPECT_EQ(run("--help"), 0);
}

TEST(OptionsTest, ParsesTheFlags) {
  auto o = app::parseOptions({"--lang", "ja", "--seed", "42", "--headless", "--data-dir", "d",
                              "--screenshot", "s.png", "--scene", "Gallery", "--date", "20261224"});
  EXPECT_EQ(o.lang, "ja");
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 60) << "headless runs default to one second";
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.scene, "Gallery");
  EXPECT_EQ(o.date, 20261224);
  EXPECT_THROW(app::parseOptions({"--seed"}), app::UsageError);
  EXPECT_THROW(app::parseOptions({"--date", "20261340"}), app::UsageError);
  EXPECT_THROW(app::parseOptions({"--frames", "-3"}), app::UsageError);
  // The history's watch: a replay that plays in its log's own folder, in the cache of the
  // game's folder (--data-dir's when given).
  o = app::parseOptions({"--watch", "d/cache/watch/watch-1/run.log", "--data-dir", "d"});
  EXPECT_EQ(o.replay, "d/cache/watch/watch-1/run.log");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_TRUE(o.watch);
  // It takes the log's folder away as it ends: only a folder the watch made.
  EXPECT_THROW(app::parseOptions({"--watch", "notes/run.log"}), app::UsageError);
}

}  // namespace
