/*
 * Applies a picture, tint and label to a tile by looking up the Image and Text behind its two
 * references on each call. If the artwork or its Image is missing, picture calls do nothing and
 * sprite() reports an empty name. Emphasis lives entirely in the object's local scale, so the
 * caller has to remember which tile was enlarged last.
 */
#include "screens/selectable_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/screen_sound.h"

namespace {
engine::ui::Image* imageOf(const engine::ObjectRef& ref) {
  return ref ? ref->getBehaviour<engine::ui::Image>() : nullptr;
}
engine::ui::Text* textOf(const engine::ObjectRef& ref) {
  return ref ? ref->getBehaviour<engine::ui::Text>() : nullptr;
}
// sprite() returns a reference, so its empty answer must outlive the call.
const std::string kNone;
}  // namespace

void SelectablePanel::setSprite(const std::string& picture) {
  if (auto* image = imageOf(artwork)) image->setPicture(picture);
}

const std::string& SelectablePanel::sprite() const {
  auto* image = imageOf(artwork);
  return image ? image->getPicture() : kNone;
}

void SelectablePanel::setTint(engine::Color tint) {
  if (auto* image = imageOf(artwork)) image->setColor(tint);
}

void SelectablePanel::setTextGold(int gold) { setText(std::to_string(gold) + "G"); }

void SelectablePanel::setTextInt(int val) { setText(std::to_string(val)); }

void SelectablePanel::setText(const std::string& str) {
  if (!caption) return;
  caption->setActive(true);
  if (auto* t = textOf(caption)) t->setText(str);
}

void SelectablePanel::disableText() {
  if (caption) caption->setActive(false);
}

std::string SelectablePanel::text() const {
  auto* t = textOf(caption);
  return t && caption->activeSelf() ? t->getText() : std::string();
}

void SelectablePanel::emphasizeCard(engine::GameObject& target, engine::GameObject* beforeObject) {
  screen_sound::playSelect(target.engine());
  // Resetting comes first: when the same tile is tapped twice both arguments are one object, and
  // it must end enlarged.
  if (beforeObject) resetEmphasis(*beforeObject);
  target.setLocalScale({kEmphasisScale, kEmphasisScale, 1});
}

void SelectablePanel::resetEmphasis(engine::GameObject& target) { target.setLocalScale({1, 1, 1}); }
