/*
 * Gives an engine its AudioSystem, with a mixer whose music and effects levels can be reached by
 * name. Both functions return a system already installed; failing that, installAudio may open a
 * device, while audioOf installs a silent one.
 */
#include "presentation/audio/game_audio.h"

#include "engine/log.h"

namespace sound {

engine::audio::Mixer gameMixer() {
  engine::audio::Mixer mixer(kUnmutedDb);
  mixer.expose(sound::kAudioMixerBgmTag, engine::audio::Group::Music);
  mixer.expose(sound::kAudioMixerSeTag, engine::audio::Group::Effects);
  return mixer;
}

engine::audio::AudioSystem& installAudio(engine::Engine& engine, bool openDevice) {
  // This comes before openDevice is looked at: if audioOf ran first, its silent system stays.
  if (auto* sys = engine.getSystem<engine::audio::AudioSystem>()) return *sys;
  if (!openDevice) {
    engine::logInfo("audio: no sound device in this run; playing silently");
    return engine.addSystem(std::make_unique<engine::audio::AudioSystem>(
        engine::audio::makeSilentBackend(), gameMixer()));
  }
  return engine.addSystem(engine::audio::AudioSystem::open(gameMixer()));
}

engine::audio::AudioSystem& audioOf(engine::Engine& engine) {
  if (auto* sys = engine.getSystem<engine::audio::AudioSystem>()) return *sys;
  return engine.addSystem(std::make_unique<engine::audio::AudioSystem>(
      engine::audio::makeSilentBackend(), gameMixer()));
}

}  // namespace sound
