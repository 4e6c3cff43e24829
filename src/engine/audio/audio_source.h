// A sound player on an object: one current clip (play, stop, loop, volume) plus one-shot
// clips played on top. Positions advance with real time whether or not a device is open.
#pragma once

#include <optional>
#include <vector>

#include "engine/audio/backend.h"
#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_player.h"
#include "engine/object.h"

namespace engine::audio {

class AudioSystem;

class AudioSource : public Behaviour, public SoundPlayer {
 public:
  /// A player whose output goes through `group` of the mixer.
  explicit AudioSource(Group group = Group::Effects) : group_(group) {}
  ~AudioSource() override;

  Group group() const { return group_; }
  /// The current clip; changing it does not stop what plays.
  const Clip& clip() const { return clip_; }
  void setClip(Clip clip) { clip_ = std::move(clip); }
  /// Whether play() repeats the clip until stopped.
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  /// Player volume, 0 to 1 (values outside clamp); applies to one-shots too.
  float volume() const { return volume_; }
  void setVolume(float volume);

  /// Plays the current clip from its start, by the loop setting; restarts it if it plays.
  void play();
  /// Stops the current clip and every one-shot of this player.
  void stop();
  /// Plays `clip` once on top of whatever plays, at volume() x `volumeScale`.
  void playOneShot(const Clip& clip, float volumeScale = 1.f);

  /// True while the current clip plays (a non-looping clip stops at its end).
  bool isPlaying() const { return main_.has_value(); }
  /// Seconds into the current clip (0 when it does not play).
  double time() const { return main_ ? main_->position : 0.0; }
  /// One-shots still sounding.
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

  /// Advances positions by `seconds` of real time and drops voices that ended (the system).
  void advance(double seconds) override;
  /// Re-sends each voice's gain after a change of volume or mixer level (the system).
  void applyGains() override;
  /// The system goes away first: forget it (the system).
  void detachSystem() override { system_ = nullptr; }

  void onDestroy() override { stop(); }

  /// At most this many one-shots sound at once per player; the oldest gives way.
  static constexpr int kMaxOneShots = 24;

 private:
  struct Voice {
    std::shared_ptr<const PcmData> pcm;  // held while it plays on a device
    double length = 0;                   // seconds
    double position = 0;
    bool loop = false;
    float scale = 1;
    float sentGain = -1;
    VoiceId id;
  };
  AudioSystem* system();
  std::optional<Voice> startVoice(const Clip& clip, bool loop, float scale);
  void stopVoice(Voice& voice);
  float gainFor(const Voice& voice);
  static bool advanceVoice(Voice& voice, double seconds);

  Group group_;
  Clip clip_;
  bool loop_ = false;
  float volume_ = 1.f;
  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  AudioSystem* system_ = nullptr;
  bool attached_ = false;
};

}  // namespace engine::audio
