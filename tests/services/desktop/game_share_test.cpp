// The whole program's wiring: the desktop services the Game installs take a real screenshot
// of the drawn frame for the share routine.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game.h"
#include "engine/platform/png.h"
#include "services/button_share.h"
#include "services/desktop/share_notice.h"
#include "support/fake_services.h"

namespace {

TEST(GameShare, SharePressWritesTheScreenAsImagePngAndShowsTheNotice) {
  bool quiet = engine::setLogToStderr(false);
  fakes::TempDir dir;
  {
    app::Options options;
    options.headless = true;
    options.dataDir = dir.str();
    options.lang = "en";
    app::Game game(options);
    auto& eng = game.engine();
    eng.stepFrames(2);
    auto& button = eng.createObject("ButtonShare").addBehaviour<ButtonShare>();
    eng.stepFrames(1);
    button.onClick();
    eng.stepFrames(2);
    engine::Bitmap picture = engine::platform::loadPng(dir.str() + "/image.png");
    EXPECT_EQ(picture.width, game.frontend().screen().width());
    EXPECT_EQ(picture.height, game.frontend().screen().height());
    auto* notice = eng.findBehaviour<services::desktop::ShareNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->pathText().getText(), dir.str() + "/image.png");
  }
  engine::setLogToStderr(quiet);
}

}  // namespace
