// Replays a submitted run's log with the game's own headless replay, in a child process under
// limits, so no log can crash, hang or exhaust the server.
#pragma once

#include <cstddef>
#include <string>

#include "server/claim.h"

namespace server {

struct ReplayLimits {
  /// CPU seconds of the child (SIGXCPU past them); wall seconds before it is killed.
  double cpuSeconds = 20;
  double wallSeconds = 40;
  /// Address space and the largest file it may write (the scratch profile store, its output).
  std::size_t memoryBytes = std::size_t{2} << 30;
  std::size_t outputBytes = std::size_t{64} << 20;
};

struct ReplayOutcome {
  enum class Kind {
    Replayed,  ///< the replay reached a run's end: `replayed` says how it ended
    Refused,   ///< the log cannot be what was played: `reason` says why
  };
  Kind kind = Kind::Refused;
  Replayed replayed;
  std::string reason;
  /// The reason's kind for the metrics ("refused", "version", "time", …).
  std::string reasonKind;
  /// CPU seconds the child used.
  double cpuSeconds = 0;
};

class Replayer {
 public:
  /// `program` is this executable (it replays in its --replay-one mode); scratch folders go in
  /// `workDir`, and the pictures the game draws at start are drawn there once.
  Replayer(std::string program, std::string workDir, ReplayLimits limits);
  /// Draws the picture caches once (a child of its own); throws when it fails.
  void warm();
  /// Throws std::runtime_error when the replay could not be run at all (no fork, no folder):
  /// the job is then tried again later.
  ReplayOutcome replay(const std::string& logText);

 private:
  std::string program_;
  std::string workDir_;
  ReplayLimits limits_;
};

/// The child's side (velmora-server --replay-one): replays `logPath` headless in `dataDir` and
/// writes the end to `resultPath` as JSON. Returns the exit status.
int replayOne(const std::string& logPath, const std::string& dataDir,
              const std::string& resultPath);
/// velmora-server --warm-pictures DIR.
int warmPictures(const std::string& folder);

/// The first `limit` bytes of the file at `path` ("" when it cannot be read).
std::string readUpTo(const std::string& path, std::size_t limit);

/// 18204 as "18,204", as the reasons write frames.
std::string withThousands(long long value);

}  // namespace server
