#include "engine/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::FolderLock(const std::string& folder) : folder_(folder) {
  const std::string path = folder + "/" + kFileName;
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    throw std::runtime_error("cannot open the lock file \"" + path + "\": " + std::strerror(errno));
  }
  // flock goes with the open file: the kernel drops it when the process ends, even by kill -9,
  // so a crashed game never leaves the folder locked.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
      throw FolderBusyError("the game is already running with the data folder \"" + folder +
                            "\"; close it first");
    }
    throw std::runtime_error("cannot lock \"" + path + "\": " + std::strerror(error));
  }
}

bool FolderLock::askToShow(const std::string& folder) {
  const std::string path = folder + "/" + kShowRequestName;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool FolderLock::takeShowRequest() {
  const std::string path = folder_ + "/" + kShowRequestName;
  return ::unlink(path.c_str()) == 0;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
