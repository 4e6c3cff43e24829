/*
 * Writes a four-sample clip with app::writeWav, reads the file back as raw bytes and checks header
 * fields and samples at fixed offsets, then expects a std::runtime_error for a path whose folders
 * do not exist.
 */
#include "app/clip_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/game_fixture.h"

namespace {

std::uint32_t readLittle(const std::string& bytes, size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    // Goes from the highest byte down, so bytes 2C 01 give 0x01, then 0x012C = 300. The unsigned
    // cast keeps a byte such as 0x80 from sign-extending over the bits already gathered.
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  }
  return value;
}

TEST(ClipExportTest, WavFilesCarryTheClipsFormatAndSamples) {
  testing_support::TempDir dir;
  engine::audio::PcmData pcm;
  pcm.samples = {1, -2, 300, -32768};
  const std::string path = (dir.path() / "a.wav").string();
  app::writeWav(pcm, path);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(bytes.size(), 44u + 8);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(readLittle(bytes, 22, 2), 2u) << "stereo";
  EXPECT_EQ(readLittle(bytes, 24, 4), 44100u);
  EXPECT_EQ(readLittle(bytes, 40, 4), 8u) << "data bytes";
  EXPECT_EQ(static_cast<std::int16_t>(readLittle(bytes, 48, 2)), 300);
  EXPECT_EQ(static_cast<std::int16_t>(readLittle(bytes, 50, 2)), -32768);
  EXPECT_THROW(app::writeWav(pcm, (dir.path() / "no" / "such" / "b.wav").string()),
               std::runtime_error);
}

}  // namespace
