/*
 * Owns the mixer and the output and steps the registered players once per frame. Players register
 * themselves on first use and are held as plain pointers, so each must detach before it dies.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/log.h"

namespace engine::audio {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, Mixer mixer)
    : backend_(backend ? std::move(backend) : makeSilentBackend()), mixer_(std::move(mixer)) {}

AudioSystem::~AudioSystem() {
  // Players that outlive the system must drop their pointer to it.
  for (auto* s : sources_) s->detachSystem();
}

std::unique_ptr<AudioSystem> AudioSystem::open(Mixer mixer) {
  return std::make_unique<AudioSystem>(openDeviceBackend(), std::move(mixer));
}

AudioSystem& AudioSystem::of(Engine& engine) {
  if (auto* sys = engine.getSystem<AudioSystem>()) return *sys;
  return engine.addSystem(std::make_unique<AudioSystem>(makeSilentBackend()));
}

void AudioSystem::afterUpdate(Engine& engine) {
  // Unscaled time keeps positions in step with the sound when game time slows or stops.
  const double dt = engine.time().unscaledDeltaTime;
  for (auto* s : sources_) {
    s->advance(dt);
    s->applyGains();
  }
  backend_->update();
}

void AudioSystem::attach(SoundPlayer* source) { sources_.push_back(source); }

void AudioSystem::detach(SoundPlayer* source) { std::erase(sources_, source); }

}  // namespace engine::audio
