// A sound output that records what the players ask of it, and small clips for the tests.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace audio_test {

struct RecordingBackend : engine::audio::AudioBackend {
  struct Started {
    engine::audio::Group group;
    bool loop;
    float gain;
    bool hadSamples;
  };
  bool device = true;
  std::vector<Started> started;
  std::vector<std::uint64_t> stopped;
  std::map<std::uint64_t, float> gains;  // last gain per voice serial
  std::uint64_t serial = 0;

  bool hasDevice() const override { return device; }
  engine::audio::VoiceId start(std::shared_ptr<const engine::audio::PcmData> pcm,
                               engine::audio::Group group, bool loop, float gain) override {
    started.push_back({group, loop, gain, pcm != nullptr});
    ++serial;
    gains[serial] = gain;
    return {0, serial};
  }
  void setGain(engine::audio::VoiceId v, float gain) override { gains[v.serial] = gain; }
  void stop(engine::audio::VoiceId v) override { stopped.push_back(v.serial); }
};

/// A clip of `seconds` of a quiet constant, made on first use; counts its renders.
inline engine::audio::Clip testClip(const std::string& name, double seconds,
                                    const std::shared_ptr<int>& renders = nullptr) {
  const auto frames = static_cast<std::size_t>(seconds * engine::audio::kSampleRate);
  return engine::audio::Clip::deferred(name, frames, [frames, renders] {
    if (renders) ++*renders;
    engine::audio::PcmData pcm;
    pcm.samples.assign(frames * engine::audio::kChannels, 100);
    return pcm;
  });
}

}  // namespace audio_test
