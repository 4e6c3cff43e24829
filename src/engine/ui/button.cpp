/*
 * Pointer events set a pressed flag, and the tint is worked out again every late update, so a
 * direct write to interactable shows without a setter.
 */
#include "engine/ui/button.h"

namespace engine::ui {

void Button::start() {
  if (!targetGraphic) targetGraphic = gameObject().getBehaviour<UiGraphic>();
  applyTint();
}

void Button::lateUpdate() { applyTint(); }

void Button::onDisable() {
  pressed_ = false;
  applyTint();
}

void Button::applyTint() {
  UiGraphic* g = targetGraphic.get();
  if (!g) g = gameObject().getBehaviour<UiGraphic>();
  if (!g) return;
  // Not interactable outranks pressed, so a button switched off mid-press shows disabledTint.
  g->stateTint = !interactable ? disabledTint : pressed_ ? pressedTint : normalTint;
}

void Button::onPointerDown(PointerEventData&) {
  pressed_ = interactable;
  applyTint();
}

void Button::onPointerUp(PointerEventData&) {
  pressed_ = false;
  applyTint();
}

void Button::onPointerClick(PointerEventData&) {
  if (!interactable || !enabled() || !gameObject().activeInHierarchy()) return;
  onClick.invoke();
}

}  // namespace engine::ui
