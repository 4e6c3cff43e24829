// SDL_mixer output: 32 channels, the first four tagged as the music group, the rest as the
// effects group, so a burst of effects never takes a channel from the music.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/audio/backend.h"
#include "engine/log.h"

namespace engine::audio {

namespace {

constexpr int kChannelCount = 32;
constexpr int kMusicChannels = 4;
constexpr int kStopFadeMs = 15;
constexpr int kBufferFrames = 1024;

int tagOf(Group g) { return g == Group::Music ? 0 : 1; }

int mixVolume(float gain) {
  return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

class DeviceBackend final : public AudioBackend {
 public:
  DeviceBackend() {
    Mix_AllocateChannels(kChannelCount);
    Mix_GroupChannels(0, kMusicChannels - 1, tagOf(Group::Music));
    Mix_GroupChannels(kMusicChannels, kChannelCount - 1, tagOf(Group::Effects));
  }

  ~DeviceBackend() override {
    Mix_HaltChannel(-1);
    for (auto& [data, entry] : chunks_) Mix_FreeChunk(entry.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool hasDevice() const override { return true; }

  VoiceId start(std::shared_ptr<const PcmData> pcm, Group group, bool loop, float gain) override {
    if (!pcm || pcm->samples.empty()) return {};
    const int tag = tagOf(group);
    int channel = Mix_GroupAvailable(tag);
    if (channel < 0) channel = Mix_GroupOldest(tag);
    if (channel < 0) return {};
    Mix_Chunk* chunk = chunkFor(pcm);
    if (!chunk) return {};
    Mix_Volume(channel, mixVolume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return {};
    owners_[channel] = {++serial_, std::move(pcm)};
    return {channel, serial_};
  }

  void setGain(VoiceId voice, float gain) override {
    if (owns(voice)) Mix_Volume(voice.channel, mixVolume(gain));
  }

  void stop(VoiceId voice) override {
    if (owns(voice)) Mix_FadeOutChannel(voice.channel, kStopFadeMs);
  }

  void update() override {
    for (int ch = 0; ch < kChannelCount; ++ch) {
      if (owners_[ch].pcm && !Mix_Playing(ch)) owners_[ch].pcm.reset();
    }
    // A chunk goes once no channel plays it, so the clip may later give its samples back.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      const bool playing = std::any_of(owners_.begin(), owners_.end(),
                                       [&](const Owner& o) { return o.pcm.get() == it->first; });
      if (!playing) {
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  struct Owner {
    std::uint64_t serial = 0;
    std::shared_ptr<const PcmData> pcm;
  };
  struct ChunkEntry {
    std::shared_ptr<const PcmData> pcm;
    Mix_Chunk* chunk = nullptr;
  };

  bool owns(VoiceId v) const {
    return v.channel >= 0 && v.channel < kChannelCount && owners_[v.channel].serial == v.serial;
  }

  Mix_Chunk* chunkFor(const std::shared_ptr<const PcmData>& pcm) {
    auto it = chunks_.find(pcm.get());
    if (it != chunks_.end()) return it->second.chunk;
    // The device was opened in exactly our clip format, so the samples are used in place.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm->samples.data()));
    Mix_Chunk* chunk =
        Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(pcm->samples.size() * sizeof(std::int16_t)));
    if (!chunk) {
      logWarning(std::string("audio: cannot make a chunk: ") + Mix_GetError());
      return nullptr;
    }
    chunks_[pcm.get()] = {pcm, chunk};
    return chunk;
  }

  std::array<Owner, kChannelCount> owners_{};
  std::map<const PcmData*, ChunkEntry> chunks_;
  std::uint64_t serial_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> openDeviceBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logInfo(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  // No allowed changes: SDL converts to the device, so clips need no conversion of ours.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    logInfo(std::string("audio: no sound device (") + Mix_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<DeviceBackend>();
}

std::optional<PcmData> decodeWithDevice(const std::string& path) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // Only while the device is open in the clips' own format: then the decoded chunk is clips'
  // samples as they are.
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate != kSampleRate ||
      format != AUDIO_S16SYS || channels != kChannels) {
    return std::nullopt;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) return std::nullopt;
  PcmData pcm;
  const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
  pcm.samples.assign(samples, samples + chunk->alen / sizeof(std::int16_t));
  Mix_FreeChunk(chunk);
  return pcm;
}

}  // namespace engine::audio
