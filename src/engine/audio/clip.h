// Sound clips: 16-bit stereo PCM at the output rate, rendered on first use and shared by
// every player that plays them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::audio {

/// Output sample rate of every clip (frames per second).
inline constexpr int kSampleRate = 44100;
/// Interleaved channels per frame (left, right).
inline constexpr int kChannels = 2;

/// Interleaved signed 16-bit stereo samples.
struct PcmData {
  std::vector<std::int16_t> samples;
  std::size_t frames() const { return samples.size() / kChannels; }
  double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

/// Builds a clip's samples; called at most once per render of the clip.
using Renderer = std::function<PcmData()>;

/// Reads a compressed sound file (Ogg Vorbis) into samples at the output format; nothing when
/// the file cannot be read or no decoder is at hand (a silent run).
using FileDecoder = std::function<std::optional<PcmData>(const std::string& path)>;

/// A handle to one clip; copies share the same samples. An empty handle plays nothing.
class Clip {
 public:
  Clip() = default;
  /// A clip over samples made already.
  static Clip fromPcm(std::string name, PcmData pcm);
  /// A clip of `frames` frames whose samples are made by `render` when first needed (players
  /// without a device never need them). Rendered clips that no voice plays may be dropped
  /// again under memory pressure and re-rendered later.
  static Clip deferred(std::string name, std::size_t frames, Renderer render);

  explicit operator bool() const { return source_ != nullptr; }
  bool operator==(const Clip& other) const { return source_ == other.source_; }
  /// The clip's name ("" for an empty handle).
  const std::string& name() const;
  /// The samples, rendering them first when needed; nullptr for an empty handle.
  std::shared_ptr<const PcmData> pcm() const;
  /// True when the samples are in memory now.
  bool rendered() const;
  /// Length in frames and in seconds (known without rendering).
  std::size_t frames() const;
  double seconds() const { return static_cast<double>(frames()) / kSampleRate; }

  struct Source;

 private:
  std::shared_ptr<Source> source_;
};

/// Rendered bytes kept for clips that nothing plays before older ones are dropped.
inline constexpr std::size_t kRenderCacheBytes = 96u << 20;
/// Bytes of samples currently held by rendered clips.
std::size_t renderedBytes();

}  // namespace engine::audio
