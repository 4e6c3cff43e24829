// Small helpers for the scene references of the screens: buttons, labels, tiles.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "presentation/localized_text.h"
#include "screens/selectable_panel.h"

namespace ui_refs {

inline engine::ui::Button* button(const engine::ObjectRef& ref) {
  return ref ? ref->getBehaviour<engine::ui::Button>() : nullptr;
}
inline engine::ui::Text* text(const engine::ObjectRef& ref) {
  return ref ? ref->getBehaviour<engine::ui::Text>() : nullptr;
}
inline SelectablePanel* tile(const engine::ObjectRef& ref) {
  return ref ? ref->getBehaviour<SelectablePanel>() : nullptr;
}

inline void setInteractable(const engine::ObjectRef& ref, bool interactable) {
  if (auto* b = button(ref)) b->interactable = interactable;
}
inline bool interactable(const engine::ObjectRef& ref) {
  auto* b = button(ref);
  return b && b->interactable && ref->activeInHierarchy();
}
inline void setText(const engine::ObjectRef& ref, const std::string& value) {
  if (auto* t = text(ref)) t->setText(value);
}
/// Shows `words` and keeps the pair, so a language change relabels the label.
inline void setWords(const engine::ObjectRef& ref, const LocalText& words) {
  if (auto* t = text(ref)) keepWords(*t, words);
}
inline std::string textOf(const engine::ObjectRef& ref) {
  auto* t = text(ref);
  return t ? t->getText() : std::string();
}
inline void setTextColor(const engine::ObjectRef& ref, engine::Color color) {
  if (auto* t = text(ref)) t->setColor(color);
}
inline void setActive(const engine::ObjectRef& ref, bool active) {
  if (ref) ref->setActive(active);
}
inline bool shown(const engine::ObjectRef& ref) { return ref && ref->activeSelf(); }

/// The red of a new best and of doubled rubies.
inline constexpr engine::Color kRed{0.9f, 0.12f, 0.1f, 1};

}  // namespace ui_refs
