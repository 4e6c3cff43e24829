// One game per data folder: an exclusive lock on a file in the folder, held while the object
// lives. Two games writing one profile would lose each other's updates.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Thrown when another process holds the folder.
class FolderBusyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FolderLock {
 public:
  /// The lock file's name inside the folder.
  static inline const std::string kFileName = "velmora.lock";

  /// Takes the lock without waiting; throws FolderBusyError when another process has it and
  /// std::runtime_error when the lock file cannot be opened.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace engine
