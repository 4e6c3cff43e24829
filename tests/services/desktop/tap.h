// Taps on interface elements through the engine's input, like a player would.
#pragma once

#include <memory>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/rect_transform.h"

namespace fakes {

inline engine::Input& inputOf(engine::Engine& eng) {
  if (auto* input = eng.getSystem<engine::Input>()) return *input;
  return eng.addSystem(std::make_unique<engine::Input>());
}

/// Taps the centre of `element` and steps the frame that dispatches the tap.
inline void tapOn(engine::Engine& eng, const engine::Behaviour& element) {
  auto* rect = element.gameObject().getBehaviour<engine::ui::RectTransform>();
  ASSERT_NE(rect, nullptr);
  inputOf(eng).tap(rect->screenRect().center());
  eng.stepFrames(1);
}

}  // namespace fakes
