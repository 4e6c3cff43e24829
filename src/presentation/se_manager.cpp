#include "presentation/se_manager.h"

#include "engine/engine.h"
#include "presentation/audio/clip_library.h"
#include "presentation/audio/game_audio.h"

SEManager::SEManager() {
  const auto& lib = sound::ClipLibrary::shared();
  kaidanSE = lib.get("kaidan");
  selectablePanelSE = lib.get("selectablePanel");
}

engine::audio::AudioSource& SEManager::player() {
  if (!audioSource) {
    sound::audioOf(engine());
    audioSource = gameObject().getBehaviour<engine::audio::AudioSource>();
    if (!audioSource)
      audioSource =
          &gameObject().addBehaviour<engine::audio::AudioSource>(engine::audio::Group::Effects);
  }
  return *audioSource;
}

void SEManager::playKaidanSE() { playOneShot(kaidanSE); }

void SEManager::playSelectablePanelSE() { playOneShot(selectablePanelSE); }

void SEManager::playOneShot(const std::string& clip) {
  playOneShot(sound::ClipLibrary::shared().get(clip));
}

void SEManager::playOneShot(const Clip& clip) {
  if (!clip) return;
  played_.push_back(clip.name());
  player().playOneShot(clip);
}
