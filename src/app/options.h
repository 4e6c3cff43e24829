// The command line of the velmora program.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace app {

/// The replays' own folders inside the cache folder (the history's watch and --replay); the
/// watch names each of its folders watch-XXXXXX.
inline constexpr const char* kWatchFolder = "watch";

struct Options {
  std::string lang;     ///< "ja" or "en"; empty = the OS locale
  std::string dataDir;  ///< empty = the platform's per-user folder for the game
  std::optional<std::uint64_t> seed;
  bool headless = false;
  int frames = -1;         ///< frames to step before exiting; -1 = until closed
  std::string screenshot;  ///< PNG written after the last frame
  std::string frameLog;    ///< hidden --frame-log FILE: each window frame's milliseconds
  std::string scene;       ///< first scene; empty = TitleScene
  int date = 0;            ///< local date override (yyyymmdd), 0 = today
  std::string record;      ///< action log written while playing; empty = none
  std::string replay;      ///< action log played back (its seed, date, scene, profile)
  /// Hidden --watch FILE (the history's watch): --replay FILE, playing in the folder FILE lies
  /// in, which the game made for it and which goes, log and all, when the replay ends.
  bool watch = false;
  /// The online boards' server: "" = the build's, "none" = no online boards.
  std::string server;
  bool listCards = false;
  bool listTreasures = false;
  bool help = false;
  bool version = false;
  /// Icons to draw and exit (--write-icon SIZE FILE, repeatable; the build makes the
  /// installed icons with it).
  std::vector<std::pair<int, std::string>> icons;
  /// Folder to render every clip into as WAV files, then exit (hidden: the web build's).
  std::string renderClips;
  /// Source tree and file of the phrase table to write, then exit (hidden: the web build's).
  std::string phraseSourceDir, phraseTable;
  /// Not a flag: the program writes velmora.log (rotating the last ones) once it holds the
  /// data folder's lock; tests write none.
  bool writeLogFile = false;
};

/// Thrown for an unknown flag or a bad value; the message says which.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Options parseOptions(const std::vector<std::string>& args);
/// The usage text printed by --help and after a usage error.
std::string usageText();

}  // namespace app
