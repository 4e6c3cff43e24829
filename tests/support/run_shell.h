// Runs a command line through the shell, as a player's terminal would, for tests of the built
// programs: its exit status and everything it printed.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

struct ShellOutcome {
  int status = -1;     // the exit status, or -1 when the program did not exit by itself
  std::string output;  // stdout and stderr together
};

/// Runs `command` through the shell (it may set the environment first).
inline ShellOutcome runShell(const std::string& command) {
  ShellOutcome out;
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.output.append(buf.data(), n);
  const int status = pclose(pipe);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

}  // namespace testing_support
