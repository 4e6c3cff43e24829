#include "app/replay_window.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/log.h"

namespace app {

bool openReplayWindow(const std::string& program, const std::string& actionLog) {
  std::string path = (std::filesystem::temp_directory_path() / "velmora-watch-XXXXXX.log").string();
  const int fd = ::mkstemps(path.data(), 4);
  if (fd < 0) {
    engine::logError(std::string("watch: cannot make a file for the replay: ") +
                     std::strerror(errno));
    return false;
  }
  ::close(fd);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << actionLog;
    if (!out.flush()) {
      engine::logError("watch: cannot write \"" + path + "\"");
      return false;
    }
  }
  // Two forks: the replay is nobody's child once the middle one ends, so it leaves no zombie
  // behind however long the game runs. Only async-signal-safe calls follow a fork.
  const pid_t middle = ::fork();
  if (middle < 0) {
    engine::logError(std::string("watch: cannot start the replay: ") + std::strerror(errno));
    return false;
  }
  if (middle == 0) {
    if (::fork() == 0) {
      const char* argv[] = {program.c_str(), "--replay", path.c_str(), nullptr};
      ::execv(program.c_str(), const_cast<char* const*>(argv));
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(middle, &status, 0);
  engine::logInfo("watch: replaying \"" + path + "\" in a window of its own");
  return true;
}

}  // namespace app
