// A button: runs its onClick listeners when tapped while interactable, and shows its state
// (normal, pressed, not interactable) by tinting its target picture.
#pragma once

#include "engine/ui/event.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class Button : public Behaviour,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
 public:
  bool interactable = true;
  Event<> onClick;
  /// The picture that shows the state; the Image on the same object when unset.
  Ref<UiGraphic> targetGraphic;
  Color normalTint = Color::white();
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.55f, 0.55f, 0.55f, 0.6f};

  void start() override;
  void lateUpdate() override;
  void onDisable() override;
  void onPointerDown(PointerEventData& event) override;
  void onPointerUp(PointerEventData& event) override;
  void onPointerClick(PointerEventData& event) override;
  bool isPressed() const { return pressed_; }

 private:
  void applyTint();
  bool pressed_ = false;
};

}  // namespace engine::ui
