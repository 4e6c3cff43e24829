/*
 * Renders the clip library's scores to 16-bit WAV files in a folder; failures leave as exceptions,
 * not as a return code.
 */
#include "app/clip_export.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/audio/synth/synth.h"
#include "presentation/audio/clip_library.h"
#include "presentation/audio/render_cache.h"

namespace app {

namespace {

// WAV's header fields are little-endian, whatever the machine.
void put(std::ofstream& out, std::uint32_t value, int bytes) {
  // Lowest byte first: 36 in four bytes becomes 24 00 00 00 in hex.
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void writeWav(const engine::audio::PcmData& pcm, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * sizeof(std::int16_t));
  constexpr std::uint32_t kBlockAlign = engine::audio::kChannels * sizeof(std::int16_t);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format block and 8
  // for the data header make 36, plus the samples.
  put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  put(out, 16, 4);  // the format block's size
  put(out, 1, 2);   // integer samples
  put(out, engine::audio::kChannels, 2);
  put(out, engine::audio::kSampleRate, 4);
  // Bytes per second, then bytes per sample frame across all channels, then bits per sample.
  put(out, engine::audio::kSampleRate * kBlockAlign, 4);
  put(out, kBlockAlign, 2);
  put(out, 16, 2);
  out.write("data", 4);
  put(out, dataBytes, 4);
  for (std::int16_t sample : pcm.samples) put(out, static_cast<std::uint16_t>(sample), 2);
  // Stream errors stick, so this one check also catches a file that failed to open.
  if (!out) throw std::runtime_error("cannot write the sound file \"" + path + "\"");
}

int renderClips(const std::string& folder, std::ostream& progress) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw std::runtime_error("cannot create \"" + folder + "\": " + ec.message());
  sound::ClipLibrary library;
  for (const auto& clip : library.all()) {
    const engine::audio::synth::Score score = library.score(clip.name);
    // The file is named from the score, not from the clip's name; the path is reported once its
    // file has been written.
    const std::string path = folder + "/" + sound::cacheFileName(score, ".wav");
    writeWav(engine::audio::synth::render(score), path);
    progress << path << "\n";
  }
  return 0;
}

}  // namespace app
