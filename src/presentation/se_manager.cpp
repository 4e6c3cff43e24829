/*
 * Plays one-shot effects through a single AudioSource, found or created on first need. Calls by
 * name look the clip up and join the overload that records and plays it.
 */
#include "presentation/se_manager.h"

#include "engine/engine.h"
#include "presentation/audio/clip_library.h"
#include "presentation/audio/game_audio.h"

void SeManager::takeClips() {
  if (clipsTaken_) return;
  // Set before the lookups, so they run once even if a clip comes back empty.
  clipsTaken_ = true;
  const auto& lib = sound::ClipLibrary::of(engine());
  if (!stairsSe) stairsSe = lib.get("stairs");
  if (!selectablePanelSe) selectablePanelSe = lib.get("selectablePanel");
}

engine::audio::AudioSource& SeManager::player() {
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

void SeManager::playStairsSe() {
  // Needed before the call: playOneShot returns on an empty clip before player() could fill it.
  takeClips();
  playOneShot(stairsSe);
}

void SeManager::playSelectablePanelSe() {
  takeClips();
  playOneShot(selectablePanelSe);
}

void SeManager::playOneShot(const std::string& clip) {
  playOneShot(sound::ClipLibrary::of(engine()).get(clip));
}

void SeManager::playOneShot(const Clip& clip) {
  if (!clip) return;
  played_.push_back(clip.name());
  player().playOneShot(clip);
}
