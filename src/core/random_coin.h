// A fair coin from the game's generator.
#pragma once

namespace engine {
class Random;
}

struct RandomCoin {
  /// Draws a uniform integer in [0, 2); true when it is 1.
  static bool getTrueOrFalse(engine::Random& random);
};
