/*
 * Checks the gallery's pictures at three levels: the bitmaps themselves, the tiles on a rendered
 * frame, and the image file the program writes. Tests that add sections do so before loading the
 * scene, because the load is what runs the section builders, and they remove them by name at the
 * end. Screen rectangles have y going up while bitmap rows go down, so coverage() converts between
 * the two. The last test runs the program as a separate process and uses none of the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/ids.h"
#include "engine/paths.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "scenes/gallery.h"
#include "scenes/scenes.h"
#include "support/frontend_fixture.h"

namespace {

class GalleryTest : public testing_support::FrontendFixture {
 protected:
  // The share of pixels in a screen rectangle that differ from `background`.
  static double coverage(const engine::Bitmap& frame, engine::Rect r, std::uint32_t background) {
    int x0 = static_cast<int>(r.x), x1 = static_cast<int>(r.x + r.w);
    // Flips y: in a frame 1920 high, a rectangle at y = 100 with height 200 covers rows 1620 up
    // to, but not including, 1820.
    int y0 = frame.height - static_cast<int>(r.y + r.h), y1 = frame.height - static_cast<int>(r.y);
    long differ = 0, all = 0;
    // Clipped to the frame, so a rectangle partly outside is measured by its visible part alone.
    for (int y = std::max(0, y0); y < std::min(frame.height, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(frame.width, x1); ++x) {
        ++all;
        // The mask drops the top byte, so `background` must be a plain 24-bit colour; with its top
        // byte set, every pixel would count as different.
        if ((frame.at(x, y) & 0xffffffu) != background) ++differ;
      }
    }
    // A rectangle wholly outside the frame has no pixels and gives 0 instead of dividing by zero.
    return all ? static_cast<double>(differ) / static_cast<double>(all) : 0;
  }
};

TEST_F(GalleryTest, EveryCardTreasureAndCharacterHasAPicture) {
  const auto& pictures = frontend->pictures();
  std::vector<std::string> wanted;
  // Names are built from the ids, so a card or treasure added to the enums is checked here without
  // touching this test.
  for (int i = 0; i < kCardIdCount; ++i) {
    wanted.push_back("card." + std::string(cardIdName(static_cast<CardId>(i))));
  }
  for (int i = 0; i < kTreasureIdCount; ++i) {
    wanted.push_back("treasure." + std::string(treasureIdName(static_cast<TreasureId>(i))));
  }
  for (const char* n :
       {"hero",         "sheep",         "origin",       "rabbit",        "rabbit_twin",
        "ruby",         "treasure_box",  "tool.heal",    "tool.upgrade",  "tool.delete",
        "release.life", "release.power", "release.gold", "icon.sound_on", "icon.sound_off",
        "icon.ranking", "icon.share",    "icon.deck",    "icon.back",     "icon.close",
        "bg.field1",    "bg.field2",     "bg.field3",    "bg.universe"}) {
    wanted.emplace_back(n);
  }
  for (const auto& name : wanted) {
    engine::Bitmap b = pictures.pixels(name);
    ASSERT_FALSE(b.empty()) << name;
    size_t opaque = 0;
    std::set<std::uint32_t> colours;
    for (auto p : b.pixels) {
      // The top byte is alpha; colours are gathered from the more opaque pixels only, so faint
      // edges do not add to the variety.
      if ((p >> 24) > 128) {
        ++opaque;
        colours.insert(p);
      }
    }
    // More than an eighth of the pixels must be opaque: for a 64 by 64 picture, more than 512 of
    // 4096.
    EXPECT_GT(opaque, b.pixels.size() / 8) << name << " is nearly empty";
    EXPECT_GT(colours.size(), 12u) << name << " is nearly flat";
  }
  // Family members differ (by their rank badge), bosses differ from the family's pictures.
  EXPECT_NE(pictures.pixels("card.Dog1").pixels, pictures.pixels("card.Dog2").pixels);
  EXPECT_NE(pictures.pixels("card.Dog1").pixels, pictures.pixels("card.DogBoss1").pixels);
}

TEST_F(GalleryTest, ScreenshotShowsEveryPictureAndTheText) {
  scenes::registerAll(engine, context());
  engine.loadSceneNow("Gallery");
  engine.stepFrames(60);
  engine::Bitmap frame = draw();
  EXPECT_EQ(frontend->frameRenderer().missingPictures(), 0);
  EXPECT_GT(distinctColours(frame, {0, 0, 1280, 1920}), 5000u);

  // Every picture of the table has its tile, and the tile's picture really drew.
  std::ifstream in(engine::assetPath("data/pictures.json"));
  std::stringstream text;
  text << in.rdbuf();
  auto table = nlohmann::json::parse(text.str()).at("pictures");
  // Guards the loop below, which would pass without checking anything if the table were empty.
  ASSERT_GT(table.size(), 170u);
  auto* content = engine.find("Content");
  ASSERT_NE(content, nullptr);
  auto* section = content->findChild("Pictures");
  ASSERT_NE(section, nullptr);
  for (const auto& [name, entry] : table.items()) {
    auto* tile = section->findChild(name);
    ASSERT_NE(tile, nullptr) << name;
    auto* picture = tile->findChild("Picture");
    ASSERT_NE(picture, nullptr) << name;
    engine::Rect r = picture->getBehaviour<engine::ui::RectTransform>()->screenRect();
    // With y going up, a positive r.y means the bottom edge of the picture is still above the
    // bottom of the screen.
    ASSERT_GT(r.y, 0) << name << " is off the screen";
    // Drawn: a good share of its square differs from the plain tile behind it.
    EXPECT_GT(coverage(frame, r, 0x2C2742u), 0.12) << name << " did not draw";
  }

  // Both paragraphs drew text: many shades of ink inside their boxes.
  auto* textSection = content->findChild("Text");
  ASSERT_NE(textSection, nullptr);
  for (const char* box : {"English", "Japanese"}) {
    auto* o = textSection->findChild(box);
    ASSERT_NE(o, nullptr);
    engine::Rect r = o->getBehaviour<engine::ui::RectTransform>()->screenRect();
    EXPECT_GT(distinctColours(frame, r), 60u) << box;
  }
}

TEST_F(GalleryTest, SectionsAddedByOtherSubsystemsFollowTheBuiltInOnes) {
  // Tells the builders apart: 10 means the second ran once and the first not at all, while both
  // together would give 11.
  int builds = 0;
  scenes::gallery::addSection(
      engine, {"Sounds", [&](engine::GameObject& content, float) {
                 ++builds;
                 engine::ui::createText(content, "Probe", "probe", 20, {0, 1}, {0, 0}, {100, 30});
                 return 30.f;
               }});
  scenes::gallery::addSection(engine, {"Sounds", [&](engine::GameObject&, float) {
                                         builds += 10;  // replaces the first one
                                         return 30.f;
                                       }});
  scenes::registerAll(engine, context());
  engine.loadSceneNow("Gallery");
  EXPECT_EQ(builds, 10);
  auto* content = engine.find("Content");
  ASSERT_NE(content, nullptr);
  ASSERT_NE(content->findChild("Sounds"), nullptr);
  // A higher sibling index means the section was placed later in the content than the built-in
  // one.
  EXPECT_GT(content->findChild("Sounds")->siblingIndex(),
            content->findChild("Animations")->siblingIndex());
  // The builders hold references to locals of this test, so the section must not stay registered
  // after it.
  scenes::gallery::removeSection(engine, "Sounds");
}

TEST_F(GalleryTest, DraggingScrollsTheSectionsWithinTheirLength) {
  // The builder creates nothing; the 2000 it returns is enough to make the content taller than the
  // screen.
  scenes::gallery::addSection(engine, {"Tall", [](engine::GameObject&, float) { return 2000.f; }});
  scenes::registerAll(engine, context());
  engine.loadSceneNow("Gallery");
  engine.stepFrames(1);
  auto* content = engine.find("Content")->getBehaviour<engine::ui::RectTransform>();
  auto& input = frontend->input();
  // Start the drag on a picture tile: tiles have no handlers of their own.
  input.press({600, 1700});
  input.move({600, 1800});
  // From the press at 1700 to 2300 is 600, and the content must move by all of it: nothing is lost
  // to the distance that starts a drag.
  input.move({600, 2300});
  input.release();
  engine.stepFrames(1);
  EXPECT_NEAR(content->anchoredPosition().y, 600, 0.5f);
  input.press({600, 1000});
  input.move({600, 200000});  // far past the end
  input.release();
  engine.stepFrames(1);
  // The furthest scroll is the content's height less the 1920 of the screen; the drag far past the
  // end has to stop exactly there.
  float overflow = content->sizeDelta.y - 1920;
  EXPECT_GT(overflow, 1900);
  EXPECT_NEAR(content->anchoredPosition().y, overflow, 0.5f);
  scenes::gallery::removeSection(engine, "Tall");
}

// The program built with these tests: $VELMORA_BINARY, else the one beside the test binary.
std::string programPath() {
  // A variable that is set but empty counts as unset.
  if (const char* b = std::getenv("VELMORA_BINARY"); b && *b) return b;
  // On Linux this link leads to the running test binary, so the program is looked for in the same
  // directory whatever the working directory is.
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "velmora").string();
}

TEST(GalleryProgram, WritesTheGalleryScreenshot) {
  std::string binary = programPath();
  ASSERT_TRUE(std::filesystem::exists(binary)) << binary;
  // Holds both the screenshot and the program's data, so the run does not use a player's own save
  // directory.
  testing_support::TempDir dir;
  std::string png = dir.file("g.png");
  std::string cmd = binary + " --scene Gallery --headless --frames 60 --screenshot " + png +
                    " --data-dir " + dir.path().string() + " 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream f(png, std::ios::binary);
  // A PNG file starts with one non-text byte followed by the letters "PNG", hence the offset of 1
  // below. The zeroed buffer makes a missing or empty file fail the comparison.
  char sig[8] = {};
  f.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

}  // namespace
