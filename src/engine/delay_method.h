// One call of an action after a wait in game time, owned by a scene object.
#pragma once

#include <functional>

#include "engine/delay.h"
#include "engine/object.h"

struct DelayMethod {
  /// Calls `action` once after `waitTime` seconds of game time. The routine belongs to
  /// `owner`: when the owner is destroyed first, the action never runs. While the game-time
  /// scale is 0 the wait does not advance.
  static engine::DelayHandle delay(engine::GameObject& owner, float waitTime,
                                   std::function<void()> action);
  static engine::DelayHandle delay(engine::Behaviour& owner, float waitTime,
                                   std::function<void()> action) {
    return delay(owner.gameObject(), waitTime, std::move(action));
  }
};
