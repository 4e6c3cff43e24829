/*
 * Hands the action to the engine's scheduler as a scaled wait tied to the owner.
 */
#include "engine/delay_method.h"

#include "engine/engine.h"

engine::DelayHandle DelayMethod::delay(engine::GameObject& owner, float waitTime,
                                       std::function<void()> action) {
  return owner.engine().scheduler().delay(engine::ObjectRef(owner), waitTime, std::move(action));
}
