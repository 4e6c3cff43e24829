#include "presentation/audio/render_cache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/audio/synth/synth.h"
#include "engine/checksum.h"
#include "engine/log.h"

namespace sound {

namespace {

// File: the magic "VMP2", the fingerprint, the sample count, the checksum of the samples, then
// the samples as stored in memory (this machine's byte order; a file from elsewhere fails the
// fingerprint check). A file whose samples do not match their checksum is rendered anew, as a
// damaged picture is drawn anew; files of the first format ("VMPC", no checksum) are too.
constexpr char kMagic[4] = {'V', 'M', 'P', '2'};

// The key becomes 16 hex digits with leading zeros, which together with the terminator fill the
// buffer: a key of 255 ends in "00000000000000ff". removeStale relies on this fixed width.
std::string nameFor(const engine::audio::synth::Score& score, std::uint64_t key,
                    const std::string& extension) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
  return score.name + "-" + hex + extension;
}

std::string pathFor(const std::string& folder, const engine::audio::synth::Score& score,
                    std::uint64_t key) {
  return folder + "/" + nameFor(score, key, ".pcm");
}

// A compressed render of exactly this score, cut or padded to the score's own length (a
// codec may round the length to its blocks).
std::optional<engine::audio::PcmData> readCompressed(const engine::audio::synth::Score& score,
                                                     const std::string& folder, std::uint64_t key,
                                                     const engine::audio::FileDecoder& decode) {
  const std::string path = folder + "/" + nameFor(score, key, ".ogg");
  std::error_code ec;
  // No decoder or no file is an ordinary miss and stays quiet; only a file that exists but does
  // not decode gives a warning.
  if (!decode || !std::filesystem::exists(path, ec)) return std::nullopt;
  std::optional<engine::audio::PcmData> pcm = decode(path);
  if (!pcm) {
    engine::logWarning("audio: cannot read " + path + "; rendering it");
    return std::nullopt;
  }
  // The length is in single samples, frames times channels. A clip that came out short is filled
  // up with zeros, which are silence.
  pcm->samples.resize(engine::audio::synth::renderedFrames(score) * engine::audio::kChannels);
  return pcm;
}

bool readFile(const std::string& path, std::uint64_t key, engine::audio::PcmData& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  char magic[4];
  std::uint64_t storedKey = 0, count = 0, checksum = 0;
  in.read(magic, 4);
  in.read(reinterpret_cast<char*>(&storedKey), sizeof storedKey);
  in.read(reinterpret_cast<char*>(&count), sizeof count);
  in.read(reinterpret_cast<char*>(&checksum), sizeof checksum);
  if (!in || std::memcmp(magic, kMagic, 4) != 0 || storedKey != key || count > (1ull << 28))
    return false;
  out.samples.resize(count);
  const auto bytes = static_cast<std::streamsize>(count * sizeof(std::int16_t));
  in.read(reinterpret_cast<char*>(out.samples.data()), bytes);
  if (!in || in.peek() != std::char_traits<char>::eof()) return false;
  if (engine::checksumOf(out.samples.data(), static_cast<size_t>(bytes)) == checksum) return true;
  engine::logInfo("audio: \"" + path + "\" is not whole; rendering it anew");
  return false;
}

void writeFile(const std::string& folder, const std::string& path, std::uint64_t key,
               const engine::audio::PcmData& pcm) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const std::uint64_t count = pcm.samples.size();
    const std::uint64_t checksum =
        engine::checksumOf(pcm.samples.data(), pcm.samples.size() * sizeof(std::int16_t));
    out.write(kMagic, 4);
    out.write(reinterpret_cast<const char*>(&key), sizeof key);
    out.write(reinterpret_cast<const char*>(&count), sizeof count);
    out.write(reinterpret_cast<const char*>(&checksum), sizeof checksum);
    out.write(reinterpret_cast<const char*>(pcm.samples.data()),
              static_cast<std::streamsize>(count * sizeof(std::int16_t)));
    if (!out) {
      engine::logWarning("audio: cannot write the clip cache " + temp);
      return;
    }
  }
  // A whole file or none: a run that stops mid-write leaves only the temporary file.
  std::filesystem::rename(temp, path, ec);
  if (ec) engine::logWarning("audio: cannot write the clip cache " + path + ": " + ec.message());
}

// Older renders of the same clip (an earlier version of its score) are of no further use.
void removeStale(const std::string& folder, const std::string& name, const std::string& keep) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    // After the name come 21 characters: a dash, 16 hex digits and ".pcm" (1 + 16 + 4). Testing
    // the length as well as the prefix spares a clip whose longer name begins the same way, such
    // as "a-b" when cleaning up for "a".
    if (file.rfind(name + "-", 0) == 0 && file.size() == name.size() + 21 &&
        entry.path().extension() == ".pcm" && entry.path().string() != keep)
      std::filesystem::remove(entry.path(), ec);
  }
}

}  // namespace

std::string cacheFileName(const engine::audio::synth::Score& score, const std::string& extension) {
  return nameFor(score, engine::audio::synth::fingerprint(score), extension);
}

engine::audio::PcmData renderCached(const engine::audio::synth::Score& score,
                                    const std::string& folder,
                                    const engine::audio::FileDecoder& decode) {
  if (folder.empty()) return engine::audio::synth::render(score);
  const std::uint64_t key = engine::audio::synth::fingerprint(score);
  // A hit ends the search, so no .pcm is written beside a compressed render. The move avoids
  // copying the samples out of the optional.
  if (auto compressed = readCompressed(score, folder, key, decode)) return std::move(*compressed);
  const std::string path = pathFor(folder, score, key);
  engine::audio::PcmData pcm;
  if (readFile(path, key, pcm)) return pcm;
  pcm = engine::audio::synth::render(score);
  writeFile(folder, path, key, pcm);
  removeStale(folder, score.name, path);
  return pcm;
}

}  // namespace sound
