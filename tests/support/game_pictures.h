// Whole-game tests build the picture atlas and backdrops once per test run and copy them into
// each game's cache folder (building them is slow).
#pragma once

#include <filesystem>

#include "app/game.h"
#include "app/options.h"
#include "support/game_fixture.h"

namespace testing_support {

/// A data folder in which a headless game has drawn its pictures once.
inline const std::filesystem::path& warmGameFolder() {
  static TempDir dir;
  static const bool kBuilt = [] {
    app::Options options;
    options.headless = true;
    options.dataDir = dir.path().string();
    app::Game game(options);
    return true;
  }();
  (void)kBuilt;
  return dir.path();
}

/// Copies the drawn pictures into `to`'s cache (a --data-dir game keeps it in cache/).
inline void copyGamePictures(const std::filesystem::path& to) {
  std::filesystem::create_directories(to / "cache");
  for (const auto& entry : std::filesystem::directory_iterator(warmGameFolder() / "cache")) {
    if (entry.is_regular_file() && entry.path().extension() == ".pic")
      std::filesystem::copy_file(entry.path(), to / "cache" / entry.path().filename());
  }
}

}  // namespace testing_support
