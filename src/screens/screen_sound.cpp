#include "screens/screen_sound.h"

#include "core/tag_manager.h"
#include "engine/engine.h"
#include "presentation/se_manager.h"

namespace screen_sound {

namespace {
SEManager* effects(engine::Engine& engine) {
  auto* o = engine.find(TagManager::SE_MANAGER_TAG);
  return o ? o->getBehaviour<SEManager>() : nullptr;
}
}  // namespace

void playSelect(engine::Engine& engine) {
  if (auto* se = effects(engine)) se->playSelectablePanelSE();
}

void playEffect(engine::Engine& engine, const std::string& clip) {
  if (auto* se = effects(engine)) se->playOneShot(clip);
}

void playOnMusic(engine::Engine& engine, const std::string& clip) {
  // The music object has no one-shot player of its own yet; the shared effect player keeps
  // the purchase audible and recorded.
  playEffect(engine, clip);
}

}  // namespace screen_sound
