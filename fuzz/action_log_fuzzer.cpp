// The action-log reader, as a replay and the server read a log: any text is refused with a
// LogError or reads to a log inside the limits a replay relies on (a bounded length, a speed
// the game offers, a real date, a held play time), which writes out and reads back the same.
#include <algorithm>

#include "core/run_history.h"
#include "engine/calendar.h"
#include "fuzz_support.h"
#include "play/action_log.h"

namespace {

void checkLimits(const play::ActionLog& log, const std::string& text) {
  const long most = play::ActionLog::kMostFrames;
  if (log.frames < 0 || log.frames > most) fuzz::finding("frames out of bounds: " + text);
  for (const auto& entry : log.entries) {
    if (entry.frame < 0 || entry.frame > most) fuzz::finding("an action's frame: " + text);
  }
  if (log.gameSpeed != 1.f && log.gameSpeed != 1.5f && log.gameSpeed != 2.f)
    fuzz::finding("a game speed the game does not offer: " + text);
  if (!(log.timeScale >= 0 && log.timeScale <= 1)) fuzz::finding("a time scale: " + text);
  if (log.date != 0 && !engine::isCalendarDate(log.date)) fuzz::finding("a date: " + text);
  if (!(log.run.seconds >= 0 && log.run.seconds <= run_history::kMostRunSeconds))
    fuzz::finding("a play time: " + text);
}

}  // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the entry point libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::textOf(data, size);
  play::ActionLog first;
  try {
    first = play::readLog(text, "fuzz.log");
  } catch (const play::LogError&) {
    return 0;
  }
  checkLimits(first, text);
  const std::string written = play::writeLog(first);
  play::ActionLog second;
  try {
    second = play::readLog(written, "written.log");
  } catch (const play::LogError& e) {
    fuzz::finding(std::string("the written log does not read again (") + e.what() +
                  "): " + written);
  }
  if (play::writeLog(second) != written)
    fuzz::finding("the log changed in a round trip: " + written);
  if (second.entries != first.entries) fuzz::finding("the actions changed: " + written);
  return 0;
}
