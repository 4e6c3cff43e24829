/*
 * Turns a recorded game into line-based text and back, and moves that text to and from disk.
 * writeLog() puts out a fixed order of header lines followed by the actions, and readText()
 * demands the same order, so a change to one needs the same change in the other. A text may hold
 * several parts: partStarts() finds where each opens, readText() reads them singly, and readLog()
 * hangs the earlier ones on the last. Reading checks sizes, ranges and order as it goes and stops
 * at the first error by throwing LogError with the file's name, and the line where there is one.
 */
#include "play/action_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <span>
#include <type_traits>

#include "core/run_history.h"
#include "core/settings.h"
#include "engine/calendar.h"
#include "play/number_text.h"

namespace play {

namespace {

// Opens every part. partStarts() splits the text wherever a line begins with this word and a
// space, so no other line of a log may begin that way.
constexpr std::string_view kMagic = "velmora-actions";

std::string_view trimmed(std::string_view s) {
  // Dropping '\r' at the end lets files with Windows line endings read the same.
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

template <class T>
bool readNumber(std::string_view word, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    return readDecimal(word, out);
  } else {
    auto result = std::from_chars(word.data(), word.data() + word.size(), out);
    // The number must fill the whole word: "12x", an empty word and a value too large for T are
    // all refused. So is a minus sign when T is unsigned, as for a seed.
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
  }
}

/// The shortest text that reads back as the same number.
template <class T>
std::string numberText(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    return decimalText(value);
  } else {
    // Ample room: the longest 64-bit integer takes 20 characters.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  }
}

// The "begins" branch of readText() compares against these same three words, so a new start needs
// adding in both places.
std::string_view startName(LogStart start) {
  switch (start) {
    case LogStart::Run:
      return "run";
    case LogStart::Resume:
      return "resume";
    case LogStart::Session:
      break;
  }
  return "session";
}

// The run's state is several lines of text; in the header they are one, joined by '|'.
constexpr char kStateLineBreak = '|';

/// "name=value name=value" with exactly the names asked, in their order.
bool readFields(std::string_view text, std::initializer_list<std::string_view> names,
                std::vector<std::string_view>& values) {
  // The values are views into `text`, so they are valid only as long as it is. For the names seed
  // and daily, "seed=9 daily=0" yields "9" and "0"; a value may come out empty, and it is left to
  // the caller's number check to refuse it.
  values.clear();
  for (std::string_view name : names) {
    while (text.substr(0, 1) == " ") text.remove_prefix(1);
    // The last field has no space after it; find() then gives npos, and min() turns that into the
    // end of the text.
    const size_t end = std::min(text.find(' '), text.size());
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end);
    // The size test comes first so that field[name.size()] exists. For the name "seed", the field
    // "seed" is too short, and "seeds=9" fails because an 's' stands where '=' must be.
    if (field.size() <= name.size() || field.substr(0, name.size()) != name ||
        field[name.size()] != '=')
      return false;
    values.push_back(field.substr(name.size() + 1));
  }
  // Anything left after the last name is an extra field and makes the line invalid.
  return trimmed(text).empty();
}

/// One of the game speeds the speed button offers.
bool isOfferedSpeed(float speed) {
  const auto& speeds = Settings::kSpeedsPercent;
  // Exact float comparison works because a speed of 150 percent is divided the same way each time,
  // and numberText() writes a text that reads back as the same number. A speed merely close to an
  // offered one is refused.
  return std::any_of(speeds.begin(), speeds.end(),
                     [speed](int percent) { return static_cast<float>(percent) / 100.f == speed; });
}

// 5184000, made into text once for the two messages that quote it.
const std::string kMostFramesText = std::to_string(ActionLog::kMostFrames);

// Stricter than reading a number: "01" or "2" is refused, and `out` is then left as it was.
bool readFlag(std::string_view word, bool& out) {
  if (word != "0" && word != "1") return false;
  out = word == "1";
  return true;
}

}  // namespace

std::string writeLog(const ActionLog& log) {
  std::string out;
  // Earlier parts are written first, each by a call of its own. Clearing the copy's `before` keeps
  // that call to a single part, so the text stays a flat sequence even if a part carried earlier
  // ones.
  for (const ActionLog& part : log.before) {
    ActionLog alone = part;
    alone.before.clear();
    out += writeLog(alone);
  }
  // The current version is written whatever the log was read from, so a version 1 log comes out as
  // version 2, with the default values in the lines it lacked. The lines from here to "actions"
  // must keep the order of kKeys in readText().
  out += std::string(kMagic) + " " + std::to_string(ActionLog::kVersion) + "\n";
  out += "seed " + std::to_string(log.seed) + "\n";
  out += "date " + std::to_string(log.date) + "\n";
  out += "scene " + log.scene + "\n";
  out += "lang " + log.lang + "\n";
  out += "profile " + log.profile + "\n";
  out += std::string("suspended-flags ") + (log.continued ? "1" : "0") + " " +
         (log.boughtNothing ? "1" : "0") + "\n";
  out += "store";
  // The reader splits at spaces and at the first '=', so a key must contain neither.
  for (const auto& [key, value] : log.storeInts) out += " " + key + "=" + std::to_string(value);
  out += "\n";
  out += "begins " + std::string(startName(log.begins)) + "\n";
  out += "generator " + log.generator + "\n";
  const ActionLog::Run& run = log.run;
  out += "run seed=" + std::to_string(run.seed) + " daily=" + (run.daily ? "1" : "0") +
         " continued=" + (run.continued ? "1" : "0") +
         " bought-nothing=" + (run.boughtNothing ? "1" : "0") +
         " seconds=" + numberText(run.seconds) + "\n";
  std::string state = run.state;
  // Each header entry has one line, so line breaks in the state are swapped for '|' and swapped
  // back on reading. The state itself must therefore hold no '|', or it would come back as a line
  // break.
  std::replace(state.begin(), state.end(), '\n', kStateLineBreak);
  out += "run-state " + state + "\n";
  out += "clock time-scale=" + numberText(log.timeScale) +
         " game-speed=" + numberText(log.gameSpeed) + "\n";
  out += "frames " + std::to_string(log.frames) + "\n";
  out += "actions\n";
  // Entries are written in the order they are held. The reader refuses a frame lower than the one
  // before, so they must already be sorted by frame.
  for (const auto& e : log.entries)
    out += std::to_string(e.frame) + (e.early ? " early " : " ") + toText(e.action) + "\n";
  return out;
}

namespace {

/// One part's text; its first line is line `firstLine` + 1 of the whole.
ActionLog readText(std::string_view text, const std::string& name, bool headerOnly,
                   int firstLine = 0) {
  ActionLog log;
  int lineNo = firstLine;
  // Always throws, so the code after a failed check can rely on the value being good.
  auto fail = [&](const std::string& why) {
    throw LogError(name + ":" + std::to_string(lineNo) + ": " + why);
  };
  // The header's keys in their order; each once. Version 1 had none from "begins" to "frames".
  static constexpr std::string_view kKeys[] = {
      "seed",   "date",      "scene", "lang",      "profile", "suspended-flags", "store",
      "begins", "generator", "run",   "run-state", "clock",   "frames",          "actions"};
  static constexpr std::string_view kKeysOfVersion1[] = {
      "seed", "date", "scene", "lang", "profile", "suspended-flags", "store", "actions"};
  // Version 2's keys until the first line says otherwise; nothing is matched against them before
  // that line is read.
  std::span<const std::string_view> keys = kKeys;
  // Doubles as the reader's state: while it is below keys.size() a line is a header line, and once
  // "actions" has been taken the rest are actions.
  size_t nextKey = 0;
  // Starts below zero so that an action in frame 0 passes the order check.
  long lastFrame = -1;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // The last line may lack its line break.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimmed(text.substr(pos, end - pos));
    pos = end + 1;
    ++lineNo;
    if (lineNo == firstLine + 1) {
      if (line.substr(0, kMagic.size()) != kMagic) fail("not a Velmora action log");
      int version = 0;
      if (!readNumber(trimmed(line.substr(kMagic.size())), version))
        fail("no version after \"" + std::string(kMagic) + "\"");
      if (version != ActionLog::kVersion && version != 1)
        fail("version " + std::to_string(version) +
             " of the action log is not readable here (1 to " +
             std::to_string(ActionLog::kVersion) + " are)");
      if (version == 1) keys = kKeysOfVersion1;
      continue;
    }
    // Blank lines are allowed anywhere after the first, and were counted above, so messages still
    // give the right line.
    if (line.empty()) continue;
    if (nextKey < keys.size()) {
      const size_t space = line.find(' ');
      const std::string_view key = line.substr(0, space);
      // An empty value is written as "lang " and trimmed to "lang", which has no space left; it
      // then reads as an empty value and not as an error.
      const std::string_view value =
          space == std::string_view::npos ? std::string_view{} : trimmed(line.substr(space + 1));
      // Comparing with the one key due next catches a missing, repeated, misplaced or unknown key
      // alike.
      if (key != keys[nextKey])
        fail("expected \"" + std::string(keys[nextKey]) + "\", found \"" + std::string(key) + "\"");
      ++nextKey;
      if (key == "seed") {
        if (!readNumber(value, log.seed)) fail("the seed is not a number");
      } else if (key == "date") {
        // 0: none (the replay takes today), as --date leaves it; else a day that exists.
        if (!readNumber(value, log.date) || (log.date != 0 && !engine::isCalendarDate(log.date)))
          fail("the date is not yyyymmdd, a day from 19700101 to 99991231");
      } else if (key == "scene") {
        if (value.empty()) fail("no scene");
        log.scene = std::string(value);
      } else if (key == "lang") {
        if (value != "ja" && value != "en" && !value.empty()) fail("the language is ja or en");
        log.lang = std::string(value);
      } else if (key == "profile") {
        log.profile = std::string(value);
      } else if (key == "suspended-flags") {
        // Listing the four whole texts also guarantees three characters, which the indexes 0 and 2
        // below depend on.
        if (value != "0 0" && value != "0 1" && value != "1 0" && value != "1 1")
          fail("the suspended flags are two of 0 or 1");
        log.continued = value[0] == '1';
        log.boughtNothing = value[2] == '1';
      } else if (key == "store") {
        // Walks the pairs by position: in "A=1 B=2" the first ends at 3, so the next starts at 4.
        // Two spaces in a row give an empty pair, which is skipped.
        for (size_t at = 0; at < value.size();) {
          size_t end = value.find(' ', at);
          if (end == std::string_view::npos) end = value.size();
          const std::string_view pair = value.substr(at, end - at);
          at = end + 1;
          if (pair.empty()) continue;
          const size_t eq = pair.find('=');
          int number = 0;
          // Refuses a pair with no key, with no '=' or with anything but a whole int after it.
          if (eq == 0 || eq == std::string_view::npos || !readNumber(pair.substr(eq + 1), number))
            fail("\"" + std::string(pair) + "\" is not KEY=number");
          log.storeInts.emplace_back(std::string(pair.substr(0, eq)), number);
        }
      } else if (key == "begins") {
        if (value == "session") {
          log.begins = LogStart::Session;
        } else if (value == "run") {
          log.begins = LogStart::Run;
        } else if (value == "resume") {
          log.begins = LogStart::Resume;
        } else {
          fail("a log begins at a session, a run or a resume");
        }
      } else if (key == "generator") {
        log.generator = std::string(value);
      } else if (key == "run") {
        std::vector<std::string_view> v;
        ActionLog::Run& run = log.run;
        // The order matters: `v` holds its five values only when readFields() succeeds, and ||
        // stops before indexing it otherwise. Writing !(seconds >= 0) refuses a NaN as well as a
        // negative number.
        if (!readFields(value, {"seed", "daily", "continued", "bought-nothing", "seconds"}, v) ||
            !readNumber(v[0], run.seed) || !readFlag(v[1], run.daily) ||
            !readFlag(v[2], run.continued) || !readFlag(v[3], run.boughtNothing) ||
            !readNumber(v[4], run.seconds) || !(run.seconds >= 0))
          fail("the run is seed=N daily=0|1 continued=0|1 bought-nothing=0|1 seconds=S");
        run.seconds = run_history::heldRunSeconds(run.seconds);
      } else if (key == "run-state") {
        log.run.state = std::string(value);
        std::replace(log.run.state.begin(), log.run.state.end(), kStateLineBreak, '\n');
      } else if (key == "clock") {
        std::vector<std::string_view> v;
        // As with the run's seconds, the negated range test also turns away a NaN, for which both
        // comparisons are false.
        if (!readFields(value, {"time-scale", "game-speed"}, v) ||
            !readNumber(v[0], log.timeScale) || !readNumber(v[1], log.gameSpeed) ||
            !(log.timeScale >= 0 && log.timeScale <= 1) || !isOfferedSpeed(log.gameSpeed))
          fail(
              "the clock is time-scale=S game-speed=S (a scale from 0 to 1; a speed of 1, 1.5 "
              "or 2)");
      } else if (key == "frames") {
        // The count is bounded here like the frames of the single actions below, so neither can
        // make a replay run past a day.
        if (!readNumber(value, log.frames) || log.frames < 0 || log.frames > ActionLog::kMostFrames)
          fail("the frames are a count up to " + kMostFramesText + " (a day)");
      } else if (key == "actions" && headerOnly) {
        // Stops before any action is parsed; by now each header line has been checked as in a full
        // read.
        return log;
      }
      continue;
    }
    const size_t space = line.find(' ');
    long frame = 0;
    if (space == std::string_view::npos || !readNumber(line.substr(0, space), frame) || frame < 0)
      fail("a line is a frame number, then an action");
    if (frame > ActionLog::kMostFrames)
      fail("frame " + std::to_string(frame) + " is past the longest log (" + kMostFramesText +
           " frames, a day)");
    // Equal frames are fine, since several actions can fall in one frame; they keep the order of
    // their lines.
    if (frame < lastFrame)
      fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
    lastFrame = frame;
    std::string_view rest = trimmed(line.substr(space + 1));
    // The space belongs to the test, so only the separate word "early" counts as the mark and not
    // an action whose name starts with those letters.
    const bool early = rest.substr(0, 6) == "early ";
    if (early) rest = trimmed(rest.substr(6));
    std::string why;
    auto action = parseAction(rest, &why);
    if (!action) fail(why);
    log.entries.push_back({frame, std::move(*action), early});
  }
  // The loop ran not even once, so there is no line to name in the message.
  if (lineNo == firstLine) throw LogError(name + ": empty file");
  if (nextKey < keys.size()) {
    ++lineNo;
    fail("the header ends before \"" + std::string(keys[nextKey]) + "\"");
  }
  return log;
}

/// Where each part of `text` begins: at its start and at every later line that opens a log.
std::vector<std::size_t> partStarts(std::string_view text, const std::string& name) {
  // Checked here too, so that text handed straight to readLog() or readLogHeader() has the same
  // limit as a file. loadLog() also counts on it when it stops reading early.
  if (text.size() > ActionLog::kMostBytes)
    throw LogError(name + ": " + std::to_string(text.size()) +
                   " bytes, longer than an action log can be (" +
                   std::to_string(ActionLog::kMostBytes) + ")");
  // There is always at least one part, even for an empty text, so callers may take the last one
  // without asking.
  std::vector<std::size_t> starts{0};
  // The leading line break makes the word count only at the start of a line. It belongs to the
  // part before, hence the + 1: a match at 500 starts a part at 501.
  const std::string opening = "\n" + std::string(kMagic) + " ";
  for (auto at = text.find(opening); at != std::string_view::npos; at = text.find(opening, at + 1))
    starts.push_back(at + 1);
  return starts;
}

std::string_view partText(std::string_view text, const std::vector<std::size_t>& starts,
                          std::size_t i) {
  // A part runs up to where the next begins, and the last one to the end of the text.
  const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
  return text.substr(starts[i], end - starts[i]);
}

int linesBefore(std::string_view text, std::size_t at) {
  return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

}  // namespace

ActionLog readLog(std::string_view text, const std::string& name) {
  const std::vector<std::size_t> starts = partStarts(text, name);
  std::vector<ActionLog> parts;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    parts.push_back(readText(partText(text, starts, i), name, false, linesBefore(text, starts[i])));
    // Only the parts after the first must begin at a resume; the first may begin at a session, a
    // run or a resume.
    if (i > 0 && parts.back().begins != LogStart::Resume)
      throw LogError(name + ":" + std::to_string(linesBefore(text, starts[i]) + 1) +
                     ": a later part of a run's log does not begin at a resume");
  }
  // The last part becomes the result and is taken out of the list before the rest is moved into
  // its `before`, which leaves those oldest first.
  ActionLog last = std::move(parts.back());
  parts.pop_back();
  last.before = std::move(parts);
  return last;
}

ActionLog readLogHeader(std::string_view text, const std::string& name) {
  // The whole text is still searched for openings, because the last part can only be found that
  // way, but the earlier parts are not parsed.
  const std::vector<std::size_t> starts = partStarts(text, name);
  const std::size_t last = starts.size() - 1;
  return readText(partText(text, starts, last), name, true, linesBefore(text, starts[last]));
}

ActionLog loadLog(const std::string& path) {
  // Not blocking on open: a pipe with no writer must not hang the game before the check below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw LogError(path + ": cannot be read");
  // Closes the descriptor on each way out from here on, the throws included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // Asks about the open descriptor, not the path, so the file checked is the file read even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) throw LogError(path + ": cannot be read");
  if (!S_ISREG(info.st_mode)) throw LogError(path + ": not a regular file, so not an action log");
  // Refuses an oversized file before any of it is read into memory.
  if (static_cast<std::uintmax_t>(info.st_size) > ActionLog::kMostBytes)
    throw LogError(path + ": " + std::to_string(info.st_size) +
                   " bytes, longer than an action log can be (" +
                   std::to_string(ActionLog::kMostBytes) + ")");
  // Read no further than the limit even should the file grow meanwhile.
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      // A signal cut the read short before any data arrived; that is no failure, so it is tried
      // again.
      if (errno == EINTR) continue;
      throw LogError(path + ": cannot be read");
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
    // Leaves the text at most one buffer, 65536 bytes, over the limit. Being over it, the text is
    // then refused by the size check in partStarts().
    if (text.size() > ActionLog::kMostBytes) break;
  }
  return readLog(text, path);
}

void saveLog(const ActionLog& log, const std::string& path) {
  // Beside the target and so in the same directory, which lets the rename replace the file in one
  // step with no copying between file systems.
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << writeLog(log);
    // Flushed before the test so that an error in the buffered writing, such as a full disk, shows
    // up in the stream's state. A throw here comes before the rename, so a log already at `path`
    // stays as it was.
    out.flush();
    if (!out) throw std::runtime_error(temporary + ": cannot be written");
  }
  std::error_code error;
  // The block above has ended, so the stream is closed before the file is renamed. The form with
  // an error code lets the message below start with the path.
  std::filesystem::rename(temporary, path, error);
  if (error) throw std::runtime_error(path + ": " + error.message());
}

}  // namespace play
