// The leaderboard button: opens the client's leaderboard screen ten frames after a click.
#pragma once

#include <cstdint>

#include "engine/object.h"

class ButtonRank : public engine::Behaviour {
 public:
  /// Frames left until the leaderboard screen opens (0: none pending).
  std::int32_t showDelayFrames = 0;

  /// Starts (or restarts) the ten-frame count.
  void onClick();
  void update() override;
};
