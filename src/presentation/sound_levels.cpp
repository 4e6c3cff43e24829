/*
 * Sets both mixer groups together, each from its own volume or both to silence. Muting never
 * alters the settings, so applying them again unmuted brings the chosen volumes back.
 */
#include "presentation/sound_levels.h"

#include "core/save_data.h"
#include "presentation/audio/game_audio.h"

namespace sound {

void applyLevels(engine::audio::Mixer& mixer, const Settings& settings, bool muted) {
  const float silent = engine::audio::Mixer::kSilentDb;
  mixer.setFloat(sound::kAudioMixerBgmTag,
                 muted ? silent : Settings::volumeDb(settings.musicVolume));
  mixer.setFloat(sound::kAudioMixerSeTag,
                 muted ? silent : Settings::volumeDb(settings.effectsVolume));
}

void applyStoredLevels(engine::audio::Mixer& mixer, engine::KeyValueStore& store) {
  applyLevels(mixer, Settings::load(store), SaveData(store).getSoundMute());
}

}  // namespace sound
