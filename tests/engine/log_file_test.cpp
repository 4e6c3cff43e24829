/*
 * Checks how log files rotate and what happens when one cannot be opened, inside a temporary
 * folder. Both tests silence stderr and then put the former setting back, since it would outlive
 * the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "support/game_fixture.h"

namespace {

// A missing file reads as an empty text, so it fails the comparisons below.
std::string read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LogFile, EachRunStartsAFileAndOnlyTheLastRunsAreKept) {
  testing_support::TempDir dir;
  const std::string log = dir.file("state/velmora.log");  // the folder is made
  const bool quiet = engine::setLogToStderr(false);
  // With three files kept, the fourth opening leaves run 3 in .1 and run 2 in .2.
  for (int run = 1; run <= 4; ++run) {
    ASSERT_TRUE(engine::openLogFile(log, 3));
    engine::logInfo("run " + std::to_string(run));
  }
  engine::closeLogFile();
  engine::logInfo("after closing");
  engine::setLogToStderr(quiet);

  EXPECT_EQ(read(log), "[info] run 4\n");
  EXPECT_EQ(read(log + ".1"), "[info] run 3\n");
  EXPECT_EQ(read(log + ".2"), "[info] run 2\n");
  EXPECT_FALSE(std::filesystem::exists(log + ".3")) << "the oldest run is dropped";
}

TEST(LogFile, AFileThatCannotBeOpenedIsReportedAndLoggingGoesOn) {
  testing_support::TempDir dir;
  std::ofstream(dir.file("taken")).close();  // a file where the folder should be
  const bool quiet = engine::setLogToStderr(false);
  EXPECT_FALSE(engine::openLogFile(dir.file("taken/velmora.log")));
  // Emptied after the failed opening, so the line found below must be the new one.
  engine::clearLog();
  engine::logInfo("still logged");
  engine::setLogToStderr(quiet);
  EXPECT_TRUE(engine::logContains("still logged"));
}

}  // namespace
