/*
 * Plays one-shot effects through one audio source, finding clips and source at first use so that
 * calls work even before start(). Each play ends in the Clip overload, which records the name and
 * plays.
 */
#include "presentation/se_manager.h"

#include "engine/engine.h"
#include "presentation/audio/clip_library.h"
#include "presentation/audio/game_audio.h"

void SEManager::takeClips() {
  // The flag goes up before the lookup, so the library is asked once even if a name yields no
  // clip.
  if (clipsTaken_) return;
  clipsTaken_ = true;
  const auto& lib = sound::ClipLibrary::of(engine());
  if (!stairsSE) stairsSE = lib.get("stairs");
  if (!selectablePanelSE) selectablePanelSE = lib.get("selectablePanel");
}

engine::audio::AudioSource& SEManager::player() {
  takeClips();
  if (!audioSource) {
    sound::audioOf(engine());
    audioSource = gameObject().getBehaviour<engine::audio::AudioSource>();
    if (!audioSource)
      audioSource =
          &gameObject().addBehaviour<engine::audio::AudioSource>(engine::audio::Group::Effects);
  }
  return *audioSource;
}

void SEManager::playStairsSE() {
  takeClips();
  playOneShot(stairsSE);
}

void SEManager::playSelectablePanelSE() {
  takeClips();
  playOneShot(selectablePanelSE);
}

void SEManager::playOneShot(const std::string& clip) {
  playOneShot(sound::ClipLibrary::of(engine()).get(clip));
}

void SEManager::playOneShot(const Clip& clip) {
  // An empty clip leaves before the push, so played_ holds only clips handed on to the player.
  if (!clip) return;
  played_.push_back(clip.name());
  player().playOneShot(clip);
}
