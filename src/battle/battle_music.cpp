#include "battle/battle_music.h"

#include "core/tag_manager.h"
#include "engine/engine.h"
#include "presentation/bgm_manager.h"

namespace battle_music {

namespace {
// The music object that plays: the one kept from earlier scenes comes first by creation,
// else this scene's.
BGMManager* music(engine::Engine& engine) {
  if (auto* o = engine.find(TagManager::kBgmManagerTag)) return o->getBehaviour<BGMManager>();
  return nullptr;
}
}  // namespace

void stop(engine::Engine& engine) {
  if (auto* m = music(engine)) m->stopBGM();
}
void fanfare1(engine::Engine& engine) {
  if (auto* m = music(engine)) m->setFanfare1BGM();
}
void fanfare2(engine::Engine& engine) {
  if (auto* m = music(engine)) m->setFanfare2BGM();
}
void gameOver(engine::Engine& engine) {
  if (auto* m = music(engine)) m->setGameOverBGM();
}

}  // namespace battle_music
