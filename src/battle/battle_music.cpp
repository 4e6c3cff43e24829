#include "battle/battle_music.h"

#include "engine/engine.h"
#include "presentation/bgm_manager.h"
#include "presentation/scene_players.h"

namespace battle_music {

namespace {
// The music object that plays: the one kept from earlier scenes, else this scene's.
BgmManager* music(engine::Engine& engine) { return ScenePlayers::music(engine); }
}  // namespace

void stop(engine::Engine& engine) {
  if (auto* m = music(engine)) m->stopBgm();
}
void fanfare1(engine::Engine& engine) {
  if (auto* m = music(engine)) m->setFanfare1Bgm();
}
void fanfare2(engine::Engine& engine) {
  if (auto* m = music(engine)) m->setFanfare2Bgm();
}
void gameOver(engine::Engine& engine) {
  if (auto* m = music(engine)) m->setGameOverBgm();
}

}  // namespace battle_music
