// "Watch" from the history: the run's action log played back by a second copy of the program
// in a window of its own (a replay plays in a folder of its own, so the profile is untouched).
#pragma once

#include <string>

namespace app {

/// Writes `actionLog` to a temporary file and starts `program --replay <file>` without
/// waiting for it; false (with the reason logged) when either step fails.
bool openReplayWindow(const std::string& program, const std::string& actionLog);

}  // namespace app
