// A second start of the game with a data folder that a running game holds: it asks that game
// to show its window, and says so in a message box (a start from the desktop's menu has no
// terminal to read).
#pragma once

#include <string>

#include "app/options.h"

namespace app {

/// Unless headless, shows a message box in the game's language; then leaves the show request
/// for the game holding `dataFolder`. `detail` is the lock's own message, for the log.
void tellAlreadyRunning(const Options& options, const std::string& dataFolder,
                        const std::string& detail);

}  // namespace app
