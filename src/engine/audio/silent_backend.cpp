/*
 * A backend that plays nothing: start drops the samples and hands back an id whose serial counts
 * up from 1, and setGain and stop ignore theirs.
 */
#include "engine/audio/backend.h"

namespace engine::audio {

namespace {

class SilentBackend final : public AudioBackend {
 public:
  bool hasDevice() const override { return false; }
  VoiceId start(std::shared_ptr<const PcmData>, Group, bool, float) override {
    return {0, ++serial_};
  }
  void setGain(VoiceId, float) override {}
  void stop(VoiceId) override {}

 private:
  std::uint64_t serial_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace engine::audio
