#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/options.h"
#include "core/save_data.h"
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

TEST(ProgramTest, BadCommandLinesExitWithUsage) {
  EXPECT_EQ(run("--no-such-flag"), 2);
  EXPECT_EQ(run("--frames many"), 2);
  EXPECT_EQ(run("--lang fr"), 2);
  EXPECT_EQ(run("--headless --scene Nowhere --data-dir /tmp"), 2);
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
}

}  // namespace
