/*
 * Plays one main clip and a list of one-shots, tracking each voice's position itself so that
 * timing works without a device. The first use attaches the player to the engine's audio system,
 * which then calls advance() and applyGains() every frame. Voices start and stop through the
 * system's backend by id, and a voice leaves the player when its position reaches the clip's
 * length.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"

namespace engine::audio {

AudioSource::~AudioSource() {
  if (system_) {
    for (auto& v : oneShots_) stopVoice(v);
    if (main_) stopVoice(*main_);
    system_->detach(this);
  }
}

AudioSystem* AudioSource::system() {
  // attached_ stays true after detachSystem(), so a player that outlives its system gets null here
  // and does not look for another.
  if (!attached_) {
    attached_ = true;
    system_ = &AudioSystem::of(engine());
    system_->attach(this);
  }
  return system_;
}

void AudioSource::setVolume(float volume) {
  // NaN is caught first because clamp would let it through.
  volume_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
  applyGains();
}

float AudioSource::gainFor(const Voice& voice) {
  AudioSystem* sys = system();
  const float group = sys ? sys->mixer().gain(group_) : 0.f;
  return group * volume_ * voice.scale;
}

std::optional<AudioSource::Voice> AudioSource::startVoice(const Clip& clip, bool loop,
                                                          float scale) {
  // Refusing empty clips also keeps the length above zero, which advanceVoice() divides by when it
  // wraps a loop.
  if (!clip || clip.frames() == 0) return std::nullopt;
  AudioSystem* sys = system();
  Voice v;
  v.length = clip.seconds();
  // Samples are made only for an output that plays them.
  if (sys && sys->hasDevice()) v.pcm = clip.pcm();
  v.loop = loop;
  v.scale = std::clamp(scale, 0.f, 1.f);
  v.sentGain = gainFor(v);
  if (sys) v.id = sys->backend().start(v.pcm, group_, loop, v.sentGain);
  return v;
}

void AudioSource::stopVoice(Voice& voice) {
  if (system_ && voice.id) system_->backend().stop(voice.id);
  voice.id = {};
}

void AudioSource::play() {
  if (main_) stopVoice(*main_);
  // With an empty clip this leaves main_ unset, so play() then acts as a stop of the current clip.
  main_ = startVoice(clip_, loop_, 1.f);
}

void AudioSource::stop() {
  if (main_) stopVoice(*main_);
  main_.reset();
  for (auto& v : oneShots_) stopVoice(v);
  oneShots_.clear();
}

void AudioSource::playOneShot(const Clip& clip, float volumeScale) {
  auto voice = startVoice(clip, false, volumeScale);
  // Checked before the limit, so a clip that cannot play does not push out an older one.
  if (!voice) return;
  if (static_cast<int>(oneShots_.size()) >= kMaxOneShots) {
    stopVoice(oneShots_.front());
    oneShots_.erase(oneShots_.begin());
  }
  oneShots_.push_back(std::move(*voice));
}

bool AudioSource::advanceVoice(Voice& voice, double seconds) {
  voice.position += seconds;
  if (voice.loop) {
    // Keeps the overshoot: in a 2 s loop, 1.9 + 0.3 continues at 0.2.
    voice.position = std::fmod(voice.position, voice.length);
    return true;
  }
  return voice.position < voice.length;
}

void AudioSource::advance(double seconds) {
  // A voice that reached its end has finished on the output too; its id just goes.
  if (main_ && !advanceVoice(*main_, seconds)) main_.reset();
  std::erase_if(oneShots_, [seconds](Voice& v) { return !advanceVoice(v, seconds); });
}

void AudioSource::applyGains() {
  // Tests the fields rather than calling system(), so setting the volume before anything plays
  // does not attach the player.
  if (!attached_ || !system_) return;
  auto send = [this](Voice& v) {
    const float gain = gainFor(v);
    // Sends only real changes, as this runs every frame.
    if (gain != v.sentGain) {
      v.sentGain = gain;
      system_->backend().setGain(v.id, gain);
    }
  };
  if (main_) send(*main_);
  for (auto& v : oneShots_) send(v);
}

}  // namespace engine::audio
