// A recorded game: what it started from and every accepted action with its frame. Written as
// small line-based text:
//
//   velmora-actions 2
//   seed 42
//   date 20261224
//   scene BattleScene
//   lang en
//   profile <the stored profile's JSON text at the start, one line>
//   suspended-flags 0 0      (the suspended run's "continued" and "bought nothing" flags)
//   store HINT_SEEN_FLYER=1 SETTING_GAME_SPEED=150  (other stored numbers that shape play)
//   begins run               (session: the program's start; run: a run's first scene; resume:
//                             a suspended run's first scene after its resume)
//   generator <the random generator's state, one line; empty for a session>
//   run seed=9 daily=0 continued=0 bought-nothing=1 seconds=0  (the run in progress)
//   run-state 1 70 70 100 0 0 0 0 0 0 0 0 0 / Dog1 Dog1 Cat1 / Bell  (its numbers, deck, treasures)
//   clock time-scale=1 game-speed=1.5
//   frames 5400              (frames the log covers; 0: up to its last action)
//   actions
//   120 ChooseMode Normal
//   640 PlayCard 0 -1.5 2.25
//   641 early AdvanceTalk
//
// A replay starts a game from the same seed, date, scene and profile (and, for a run, the same
// generator, run and clocks) and issues each action at the start of its frame, so the run ends
// the same, bit for bit. Frames count from the log's beginning. Version 1 logs, which began at
// the program's start and had no lines from "begins" to "frames", still read.
//
// A run closed and resumed later is kept as its parts, one after another: each a whole log as
// above (from its "velmora-actions 2" line), the part from the run's start first and the part
// that plays on from the last resume last. Each part but the last ends where the run was put
// aside; the next begins at that resume.
#pragma once

#include <cstddef>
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

/// Where a log begins.
enum class LogStart { Session, Run, Resume };

struct ActionLog {
  static constexpr int kVersion = 2;
  /// The longest log read: a day of frames (at 60 a second), in at most 32 MiB of text. A log
  /// past either was never written by the game, and replaying it would never end.
  static constexpr long kMostFrames = 60L * 60 * 60 * 24;
  static constexpr std::size_t kMostBytes = std::size_t{32} << 20;
  std::uint64_t seed = 0;
  int date = 0;  ///< yyyymmdd the run believed was today
  std::string scene = "TitleScene";
  std::string lang;        ///< "ja" or "en"
  std::string profile;     ///< the stored profile's text when the run began; empty = a fresh one
  bool continued = false;  ///< the suspended run's flags beside the profile
  bool boughtNothing = false;
  /// Stored numbers beside the profile that change how a run plays (key, value).
  std::vector<std::pair<std::string, int>> storeInts;
  LogStart begins = LogStart::Session;
  /// the game generator's `stateText` where the log begins; empty: as `seed` leaves it.
  std::string generator;
  /// The run in progress where a run's log begins (Run and Resume).
  struct Run {
    std::uint64_t seed = 0;
    bool daily = false;
    bool continued = false;
    bool boughtNothing = false;
    /// Game seconds it had been played; a larger number read is held to
    /// run_history::kMostRunSeconds.
    double seconds = 0;
    /// run_history::snapshotText of it.
    std::string state;
    bool operator==(const Run&) const = default;
  };
  Run run;
  /// The engine's clocks where the log begins: a time scale from 0 to 1, and one of the
  /// speeds the game offers (Settings::kSpeedsPercent).
  float timeScale = 1;
  float gameSpeed = 1;
  /// Frames the log covers when it was taken (a run's log reaches the run's end, past its last
  /// action); 0: up to its last action.
  long frames = 0;
  std::vector<LogEntry> entries;
  /// The run's earlier parts, oldest first, when this part begins at a resume (each with no
  /// `before` of its own); empty for a run played in one go.
  std::vector<ActionLog> before;
};

/// A log that cannot be read; the message names the file and line ("replay.log:7: unknown
/// action \"Fly\"").
class LogError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The text of `log`, its earlier parts first.
std::string writeLog(const ActionLog& log);
/// Reads writeLog's text (or a version 1 log); `name` is the file name used in messages.
/// Returns the last part, the earlier ones in its `before`. Throws LogError.
ActionLog readLog(std::string_view text, const std::string& name);
/// The last part's header alone (no entries, no earlier parts), read as readLog reads it.
ActionLog readLogHeader(std::string_view text, const std::string& name);
/// Reads the log file at `path`: only a regular file (never a device or a pipe, which could
/// block or never end) of at most ActionLog::kMostBytes. Throws LogError.
ActionLog loadLog(const std::string& path);
/// Writes the file whole (a temporary file renamed over it); throws std::runtime_error.
void saveLog(const ActionLog& log, const std::string& path);

}  // namespace play
