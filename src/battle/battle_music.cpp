#include "battle/battle_music.h"

#include "core/tag_manager.h"
#include "engine/engine.h"
#include "presentation/bgm_manager.h"

namespace battle_music {

namespace {
BGMManager* music(engine::Engine& engine) {
  if (auto* o = engine.find(TagManager::BGM_MANAGER_TAG)) return o->getBehaviour<BGMManager>();
  return nullptr;
}
}  // namespace

// The music object's player cues (stop, fanfares, game over) are being added to BGMManager;
// until then the battle's cues reach only the object itself.
void stop(engine::Engine& engine) { (void)music(engine); }
void fanfare1(engine::Engine& engine) { (void)music(engine); }
void fanfare2(engine::Engine& engine) { (void)music(engine); }
void gameOver(engine::Engine& engine) { (void)music(engine); }

}  // namespace battle_music
