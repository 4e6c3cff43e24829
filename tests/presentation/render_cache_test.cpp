// Rendered clips kept as files: written once, read back identical, replaced when the score
// changes, rendered anew when the file is damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/audio/synth/render.h"
#include "presentation/audio/render_cache.h"
#include "support/game_fixture.h"

namespace {

namespace synth = engine::audio::synth;

// Two beats at 240 bpm last half a second, which keeps rendering quick. Only the pitch varies, so
// two such scores share a name and a length but differ in content, which is what the tests on
// changed scores rely on.
synth::Score tinyScore(int pitch) {
  synth::Score s;
  s.name = "tiny";
  s.bpm = 240;
  s.beats = 2;
  s.parts.push_back({synth::Instrument{}, {{0, 1, pitch, 1}, {1, 1, pitch + 7, 1}}});
  return s;
}

// Call this only once the folder exists, because directory_iterator throws on a missing one. The
// order of the entries is unspecified, so callers use it for a count or for a single file.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path());
  return out;
}

class RenderCacheTest : public ::testing::Test {
 protected:
  // Tests that go through this helper leave the audio folder to renderCached, which has to create
  // it.
  engine::audio::PcmData renderCached(const synth::Score& score) {
    return sound::renderCached(score, (dir_.path() / "audio").string());
  }
  testing_support::TempDir dir_;
};

TEST_F(RenderCacheTest, StoresOnceAndReadsBackTheSameSamples) {
  const auto score = tinyScore(60);
  const auto fresh = synth::render(score);
  EXPECT_EQ(renderCached(score).samples, fresh.samples);
  auto files = filesIn(dir_.path() / "audio");
  ASSERT_EQ(files.size(), 1u);
  // With a start position of 0, rfind can match only at the beginning, so this is a "starts with"
  // test.
  EXPECT_EQ(files[0].filename().string().rfind("tiny-", 0), 0u);
  const auto written = std::filesystem::last_write_time(files[0]);
  EXPECT_EQ(renderCached(score).samples, fresh.samples);
  EXPECT_EQ(std::filesystem::last_write_time(files[0]), written) << "read, not written again";
}

TEST_F(RenderCacheTest, ChangedScoreReplacesTheOldFile) {
  renderCached(tinyScore(60));
  const auto changed = renderCached(tinyScore(62));
  EXPECT_EQ(changed.samples, synth::render(tinyScore(62)).samples);
  EXPECT_EQ(filesIn(dir_.path() / "audio").size(), 1u) << "the stale render is removed";
}

TEST_F(RenderCacheTest, DamagedFileIsRenderedAnew) {
  const auto score = tinyScore(60);
  renderCached(score);
  const auto file = filesIn(dir_.path() / "audio").at(0);
  // Half the file keeps a whole header but loses samples, so the stored count no longer agrees
  // with the size.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  EXPECT_EQ(renderCached(score).samples, synth::render(score).samples);
  EXPECT_EQ(std::filesystem::file_size(file),
            28 + synth::render(score).samples.size() * sizeof(std::int16_t))
      << "whole again";
}

TEST_F(RenderCacheTest, FileOfTheWrongSizeIsRenderedAnew) {
  // The header: magic (4), fingerprint (8), sample count (8), checksum (8).
  constexpr size_t kCountAt = 12;
  auto setCount = [](std::string s, std::uint64_t count) {
    // Overwrites the eight count bytes in the machine's own byte order. The string was taken by
    // value, so the caller's copy stays whole for the next case.
    std::memcpy(s.data() + kCountAt, &count, sizeof count);
    return s;
  };
  struct Case {
    const char* what;
    std::function<std::string(const std::string&)> damage;
  };
  // Each entry breaks one thing in a good file. The header takes 28 bytes and a sample 2, so (size
  // - 28) / 2 is the true count and the cases on either side of it are off by one. ~0ull is the
  // largest 64-bit count; doubling it to get a byte size would wrap around.
  const std::vector<Case> cases = {
      {"bytes appended", [](const std::string& s) { return s + "junk"; }},
      {"one sample short", [](const std::string& s) { return s.substr(0, s.size() - 2); }},
      {"count larger than the samples",
       [&](const std::string& s) { return setCount(s, (s.size() - 28) / 2 + 1); }},
      {"count smaller than the samples",
       [&](const std::string& s) { return setCount(s, (s.size() - 28) / 2 - 1); }},
      {"count past any clip", [&](const std::string& s) { return setCount(s, ~0ull); }},
      {"cut in the header", [](const std::string& s) { return s.substr(0, 10); }},
      {"a sample changed",
       [](std::string s) {
         // Flips one bit inside the second-to-last sample. Size and count still agree, so only the
         // checksum can reveal it.
         s[s.size() - 3] = static_cast<char>(s[s.size() - 3] ^ 0x10);
         return s;
       }},
      {"the checksum changed",
       [](std::string s) {
         // Byte 20 is the first of the checksum (4 + 8 + 8 bytes come before it). The samples are
         // intact, but the entry must still be rejected.
         s[20] = static_cast<char>(s[20] ^ 1);
         return s;
       }},
      {"the first format, without a checksum",
       [](const std::string& s) { return "VMPC" + s.substr(4, 16) + s.substr(28); }},
  };
  const auto score = tinyScore(60);
  const auto fresh = synth::render(score);
  renderCached(score);
  const auto file = filesIn(dir_.path() / "audio").at(0);
  auto read = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string whole = read();
  // The cases below cut and patch at fixed offsets, so the layout is confirmed before any of them
  // runs.
  ASSERT_EQ(whole.size(), 28 + fresh.samples.size() * sizeof(std::int16_t));
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the damaged bytes are on disk
    // before renderCached reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.damage(whole);
    EXPECT_EQ(renderCached(score).samples, fresh.samples) << c.what;
    EXPECT_EQ(read(), whole) << c.what << ": written whole again";
  }
  // An entry that cannot be opened at all (a link to itself) is missing: rendered and replaced.
  std::filesystem::remove(file);
  // The relative target is resolved inside the link's own folder, so the link leads to itself and
  // opening it fails. The entry has to be replaced by a regular file, not written through.
  std::filesystem::create_symlink(file.filename(), file);
  EXPECT_EQ(renderCached(score).samples, fresh.samples);
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_EQ(read(), whole);
}

}  // namespace

// A compressed render baked at build time is decoded instead of rendering, fitted to the
// score's own length; one of another score, or a decoder that fails, falls back to rendering.
TEST_F(RenderCacheTest, ABakedCompressedRenderIsDecodedAndFittedToTheScore) {
  const auto score = tinyScore(60);
  const auto folder = dir_.path() / "audio";
  std::filesystem::create_directories(folder);
  // The content is never decoded for real, since the decoder below ignores it. What matters is the
  // name, which cacheFileName derives from the score.
  std::ofstream(folder / sound::cacheFileName(score, ".ogg")) << "baked";
  std::vector<std::string> asked;
  // Stands in for a real decoder: it records each path it is asked for and returns ten samples of
  // 7, a value that is easy to tell from the padding.
  const engine::audio::FileDecoder decoder = [&asked](const std::string& path) {
    asked.push_back(path);
    engine::audio::PcmData pcm;
    pcm.samples.assign(10, 7);  // shorter than the score: padded with silence
    return std::optional(pcm);
  };
  const auto decoded = sound::renderCached(score, folder.string(), decoder);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(decoded.samples.size(), synth::render(score).samples.size());
  EXPECT_EQ(decoded.samples[0], 7);
  EXPECT_EQ(decoded.samples.back(), 0);

  // Same name and length but another pitch, so the baked file does not belong to it and the
  // decoder must not be called a second time.
  const auto other = tinyScore(62);
  EXPECT_EQ(sound::renderCached(other, folder.string(), decoder).samples,
            synth::render(other).samples);
  EXPECT_EQ(asked.size(), 1u) << "no baked file of that score";
  // An empty optional is how a decoder reports failure.
  const engine::audio::FileDecoder failing = [](const std::string&) {
    return std::optional<engine::audio::PcmData>();
  };
  EXPECT_EQ(sound::renderCached(score, folder.string(), failing).samples,
            synth::render(score).samples);
}
