// The audio system of an Engine: the mixer, the output, and every sound player it steps.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/backend.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_player.h"
#include "engine/engine.h"

namespace engine::audio {

class AudioSystem : public System {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend, Mixer mixer = Mixer());
  ~AudioSystem() override;

  /// A system on the default device, or a silent one when no device opens.
  static std::unique_ptr<AudioSystem> open(Mixer mixer = Mixer());
  /// The engine's audio system; adds a silent one when the engine has none. Call it outside
  /// the systems' own hooks (scene building, behaviour start or update).
  static AudioSystem& of(Engine& engine);

  Mixer& mixer() { return mixer_; }
  const Mixer& mixer() const { return mixer_; }
  AudioBackend& backend() { return *backend_; }
  bool hasDevice() const { return backend_->hasDevice(); }

  /// Steps every player by the frame's real time and applies mixer levels.
  void afterUpdate(Engine& engine) override;

  void attach(SoundPlayer* source);
  void detach(SoundPlayer* source);
  /// Players alive now.
  std::size_t sourceCount() const { return sources_.size(); }

 private:
  std::unique_ptr<AudioBackend> backend_;
  Mixer mixer_;
  std::vector<SoundPlayer*> sources_;
};

}  // namespace engine::audio
