// The picture cache: a whole file is read back, and a file that is not whole (cut, lengthened,
// its header's size or stored bytes changed, of an older version, or of another size than
// asked) is drawn anew and replaced, not trusted on every start. A writer thread stores what it
// is given before it is done.
#include "engine/platform/picture_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "support/game_fixture.h"

namespace {

using engine::Bitmap;

// All 32 pixels differ and stay opaque: the largest colour, at i = 31, is 0x1F3E5D, which never
// carries into the alpha byte. A shifted or partly read picture therefore shows.
Bitmap painting() {
  Bitmap b(8, 4);
  for (size_t i = 0; i < b.pixels.size(); ++i) b.pixels[i] = 0xFF000000u | (0x010203u * i);
  return b;
}

// Gives each test a cache folder of its own and counts in made_ how often the picture was drawn.
// That count is what tells a read from the file apart from a fresh drawing, since the pixels are
// the same either way.
class PictureCacheTest : public ::testing::Test {
 protected:
  // Zero for width and height accepts whatever size is stored. The name and the key 42 stay fixed,
  // so repeated calls ask for the same entry.
  Bitmap cached(int width = 0, int height = 0) {
    return engine::platform::cachedBitmap(
        dir_.str(), "painting", 42,
        [this] {
          ++made_;
          return painting();
        },
        width, height);
  }
  std::string file() const { return dir_.file("painting.pic"); }
  std::string bytes() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void write(const std::string& data) const {
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the next read.
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << data;
  }

  testing_support::TempDir dir_;
  int made_ = 0;
};

TEST_F(PictureCacheTest, AWholeFileIsReadBackWithoutDrawing) {
  EXPECT_EQ(cached().pixels, painting().pixels);
  EXPECT_EQ(made_, 1);
  EXPECT_EQ(cached().pixels, painting().pixels);
  EXPECT_EQ(made_, 1) << "read from the file";
  EXPECT_EQ(cached(8, 4).pixels, painting().pixels);
  EXPECT_EQ(made_, 1) << "the size asked is the size stored";
}

TEST_F(PictureCacheTest, AFileThatIsNotWholeIsDrawnAnewAndReplaced) {
  // The header: magic (8), key (8), width (4), height (4), checksum (8), stored size (8); then
  // the compressed pixels.
  constexpr size_t kWidthAt = 16, kChecksumAt = 24, kStoredSizeAt = 32, kHeaderSize = 40;
  struct Case {
    const char* what;
    std::function<std::string(const std::string&)> damage;
    int width = 0, height = 0;  // the size asked for
  };
  // Overwrites four bytes in a copy. The width sits at 16, after magic and key, and the height
  // right behind it at kWidthAt + 4 = 20.
  auto setInt = [](const std::string& s, size_t at, std::int32_t v) {
    std::string out = s;
    std::memcpy(out.data() + at, &v, sizeof v);
    return out;
  };
  auto flip = [](const std::string& s, size_t at, char bits) {
    std::string out = s;
    // XOR with a bit that is set changes the byte whatever it held, so the damage never depends on
    // the compressed data.
    out[at] = static_cast<char>(out[at] ^ bits);
    return out;
  };
  const std::vector<Case> cases = {
      {"smaller size in the header, pixels cut to fit",
       [&](const std::string& s) {
         return setInt(setInt(s, kWidthAt, 2), kWidthAt + 4, 2).substr(0, 48);
       }},
      {"smaller size in the header, all pixels left",
       [&](const std::string& s) { return setInt(setInt(s, kWidthAt, 2), kWidthAt + 4, 2); }},
      {"larger size in the header", [&](const std::string& s) { return setInt(s, kWidthAt, 16); }},
      {"bytes appended", [](const std::string& s) { return s + "junk"; }},
      {"cut in the pixels", [](const std::string& s) { return s.substr(0, s.size() - 5); }},
      {"cut in the header", [](const std::string& s) { return s.substr(0, 10); }},
      {"a stored byte changed", [&](const std::string& s) { return flip(s, s.size() - 9, 0x40); }},
      {"the checksum changed", [&](const std::string& s) { return flip(s, kChecksumAt, 1); }},
      {"the stored size changed", [&](const std::string& s) { return flip(s, kStoredSizeAt, 1); }},
      {"an older version", [](const std::string& s) { return "VLMPIC2" + s.substr(7); }},
      {"an empty file", [](const std::string&) { return std::string(); }},
      {"whole but not the size asked", [](const std::string& s) { return s; }, 16, 4},
  };
  // Draws and stores the picture once; its bytes are the pattern that every case damages and the
  // repaired file is compared with.
  cached();
  const std::string whole = bytes();
  ASSERT_GT(whole.size(), kHeaderSize);
  for (const Case& c : cases) {
    write(c.damage(whole));
    // Counts from zero for each case, so 1 means that the damaged file was rejected and the
    // picture drawn once.
    made_ = 0;
    const Bitmap b = cached(c.width, c.height);
    EXPECT_EQ(made_, 1) << c.what << ": drawn anew";
    // The width is 8 even for the case that asks for 16: the drawn picture is handed back as it
    // is, not scaled to the request.
    EXPECT_EQ(b.width, 8) << c.what;
    EXPECT_EQ(b.pixels, painting().pixels) << c.what;
    if (c.width == 0) {
      // Comparing whole files relies on the same picture and key being stored as the same bytes
      // each time.
      EXPECT_EQ(bytes(), whole) << c.what << ": the file is whole again";
      made_ = 0;
      cached();
      EXPECT_EQ(made_, 0) << c.what << ": and trusted from then on";
    }
    write(whole);
  }
}

TEST_F(PictureCacheTest, AnEntryThatCannotBeOpenedIsMissingAndMadeAgain) {
  // A link to itself (opening it loops) and a folder in the file's place.
  std::filesystem::create_symlink("painting.pic", file());
  EXPECT_EQ(cached().pixels, painting().pixels);
  EXPECT_EQ(made_, 1);
  // is_symlink looks at the entry itself without following it, so it would also answer for a
  // looping link.
  EXPECT_FALSE(std::filesystem::is_symlink(file())) << "a file of its own replaces the link";
  EXPECT_EQ(cached().pixels, painting().pixels);
  EXPECT_EQ(made_, 1) << "and is read from then on";
  EXPECT_FALSE(engine::platform::hasCachedPicture(dir_.str(), "missing"));

  std::filesystem::remove(file());
  std::filesystem::create_directory(file());
  EXPECT_EQ(cached().pixels, painting().pixels) << "a folder it cannot replace: drawn each time";
  // The count carries on from the 1 above, so 2 is one more drawing.
  EXPECT_EQ(made_, 2);
}

TEST_F(PictureCacheTest, TheWriterStoresEveryPictureGivenBeforeItIsDone) {
  const std::string other = dir_.file("other.pic");
  {
    // The inner block ends the writer's life before the last checks, since its destructor is part
    // of what is tested.
    engine::platform::PictureWriter writer;
    for (const char* name : {"painting", "other"}) {
      const Bitmap b = engine::platform::cachedBitmap(
          dir_.str(), name, 42,
          [this] {
            ++made_;
            return painting();
          },
          0, 0, &writer);
      EXPECT_EQ(b.pixels, painting().pixels) << name << ": given back at once";
    }
    // After this wait the first picture must be on disk while the writer still lives; the second
    // is checked once it is gone.
    writer.wait();
    EXPECT_TRUE(std::filesystem::exists(file()));
  }  // the writer is done: "other" is stored too
  EXPECT_TRUE(std::filesystem::exists(other));
  // No temporary file may stay beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(other + ".tmp"));
  made_ = 0;
  // Reads without a writer, under the same name and key, so a drawing here would mean the stored
  // file was not accepted.
  EXPECT_EQ(cached().pixels, painting().pixels);
  EXPECT_EQ(made_, 0) << "read back from what the writer stored";
}

}  // namespace
