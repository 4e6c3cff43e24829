/*
 * Routes interface sounds to the scene's effect or music player, and stays silent when neither can
 * be found.
 */
#include "screens/screen_sound.h"

#include "engine/engine.h"
#include "presentation/bgm_manager.h"
#include "presentation/scene_players.h"
#include "presentation/se_manager.h"

namespace screen_sound {

namespace {
SeManager* effects(engine::Engine& engine) { return ScenePlayers::of(engine).effects.get(); }
}  // namespace

void playSelect(engine::Engine& engine) {
  if (auto* se = effects(engine)) se->playSelectablePanelSe();
}

void playEffect(engine::Engine& engine, const std::string& clip) {
  if (auto* se = effects(engine)) se->playOneShot(clip);
}

// Returns once the music player has taken the clip, so a purchase sounds once and the effect
// player serves purely as the fallback.
void playOnMusic(engine::Engine& engine, const std::string& clip) {
  if (auto* music = ScenePlayers::music(engine)) {
    music->playOneShot(clip);
    return;
  }
  // A scene without music still sounds its purchases.
  playEffect(engine, clip);
}

}  // namespace screen_sound
