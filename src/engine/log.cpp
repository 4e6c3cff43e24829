#include "engine/log.h"

#include <algorithm>
#include <cstdio>
#include <deque>

namespace engine {
namespace {

constexpr size_t kMaxKeptLines = 4096;

struct LogState {
  std::deque<LogLine> lines;
  bool toStderr = true;
};

LogState& state() {
  static LogState s;
  return s;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void log(LogLevel level, std::string_view text) {
  auto& s = state();
  if (s.toStderr) {
    std::fprintf(stderr, "[velmora %s] %.*s\n", levelName(level), static_cast<int>(text.size()),
                 text.data());
  }
  s.lines.push_back({level, std::string(text)});
  if (s.lines.size() > kMaxKeptLines) s.lines.pop_front();
}

std::vector<LogLine> logLines() { return {state().lines.begin(), state().lines.end()}; }

bool logContains(std::string_view text) {
  const auto& lines = state().lines;
  return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; });
}

void clearLog() { state().lines.clear(); }

bool setLogToStderr(bool enabled) {
  bool previous = state().toStderr;
  state().toStderr = enabled;
  return previous;
}

}  // namespace engine
