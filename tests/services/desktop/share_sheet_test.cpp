/*
 * Covers the desktop sharing path: a screenshot is requested, written as a PNG at the end of the
 * frame, and then announced by a ShareNotice while the share text goes to the clipboard. The
 * fixture replaces the frame source and the clipboard with functions that record their use. The
 * link tests check how file addresses are built and which addresses may be opened. The last test
 * uses a real Frontend to compare the saved picture with the drawn one.
 */
#include "services/desktop/desktop_share_sheet.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/frontend.h"
#include "engine/platform/png.h"
#include "services/button_share.h"
#include "services/desktop/desktop_screen_capture.h"
#include "services/desktop/share_notice.h"
#include "services/desktop/system_url_opener.h"
#include "support/fake_services.h"
#include "tap.h"

namespace {

using services::desktop::DesktopScreenCapture;
using services::desktop::DesktopShareSheet;
using services::desktop::ShareNotice;

// The red row at y = 10 and the single pixel at (3, 90) make flipped rows or swapped colour
// channels show up in a comparison. That pixel's alpha of 0x80 does the same for lost
// transparency.
engine::Bitmap testFrame() {
  engine::Bitmap frame(64, 96, 0xff204080);
  for (int x = 0; x < 64; ++x) frame.at(x, 10) = 0xffff0000;
  frame.at(3, 90) = 0x80ffffff;
  return frame;
}

class DesktopShareTest : public fakes::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    auto& set = services::platform(eng);
    set.capture = std::make_unique<DesktopScreenCapture>(dir.str(), [this] {
      ++framesTaken;
      return testFrame();
    });
    // Returning true reports that the copy worked, and the notice then says that the text is on
    // the clipboard.
    set.shareSheet = std::make_unique<DesktopShareSheet>(eng, [this](const std::string& t) {
      clipboard.push_back(t);
      return true;
    });
  }
  int framesTaken = 0;
  std::vector<std::string> clipboard;
};

TEST_F(DesktopShareTest, ScreenshotIsAPngOfTheFrameWrittenAtTheEndOfTheFrame) {
  auto& capture = *services::platform(eng).capture;
  capture.captureScreenshot("image.png");
  const std::string path = dir.str() + "/image.png";
  // captureScreenshot only notes the request, so no file may exist until a frame has ended.
  EXPECT_FALSE(std::filesystem::exists(path));
  eng.stepFrames(1);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loader chooses its own pixel format, so the surface is converted to the 32-bit ARGB layout
  // that Bitmap values use before pixels are compared.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_NE(argb, nullptr);
  engine::Bitmap expected = testFrame();
  EXPECT_EQ(argb->w, expected.width);
  EXPECT_EQ(argb->h, expected.height);
  int mismatches = 0;
  for (int y = 0; y < argb->h; ++y) {
    // pitch is the row length in bytes and can be larger than the width times four, so each row is
    // found by byte offset.
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<char*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) mismatches += row[x] != expected.at(x, y);
  }
  EXPECT_EQ(mismatches, 0);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(loaded);
}

TEST_F(DesktopShareTest, ScreenshotsStayInTheDataFolder) {
  auto& capture = *services::platform(eng).capture;
  for (const char* name : {"../image.png", "sub/image.png", "", ".."})
    capture.captureScreenshot(name);
  eng.stepFrames(1);
  // A count of zero shows that these names are turned down before a frame is even taken.
  EXPECT_EQ(framesTaken, 0);
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::path(dir.str()).parent_path() / "image.png"));
}

TEST_F(DesktopShareTest, ShareCopiesTheTextAndShowsWhereThePictureIs) {
  auto& button = eng.createObject("ButtonShare").addBehaviour<ButtonShare>();
  eng.stepFrames(1);
  button.onClick();
  // The picture is written only when a frame ends, so the notice can't be expected straight after
  // the click.
  eng.stepFrames(2);
  EXPECT_EQ(clipboard, std::vector<std::string>{ButtonShare::shareText()});
  ShareNotice* notice = eng.findBehaviour<ShareNotice>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->pathText().getText(), dir.str() + "/image.png");
  EXPECT_EQ(notice->clipboardText().getText(), "The share text is on your clipboard");
  fakes::tapOn(eng, notice->folderButton());
  // The button opens the folder that holds the picture, not the picture itself.
  EXPECT_EQ(urls->opened, std::vector<std::string>{services::desktop::fileUrl(dir.str())});
}

// A browser hands the picture over as a download: the notice names the file and offers no
// folder to open.
TEST_F(DesktopShareTest, ADownloadedPictureIsNamedWithoutAFolderToOpen) {
  ShareNotice& notice = ShareNotice::open(eng, dir.str() + "/image.png", true, true, true);
  eng.stepFrames(1);
  EXPECT_EQ(notice.pathText().getText(), "Downloaded: image.png");
  // The button object still exists in this case but is inactive.
  EXPECT_FALSE(notice.folderButton().gameObject().activeInHierarchy());
}

TEST_F(DesktopShareTest, PictureAloneLeavesTheClipboardAlone) {
  auto& controller = eng.createObject("Share").addBehaviour<ShareController>();
  eng.stepFrames(1);
  controller.share();
  eng.stepFrames(2);
  EXPECT_TRUE(clipboard.empty());
  ASSERT_NE(eng.findBehaviour<ShareNotice>(), nullptr);
  EXPECT_EQ(eng.findBehaviour<ShareNotice>()->clipboardText().getText(), "");
}

TEST(DesktopLinks, FileAddressesEscapeEverythingOutsideThePlainSet) {
  // Escaping works on UTF-8 bytes: the three Japanese characters take three bytes each and become
  // nine escapes. Slashes and hyphens stay as they are.
  EXPECT_EQ(services::desktop::fileUrl("/home/a b/データ"),
            "file:///home/a%20b/%E3%83%87%E3%83%BC%E3%82%BF");
  EXPECT_EQ(services::desktop::fileUrl("/x;rm -rf"), "file:///x%3Brm%20-rf");
}

TEST(DesktopLinks, OnlyWebAndFileAddressesAreHandedToTheSystem) {
  using services::desktop::SystemUrlOpener;
  struct Case {
    const char* url;
    bool allowed;
  };
  // Refused are a scheme with nothing after it, schemes other than web and file, text with no
  // scheme, and an address containing a line break.
  for (auto [url, allowed] :
       {Case{"https://example.com/dev", true}, Case{"http://example.com", true},
        Case{"file:///home/p/velmora", true}, Case{"https://", false},
        Case{"javascript:alert(1)", false}, Case{"ftp://x", false}, Case{"--help", false},
        Case{"https://a\nb", false}})
    EXPECT_EQ(SystemUrlOpener::allowed(url), allowed) << url;
}

}  // namespace

namespace {

TEST(DesktopScreenshot, PictureOfTheDrawnFrameMatchesWhatTheFrontendDrew) {
  bool quiet = engine::setLogToStderr(false);
  fakes::TempDir dir;
  engine::Engine eng;
  engine::platform::FrontendConfig config;
  config.width = 320;
  config.height = 480;
  config.pictures = false;
  engine::platform::Frontend frontend(eng, config);
  services::desktop::ShareNotice::open(eng, dir.str() + "/image.png", true, true);
  // Renders before reading back, so the picture holds the current frame, with the notice opened
  // above.
  DesktopScreenCapture capture(dir.str(), [&] {
    frontend.render();
    return frontend.capture();
  });
  eng.stepFrames(1);
  capture.captureScreenshot("image.png");
  // This capture is a local object that isn't installed in the engine's services, so the test ends
  // the frame for it by hand.
  capture.endOfFrame();
  engine::Bitmap saved = engine::platform::loadPng(dir.str() + "/image.png");
  // Reads the frontend again without rendering, so both pictures come from the same drawn frame.
  engine::Bitmap drawn = frontend.capture();
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved.width, 320);
  EXPECT_EQ(saved.height, 480);
  EXPECT_TRUE(saved.pixels == drawn.pixels);
  // The overlay is there: its panel colour is not the backdrop's.
  EXPECT_NE(saved.at(160, 240), saved.at(5, 5));
  engine::setLogToStderr(quiet);
}

}  // namespace
