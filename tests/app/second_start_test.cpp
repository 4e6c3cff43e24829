// A second start with the data folder of a running game: it says so and ends, and the running
// game brings its window to the front.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/game_fixture.h"
#include "support/game_pictures.h"

namespace {

using testing_support::TempDir;

std::string binary() {
  const char* b = std::getenv("VELMORA_BINARY");
  return b ? b : "build/asan/velmora";
}

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Waits up to `seconds` for `words` in the file.
bool waitFor(const std::string& path, const std::string& words, int seconds) {
  for (int i = 0; i < seconds * 10; ++i) {
    if (readAll(path).find(words) != std::string::npos) return true;
    usleep(100'000);
  }
  return false;
}

TEST(SecondStartTest, SaysSoAndTheRunningGameShowsItsWindow) {
  TempDir dir;
  testing_support::copyGamePictures(dir.path());
  const std::string data = dir.path().string();
  const std::string log = dir.file("velmora.log");
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    execl(binary().c_str(), "velmora", "--data-dir", data.c_str(), "--lang", "en",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  const bool running = waitFor(log, "renderer: ", 60);
  std::string errors;
  int status = -1;
  if (running) {
    // Without a display the message box cannot show (and cannot wait for a click here).
    const std::string stderrFile = data + "/second.stderr";
    status = std::system(("env -u DISPLAY -u WAYLAND_DISPLAY " + binary() + " --data-dir " + data +
                          " --lang en >/dev/null 2>" + stderrFile)
                             .c_str());
    errors = readAll(stderrFile);
  }
  const bool shown = running && waitFor(log, "brought it to the front", 10);
  kill(first, running ? SIGTERM : SIGKILL);
  int firstStatus = 0;
  ASSERT_EQ(waitpid(first, &firstStatus, 0), first);
  ASSERT_TRUE(running) << "the first game did not open its window";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(errors.find("already running"), std::string::npos) << errors;
  EXPECT_TRUE(shown) << "the running game was asked to show its window:\n" << readAll(log);
  EXPECT_FALSE(std::ifstream(dir.file("velmora.show")).good()) << "the request was taken";
}

}  // namespace
