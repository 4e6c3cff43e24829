// A fair coin from the process-wide generator.
#pragma once

struct RandomCoin {
  /// Draws a uniform integer in [0, 2); true when it is 1.
  static bool getTrueOrFalse();
};
