/*
 * Sends each line to up to three places: stderr, the open log file and a bounded list in memory.
 * All functions share one state object, and openLogFile shifts the older files along before it
 * starts a new one.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>

namespace engine {
namespace {

constexpr size_t kMaxKeptLines = 4096;

struct LogState {
  std::deque<LogLine> lines;
  bool toStderr = true;
  std::FILE* file = nullptr;
};

// Built on first use, so logging works even from static initialisers.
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
    // The length is passed explicitly because a string_view need not end in a null character.
    std::fprintf(stderr, "[velmora %s] %.*s\n", levelName(level), static_cast<int>(text.size()),
                 text.data());
  }
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()),
                 text.data());
    std::fflush(s.file);  // a crash keeps every line written before it
  }
  s.lines.push_back({level, std::string(text)});
  // One line is added per call, so dropping one is enough to keep the limit.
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

bool openLogFile(const std::string& path, int keptRuns) {
  namespace fs = std::filesystem;
  // Closes the current file first, so that its handle is not lost and the file can be renamed.
  closeLogFile();
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  auto numbered = [&](int n) { return n == 0 ? path : path + "." + std::to_string(n); };
  fs::remove(numbered(std::max(0, keptRuns - 1)), ec);
  // Goes from the highest number down, so no file is overwritten before it has moved. With
  // keptRuns 3, `path.2` is removed, `path.1` becomes `path.2`, then `path` becomes `path.1`. With
  // 1, the old `path` is removed and the loop does not run.
  for (int n = keptRuns - 2; n >= 0; --n) {
    if (fs::exists(numbered(n), ec)) fs::rename(numbered(n), numbered(n + 1), ec);
  }
  state().file = std::fopen(path.c_str(), "w");
  if (!state().file) {
    std::fprintf(stderr, "[velmora warning] cannot write the log file \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}

void closeLogFile() {
  if (state().file) std::fclose(state().file);
  // Null tells log() to skip the file and makes a second close harmless.
  state().file = nullptr;
}

}  // namespace engine
