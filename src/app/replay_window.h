// "Watch" from the history: the run's action log played back by a second copy of the program
// in a window of its own (a replay plays in a folder of its own, so the profile is untouched).
#pragma once

#include <string>

namespace app {

/// Makes a folder of its own for the replay inside `watchFolder` (in the game's cache), writes
/// `actionLog` there and starts `program --watch <folder>/run.log` without waiting for it (with
/// `--data-dir dataDir` when the game was given one: the replay checks its folder lies in that
/// folder's cache); the replay removes the folder when it ends. False (with the reason logged,
/// nothing left behind) when a step fails or `watchFolder` is a link.
bool openReplayWindow(const std::string& program, const std::string& actionLog,
                      const std::string& watchFolder, const std::string& dataDir = "");

}  // namespace app
