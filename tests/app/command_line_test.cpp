// The program's answer to command lines a player or a script can get wrong: impossible dates,
// empty values and screenshots that cannot be written end with a message and a non-zero status.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/game_fixture.h"

namespace {

using testing_support::TempDir;

struct Outcome {
  int status = -1;
  std::string output;  // stdout and stderr together
};

Outcome runProgram(const std::string& args) {
  const char* b = std::getenv("VELMORA_BINARY");
  const std::string cmd = std::string(b ? b : "build/asan/velmora") + " " + args + " 2>&1";
  Outcome out;
  std::FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.output.append(buf.data(), n);
  const int status = pclose(pipe);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

struct Case {
  const char* args;      ///< `DIR` stands for a fresh data folder
  int status;            ///< the exit status
  const char* expected;  ///< a part of the output
};

// Usage errors exit 2 with the usage text; a failed screenshot exits 1 naming file and reason.
constexpr Case kCases[] = {
    {"--date 20260231", 2, "--date expects a real date"},
    {"--date 20250229", 2, "--date expects a real date"},
    {"--date 20260431", 2, "--date expects a real date"},
    {"--date 20261301", 2, "--date expects a real date"},
    {"--date 20260100", 2, "--date expects a real date"},
    {"--headless --frames 1 --data-dir DIR --date 20240229", 0, "data in"},
    {"--headless --frames 1 --data-dir DIR --date 20261231", 0, "data in"},
    {"--scene ''", 2, "--scene needs a value, not an empty one"},
    {"--lang ''", 2, "--lang needs a value, not an empty one"},
    {"--data-dir ''", 2, "--data-dir needs a value, not an empty one"},
    {"--seed ''", 2, "--seed needs a value, not an empty one"},
    {"--frames ''", 2, "--frames needs a value, not an empty one"},
    {"--screenshot ''", 2, "--screenshot needs a value, not an empty one"},
    {"--date ''", 2, "--date needs a value, not an empty one"},
    {"--headless --frames 1 --data-dir DIR --scene ''", 2, "usage: velmora"},
    {"--headless --frames 1 --data-dir DIR --screenshot /dev/full", 1,
     "cannot write the screenshot \"/dev/full\": No space left on device"},
    {"--headless --frames 1 --data-dir DIR --screenshot DIR/missing/shot.png", 1,
     "/missing/shot.png\": "},
    {"--headless --frames 1 --data-dir DIR --screenshot DIR/shot.png", 0, "data in"},
    {"--record DIR/a.log --replay DIR/b.log", 2, "--record and --replay cannot be used together"},
    {"--headless --replay DIR/missing.log", 1, "missing.log: cannot be read"},
};

TEST(CommandLineTest, RefusesWhatCannotBeDone) {
  for (const Case& c : kCases) {
    TempDir dir;
    std::string args = c.args;
    const std::string folder = dir.path().string();
    for (size_t at = args.find("DIR"); at != std::string::npos;
         at = args.find("DIR", at + folder.size())) {
      args.replace(at, 3, folder);
    }
    const Outcome out = runProgram(args);
    EXPECT_EQ(out.status, c.status) << args << "\n" << out.output;
    EXPECT_NE(out.output.find(c.expected), std::string::npos) << args << "\n" << out.output;
    if (c.status == 2) {
      EXPECT_NE(out.output.find("usage: velmora"), std::string::npos) << args;
    }
    if (args.find("shot.png") != std::string::npos) {
      // A refused screenshot leaves nothing behind; a written one is a whole PNG.
      const auto shot = dir.file("shot.png");
      EXPECT_EQ(std::filesystem::exists(shot), c.status == 0) << args;
      if (c.status == 0) {
        std::ifstream in(shot, std::ios::binary);
        std::string magic(8, '\0');
        in.read(magic.data(), 8);
        EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n") << args;
      }
    }
  }
}

// The program writes the log of what it played and plays it back; a damaged log is refused with
// its line, before anything starts.
TEST(CommandLineTest, RecordsAndReplaysAndRefusesADamagedLog) {
  TempDir dir, logs;
  const std::string folder = dir.path().string();
  const std::string log = logs.file("run.log");  // never inside the game's own folders
  Outcome out = runProgram("--headless --frames 30 --date 20261224 --data-dir " + folder +
                           " --record " + log);
  ASSERT_EQ(out.status, 0) << out.output;
  out = runProgram("--headless --replay " + log);
  EXPECT_EQ(out.status, 0) << out.output;
  EXPECT_NE(out.output.find("replay: every action was accepted"), std::string::npos) << out.output;

  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::ofstream(log, std::ios::trunc) << text << "40 OpenModes\n41 Fly away\n";
  out = runProgram("--headless --replay " + log);
  EXPECT_EQ(out.status, 1) << out.output;
  EXPECT_NE(out.output.find("run.log:17: unknown action \"Fly\""), std::string::npos) << out.output;
}

}  // namespace
