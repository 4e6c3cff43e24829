#include "app/replay_window.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/log.h"

namespace app {

bool openReplayWindow(const std::string& program, const std::string& actionLog,
                      const std::string& watchFolder, const std::string& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(watchFolder, ec);
  if (!ec && std::filesystem::is_symlink(watchFolder, ec)) {
    engine::logError("watch: \"" + watchFolder + "\" is a link, not the game's own folder");
    return false;
  }
  std::string folder = watchFolder + "/watch-XXXXXX";
  if (ec || !::mkdtemp(folder.data())) {
    engine::logError("watch: cannot make a folder for the replay in \"" + watchFolder +
                     "\": " + (ec ? ec.message() : std::string(std::strerror(errno))));
    return false;
  }
  const std::string path = folder + "/run.log";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << actionLog;
    if (!out.flush()) {
      engine::logError("watch: cannot write \"" + path + "\"");
      std::filesystem::remove_all(folder, ec);
      return false;
    }
  }
  // Two forks: the replay is nobody's child once the middle one ends, so it leaves no zombie
  // behind however long the game runs. Only async-signal-safe calls follow a fork. A pipe that
  // closes on exec tells whether the program started: nothing arrives when it did, the exec's
  // errno when it did not.
  int started[2];
  if (::pipe2(started, O_CLOEXEC) != 0) {
    engine::logError(std::string("watch: cannot start the replay: ") + std::strerror(errno));
    std::filesystem::remove_all(folder, ec);
    return false;
  }
  const pid_t middle = ::fork();
  if (middle < 0) {
    engine::logError(std::string("watch: cannot start the replay: ") + std::strerror(errno));
    ::close(started[0]);
    ::close(started[1]);
    std::filesystem::remove_all(folder, ec);
    return false;
  }
  if (middle == 0) {
    ::close(started[0]);
    if (::fork() == 0) {
      const char* argv[] = {program.c_str(), "--watch",
                            path.c_str(),    dataDir.empty() ? nullptr : "--data-dir",
                            dataDir.c_str(), nullptr};
      ::execv(program.c_str(), const_cast<char* const*>(argv));
      const int error = errno;
      [[maybe_unused]] const ssize_t sent = ::write(started[1], &error, sizeof error);
      ::_exit(127);
    }
    ::_exit(0);
  }
  ::close(started[1]);
  int status = 0;
  ::waitpid(middle, &status, 0);
  int error = 0;
  ssize_t got = 0;
  do {
    got = ::read(started[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(started[0]);
  if (got > 0) {
    engine::logError("watch: cannot start \"" + program + "\": " + std::strerror(error));
    std::filesystem::remove_all(folder, ec);
    return false;
  }
  engine::logInfo("watch: replaying \"" + path + "\" in a window of its own");
  return true;
}

}  // namespace app
