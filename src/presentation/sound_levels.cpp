/*
 * Turns the volume settings and the sound switch into decibel levels on two mixer groups.
 */
#include "presentation/sound_levels.h"

#include "core/save_data.h"
#include "core/tag_manager.h"

namespace sound {

void applyLevels(engine::audio::Mixer& mixer, const Settings& settings, bool muted) {
  const float silent = engine::audio::Mixer::kSilentDb;
  // Both groups are written on each call, muted or not, so no level from an earlier call lingers.
  mixer.setFloat(TagManager::kAudioMixerBgmTag,
                 muted ? silent : Settings::volumeDb(settings.musicVolume));
  mixer.setFloat(TagManager::kAudioMixerSeTag,
                 muted ? silent : Settings::volumeDb(settings.effectsVolume));
}

void applyStoredLevels(engine::audio::Mixer& mixer, engine::KeyValueStore& store) {
  applyLevels(mixer, Settings::load(store), SaveData(store).getSoundMute());
}

}  // namespace sound
