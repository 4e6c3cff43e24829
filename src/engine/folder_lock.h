// One game per data folder: an exclusive lock on a file in the folder, held while the object
// lives. Two games writing one profile would lose each other's updates. A second start leaves
// a request file beside the lock, which the running game takes as "show your window".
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
  /// The file a second start leaves in the folder to ask the game holding it to show its
  /// window.
  static inline const std::string kShowRequestName = "velmora.show";

  /// Takes the lock without waiting; throws FolderBusyError when another process has it and
  /// std::runtime_error when the lock file cannot be opened.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();

  /// Asks the game that holds `folder` to show its window (a second start's request); false
  /// when the request cannot be left.
  static bool askToShow(const std::string& folder);
  /// True once for each request left since the last call (it is taken away).
  bool takeShowRequest();

  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  std::string folder_;
  int fd_ = -1;
};

}  // namespace engine
