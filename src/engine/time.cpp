/*
 * Limits a frame's real seconds, then derives both deltas and clocks; a 2 s stall counts as 1/3 s.
 */
#include "engine/time.h"

#include <algorithm>

namespace engine {

void Time::advance(double realSeconds) {
  double real = std::clamp(realSeconds, 0.0, kMaxFrameSeconds);
  unscaledDeltaTime = static_cast<float>(real);
  deltaTime = static_cast<float>(real * std::max(0.f, timeScale));
  unscaledTime += real;
  time += deltaTime;
  ++frameCount;
}

}  // namespace engine
