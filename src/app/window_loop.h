// The windowed run loop (desktop): events in, frames out.
#pragma once

#include "app/options.h"

namespace engine {
class Engine;
}

namespace engine::platform {
class Frontend;
}

namespace app {

/// Opens the window, draws `engine`'s frames through `frontend` until it closes; returns the
/// exit code.
int runWindowLoop(engine::Engine& engine, engine::platform::Frontend& frontend,
                  const Options& options);

}  // namespace app
