// The sound output behind the audio system: SDL_mixer on a device, or a silent stand-in when
// no device opens (headless runs, CI). Voices are addressed by ids that go stale once their
// channel is reused.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"

namespace engine::audio {

/// One sound started on the output; serial 0 means nothing was started.
struct VoiceId {
  int channel = -1;
  std::uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// True when sound is actually heard (and clips' samples are needed).
  virtual bool hasDevice() const = 0;
  /// Starts `pcm` at `gain` (linear) on a channel of `group`; loops until stopped when `loop`.
  /// Without a device `pcm` may be null.
  virtual VoiceId start(std::shared_ptr<const PcmData> pcm, Group group, bool loop, float gain) = 0;
  /// Changes a running voice's gain; a stale id is ignored.
  virtual void setGain(VoiceId voice, float gain) = 0;
  /// Ends a voice with a fade of a few milliseconds (no click); a stale id is ignored.
  virtual void stop(VoiceId voice) = 0;
  /// Housekeeping once per frame (frees samples no channel plays any more).
  virtual void update() {}
};

/// Plays nothing; hands out ids so the players' bookkeeping runs as with a device.
std::unique_ptr<AudioBackend> makeSilentBackend();
/// Opens the default output device through SDL_mixer; nullptr (and one log line saying why)
/// when none opens.
std::unique_ptr<AudioBackend> openDeviceBackend();
/// Reads an Ogg Vorbis (or WAV) file through the open output device's decoder, converted to the
/// clips' format; nothing when no device is open or the file cannot be read.
std::optional<PcmData> decodeWithDevice(const std::string& path);

}  // namespace engine::audio
