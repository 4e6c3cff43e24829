// The diagnostic log: every line goes to stderr, into a bounded buffer tests can read, and into
// the log file of the run once one is open.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

/// Writes one diagnostic line (not shown to the player).
void log(LogLevel level, std::string_view text);
inline void logDebug(std::string_view text) { log(LogLevel::Debug, text); }
inline void logInfo(std::string_view text) { log(LogLevel::Info, text); }
inline void logWarning(std::string_view text) { log(LogLevel::Warning, text); }
inline void logError(std::string_view text) { log(LogLevel::Error, text); }

/// The most recent lines, oldest first (at most a few thousand are kept).
std::vector<LogLine> logLines();
/// True when some kept line equals `text` exactly.
bool logContains(std::string_view text);
void clearLog();
/// Silences stderr (tests keep the buffer); returns the previous setting.
bool setLogToStderr(bool enabled);

/// Writes every following line to `path` too. The logs of earlier runs move along first
/// (`path` to `path.1`, `path.1` to `path.2` …), and only the last `keptRuns` runs are kept, so
/// the folder stays small. Creates the folder. Returns false, with a warning on stderr, when the
/// file cannot be opened; the game runs on without it.
bool openLogFile(const std::string& path, int keptRuns = 3);
/// Stops writing to the log file (closing it).
void closeLogFile();

}  // namespace engine
