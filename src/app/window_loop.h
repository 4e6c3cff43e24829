// The windowed run loop (desktop): events in, frames out.
#pragma once

#include <functional>

#include "app/options.h"
#include "app/watch_controls.h"
#include "engine/platform/window_placement.h"
#include "engine/render/bitmap.h"

namespace engine {
class Engine;
}

namespace engine::platform {
class Frontend;
}

namespace app {

/// What the loop keeps between starts and shows of the game besides its frames.
struct WindowHooks {
  /// Where the window was last time (a width of 0: nowhere yet).
  engine::platform::WindowPlace remembered;
  /// The window's icon (none when empty).
  engine::Bitmap icon;
  /// Keeps the window's place; called once a move or resize has settled, and before quitting.
  std::function<void(const engine::platform::WindowPlace&)> remember;
  /// Makes every pending write durable; called on minimise and before quitting.
  std::function<void()> commitPending;
  /// The player closed the window (its close button, the window manager's close key, a
  /// termination signal): called once, before the place is kept and the writes committed.
  std::function<void()> closed;
  /// True when a second start asked for the window to be shown (asked twice a second).
  std::function<bool()> showRequested;
  /// A watch (the history's replay) only: how far its run has come. With it the window shows
  /// the watch's controls (speed and skip) and takes all input for them.
  std::function<WatchProgress()> watchProgress;
  /// Silences the sound while a watch skips ahead (true) and gives it back (false): a skip
  /// plays minutes of the run in moments.
  std::function<void(bool)> watchQuiet;
  /// The watch's controls speak Japanese.
  bool japanese = false;
};

/// Opens the window, draws `engine`'s frames through `frontend` until it closes; returns the
/// exit code.
int runWindowLoop(engine::Engine& engine, engine::platform::Frontend& frontend,
                  const Options& options, const WindowHooks& hooks = {});

}  // namespace app
