#include "engine/ui/back_key.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/button.h"

namespace engine::ui {

void BackKey::onEnable() {
  auto* input = engine().getSystem<Input>();
  if (!input || listener_) return;
  // Registered when shown, so the newest screen's button is the one pressed.
  Ref<Button> button = gameObject().getBehaviour<Button>();
  listener_ = input->addBackListener(gameObject(), [button] {
    if (Button* b = button.get(); b && b->interactable && b->enabled()) b->onClick.invoke();
  });
}

void BackKey::onDisable() {
  if (!listener_) return;
  if (auto* input = engine().getSystem<Input>()) input->removeBackListener(listener_);
  listener_ = 0;
}

}  // namespace engine::ui
