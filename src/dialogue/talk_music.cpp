#include "dialogue/talk_music.h"

#include "engine/engine.h"
#include "presentation/bgm_manager.h"
#include "presentation/scene_players.h"

namespace talk_music {

namespace {

// The music object kept from earlier scenes, else this scene's.
BgmManager* music(engine::Engine& engine) { return ScenePlayers::music(engine); }

}  // namespace

void stopBgm(engine::Engine& engine) {
  if (auto* m = music(engine)) m->stopBgm();
}

void startBgm(engine::Engine& engine) {
  if (auto* m = music(engine)) m->startBgm();
}

}  // namespace talk_music
