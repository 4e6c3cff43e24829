#include "play/action_log.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace play {

namespace {

constexpr std::string_view kMagic = "velmora-actions";

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

template <class T>
bool readNumber(std::string_view word, T& out) {
  auto result = std::from_chars(word.data(), word.data() + word.size(), out);
  return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

}  // namespace

std::string writeLog(const ActionLog& log) {
  std::string out;
  out += std::string(kMagic) + " " + std::to_string(ActionLog::kVersion) + "\n";
  out += "seed " + std::to_string(log.seed) + "\n";
  out += "date " + std::to_string(log.date) + "\n";
  out += "scene " + log.scene + "\n";
  out += "lang " + log.lang + "\n";
  out += "profile " + log.profile + "\n";
  out += std::string("suspended-flags ") + (log.continued ? "1" : "0") + " " +
         (log.boughtNothing ? "1" : "0") + "\n";
  out += "store";
  for (const auto& [key, value] : log.storeInts) out += " " + key + "=" + std::to_string(value);
  out += "\n";
  out += "actions\n";
  for (const auto& e : log.entries)
    out += std::to_string(e.frame) + (e.early ? " early " : " ") + toText(e.action) + "\n";
  return out;
}

ActionLog readLog(std::string_view text, const std::string& name) {
  ActionLog log;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    throw LogError(name + ":" + std::to_string(lineNo) + ": " + why);
  };
  // The header's keys in their order; each once.
  const std::string_view keys[] = {"seed",  "date",   "scene", "lang", "profile", "suspended-flags",
                                   "store", "actions"};
  size_t nextKey = 0;
  long lastFrame = -1;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimmed(text.substr(pos, end - pos));
    pos = end + 1;
    ++lineNo;
    if (lineNo == 1) {
      if (line.substr(0, kMagic.size()) != kMagic) fail("not a Velmora action log");
      int version = 0;
      if (!readNumber(trimmed(line.substr(kMagic.size())), version))
        fail("no version after \"" + std::string(kMagic) + "\"");
      if (version != ActionLog::kVersion)
        fail("version " + std::to_string(version) + " of the action log is not readable here (" +
             std::to_string(ActionLog::kVersion) + " is)");
      continue;
    }
    if (line.empty()) continue;
    if (nextKey < std::size(keys)) {
      const size_t space = line.find(' ');
      const std::string_view key = line.substr(0, space);
      const std::string_view value =
          space == std::string_view::npos ? std::string_view{} : trimmed(line.substr(space + 1));
      if (key != keys[nextKey])
        fail("expected \"" + std::string(keys[nextKey]) + "\", found \"" + std::string(key) + "\"");
      ++nextKey;
      if (key == "seed") {
        if (!readNumber(value, log.seed)) fail("the seed is not a number");
      } else if (key == "date") {
        if (!readNumber(value, log.date) || log.date < 0) fail("the date is not yyyymmdd");
      } else if (key == "scene") {
        if (value.empty()) fail("no scene");
        log.scene = std::string(value);
      } else if (key == "lang") {
        if (value != "ja" && value != "en" && !value.empty()) fail("the language is ja or en");
        log.lang = std::string(value);
      } else if (key == "profile") {
        log.profile = std::string(value);
      } else if (key == "suspended-flags") {
        if (value != "0 0" && value != "0 1" && value != "1 0" && value != "1 1")
          fail("the suspended flags are two of 0 or 1");
        log.continued = value[0] == '1';
        log.boughtNothing = value[2] == '1';
      } else if (key == "store") {
        for (size_t at = 0; at < value.size();) {
          size_t end = value.find(' ', at);
          if (end == std::string_view::npos) end = value.size();
          const std::string_view pair = value.substr(at, end - at);
          at = end + 1;
          if (pair.empty()) continue;
          const size_t eq = pair.find('=');
          int number = 0;
          if (eq == 0 || eq == std::string_view::npos || !readNumber(pair.substr(eq + 1), number))
            fail("\"" + std::string(pair) + "\" is not KEY=number");
          log.storeInts.emplace_back(std::string(pair.substr(0, eq)), number);
        }
      }
      continue;
    }
    const size_t space = line.find(' ');
    long frame = 0;
    if (space == std::string_view::npos || !readNumber(line.substr(0, space), frame) || frame < 0)
      fail("a line is a frame number, then an action");
    if (frame < lastFrame)
      fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
    lastFrame = frame;
    std::string_view rest = trimmed(line.substr(space + 1));
    const bool early = rest.substr(0, 6) == "early ";
    if (early) rest = trimmed(rest.substr(6));
    std::string why;
    auto action = parseAction(rest, &why);
    if (!action) fail(why);
    log.entries.push_back({frame, std::move(*action), early});
  }
  if (lineNo == 0) throw LogError(name + ": empty file");
  if (nextKey < std::size(keys)) {
    ++lineNo;
    fail("the header ends before \"" + std::string(keys[nextKey]) + "\"");
  }
  return log;
}

ActionLog loadLog(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LogError(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return readLog(text.str(), path);
}

void saveLog(const ActionLog& log, const std::string& path) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << writeLog(log);
    out.flush();
    if (!out) throw std::runtime_error(temporary + ": cannot be written");
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) throw std::runtime_error(path + ": " + error.message());
}

}  // namespace play
