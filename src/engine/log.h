// The diagnostic log: every line goes to stderr and into a bounded buffer tests can read.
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

}  // namespace engine
