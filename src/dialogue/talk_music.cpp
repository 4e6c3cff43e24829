#include "dialogue/talk_music.h"

#include "core/tag_manager.h"
#include "engine/engine.h"
#include "presentation/bgm_manager.h"

namespace talk_music {

namespace {

// The music object kept from earlier scenes comes first by creation, else this scene's.
BGMManager* music(engine::Engine& engine) {
  auto* object = engine.find(TagManager::kBgmManagerTag);
  return object ? object->getBehaviour<BGMManager>() : nullptr;
}

}  // namespace

void stopBGM(engine::Engine& engine) {
  if (auto* m = music(engine)) m->stopBGM();
}

void startBGM(engine::Engine& engine) {
  if (auto* m = music(engine)) m->startBGM();
}

}  // namespace talk_music
