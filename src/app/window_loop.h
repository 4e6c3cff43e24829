// The windowed run loop (desktop): events in, frames out.
#pragma once

#include "app/options.h"

namespace app {

class Game;

/// Opens the window and runs frames until it closes; returns the exit code.
int runWindowLoop(Game& game, const Options& options);

}  // namespace app
