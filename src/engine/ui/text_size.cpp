/*
 * Applies one scale factor to the texts of an engine, recording in each text the factor its font
 * size already contains so that repeated passes don't compound.
 */
#include "engine/ui/text_size.h"

#include <memory>

#include "engine/ui/text.h"

namespace engine::ui {

void TextSize::apply(Text& text, float scale) {
  if (text.appliedTextScale == scale) return;
  // Saved only when leaving scale 1; later the flag may be one forced on here.
  if (text.appliedTextScale == 1) text.shrinkAtNormalSize = text.shrinkToFit;
  // Divides out the old factor first: 48 becomes 60 at 1.25 and returns to 48 at 1.
  text.fontSize = text.fontSize / text.appliedTextScale * scale;
  text.appliedTextScale = scale;
  text.shrinkToFit = scale > 1 || text.shrinkAtNormalSize;
}

void TextSize::afterUpdate(Engine& engine) {
  // Stays set, so going back to 1 still restores the texts.
  if (scale != 1) everScaled_ = true;
  if (!everScaled_) return;
  for (auto* o : engine.objects()) {
    if (o->destroyPending()) continue;
    for (auto* t : o->getBehaviours<Text>()) apply(*t, scale);
  }
}

TextSize& TextSize::of(Engine& engine) {
  if (auto* s = engine.getSystem<TextSize>()) return *s;
  return engine.addSystem(std::make_unique<TextSize>());
}

}  // namespace engine::ui
