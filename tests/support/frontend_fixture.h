// An engine with the real front end (fonts, picture atlas, offscreen software drawing). The
// atlas is built once per test run into a shared cache folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/engine.h"
#include "engine/platform/frontend.h"
#include "presentation/backdrops.h"
#include "support/game_fixture.h"

namespace testing_support {

inline const std::string& sharedPictureCache() {
  static TempDir dir;
  static const std::string kPath = dir.path().string();
  return kPath;
}

class FrontendFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::platform::FrontendConfig config;
    config.width = width;
    config.height = height;
    config.pictures = withPictures;
    config.cacheDir = sharedPictureCache();
    config.paintedPictures = backdrops::paintedPictures();
    frontend = std::make_unique<engine::platform::Frontend>(engine, config);
  }
  void TearDown() override {
    frontend.reset();
    GameFixture::TearDown();
  }

  /// Draws the frame and returns its pixels.
  engine::Bitmap draw() {
    frontend->render();
    return frontend->capture();
  }

  /// Distinct colours inside a screen rectangle (origin bottom-left) of a frame.
  static size_t distinctColours(const engine::Bitmap& frame, engine::Rect screen) {
    std::set<std::uint32_t> colours;
    int x0 = std::max(0, static_cast<int>(screen.x));
    int x1 = std::min(frame.width, static_cast<int>(screen.x + screen.w));
    int y0 = std::max(0, frame.height - static_cast<int>(screen.y + screen.h));
    int y1 = std::min(frame.height, frame.height - static_cast<int>(screen.y));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) colours.insert(frame.at(x, y) & 0xffffffu);
    }
    return colours.size();
  }

  int width = 1280, height = 1920;
  bool withPictures = true;
  engine::Engine engine;
  std::unique_ptr<engine::platform::Frontend> frontend;
};

}  // namespace testing_support
