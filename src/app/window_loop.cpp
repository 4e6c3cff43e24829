#include "app/window_loop.h"

#include <iostream>

#include "app/game.h"

namespace app {

int runWindowLoop(Game& game, const Options& options) {
  (void)game;
  (void)options;
  std::cerr << "velmora: this build has no window yet; run with --headless\n";
  return 1;
}

}  // namespace app
