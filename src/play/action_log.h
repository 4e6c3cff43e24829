// A recorded run: what it started from and every accepted action with its frame. Written as
// small line-based text:
//
//   velmora-actions 1
//   seed 42
//   date 20261224
//   scene TitleScene
//   lang en
//   profile <the stored profile's JSON text at the start, one line>
//   suspended-flags 0 0      (the suspended run's "continued" and "bought nothing" flags)
//   store HINT_SEEN_FLYER=1  (other stored numbers that shape play: the hints already seen)
//   actions
//   120 ChooseMode Normal
//   640 PlayCard 0 -1.5 2.25
//   641 early AdvanceTalk
//
// A replay starts a game from the same seed, date, scene and profile and issues each action at
// the start of its frame, so the run ends the same, bit for bit.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "play/action.h"

namespace engine {
class Engine;
}

namespace play {

struct LogEntry {
  long frame = 0;
  Action action;
  /// Issued between frames (by code stepping the engine itself), before `frame`'s clocks
  /// advanced; written "frame early action …". Otherwise issued during the frame, where input
  /// is dispatched.
  bool early = false;
  bool operator==(const LogEntry&) const = default;
};

struct ActionLog {
  static constexpr int kVersion = 1;
  std::uint64_t seed = 0;
  int date = 0;  ///< yyyymmdd the run believed was today
  std::string scene = "TitleScene";
  std::string lang;        ///< "ja" or "en"
  std::string profile;     ///< the stored profile's text when the run began; empty = a fresh one
  bool continued = false;  ///< the suspended run's flags beside the profile
  bool boughtNothing = false;
  /// Stored numbers beside the profile that change how a run plays (key, value).
  std::vector<std::pair<std::string, int>> storeInts;
  std::vector<LogEntry> entries;
};

/// A log that cannot be read; the message names the file and line ("replay.log:7: unknown
/// action \"Fly\"").
class LogError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string writeLog(const ActionLog& log);
/// Reads writeLog's text; `name` is the file name used in messages. Throws LogError.
ActionLog readLog(std::string_view text, const std::string& name);
ActionLog loadLog(const std::string& path);
/// Writes the file whole (a temporary file renamed over it); throws std::runtime_error.
void saveLog(const ActionLog& log, const std::string& path);

}  // namespace play
