#include "dialogue/talk_music.h"

#include "core/tag_manager.h"
#include "engine/engine.h"
#include "presentation/bgm_manager.h"

namespace talk_music {

namespace {

BGMManager* music(engine::Engine& engine) {
  auto* object = engine.find(TagManager::BGM_MANAGER_TAG);
  return object ? object->getBehaviour<BGMManager>() : nullptr;
}

// The music object grows its player controls with the audio work; until it has them there
// is no music to stop or start.
template <class M>
void stop(M& m) {
  if constexpr (requires { m.stopBGM(); }) m.stopBGM();
}
template <class M>
void play(M& m) {
  if constexpr (requires { m.startBGM(); }) m.startBGM();
}

}  // namespace

void stopBGM(engine::Engine& engine) {
  if (auto* m = music(engine)) stop(*m);
}

void startBGM(engine::Engine& engine) {
  if (auto* m = music(engine)) play(*m);
}

}  // namespace talk_music
