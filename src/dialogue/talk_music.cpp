#include "dialogue/talk_music.h"

#include "engine/engine.h"
#include "presentation/bgm_manager.h"
#include "presentation/scene_players.h"

namespace talk_music {

namespace {

// The music object kept from earlier scenes, else this scene's.
BGMManager* music(engine::Engine& engine) { return ScenePlayers::music(engine); }

}  // namespace

void stopBGM(engine::Engine& engine) {
  if (auto* m = music(engine)) m->stopBGM();
}

void startBGM(engine::Engine& engine) {
  if (auto* m = music(engine)) m->startBGM();
}

}  // namespace talk_music
