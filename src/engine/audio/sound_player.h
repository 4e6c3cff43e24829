// What the audio system asks of each sound player it steps. AudioSource implements it, so the
// system needs no player's header.
#pragma once

namespace engine::audio {

class SoundPlayer {
 public:
  /// Advances positions by `seconds` of real time and drops voices that ended.
  virtual void advance(double seconds) = 0;
  /// Re-sends each voice's gain after a change of volume or mixer level.
  virtual void applyGains() = 0;
  /// The system goes away first: forget it.
  virtual void detachSystem() = 0;

 protected:
  ~SoundPlayer() = default;
};

}  // namespace engine::audio
