// The picture atlas: every picture of data/pictures.json drawn from the colour emoji font
// (with hue turns, tints, rank badges and boss crowns) into one sheet, cached in the data folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/render/bitmap.h"

namespace engine {
class Pictures;
}

namespace engine::platform {

class TtfText;

struct Atlas {
  Bitmap sheet;
  std::vector<std::pair<std::string, Recti>> pictures;
  /// The mirrored cells of the badged pictures, after every picture's own cell.
  std::vector<std::pair<std::string, Recti>> mirrors;
};

/// The cells of the picture table `tableJson` without drawing them (the sheet stays empty).
/// Throws std::runtime_error for a table that is not valid JSON or has no pictures.
Atlas atlasLayout(const std::string& tableJson);

/// Builds the atlas from the picture table `tableJson`. Throws std::runtime_error naming a
/// picture whose emoji the font lacks or a malformed entry.
Atlas buildAtlas(const std::string& tableJson, TtfText& text);

/// Loads the atlas from `cacheDir` when a copy built from the same table is there, else builds
/// and stores it (a cache that cannot be written is only logged).
Atlas loadOrBuildAtlas(const std::string& tableJson, TtfText& text, const std::string& cacheDir);

/// Adds the atlas sheet and its pictures to `pictures`.
void addAtlas(Pictures& pictures, Atlas atlas);

inline constexpr const char* kEmojiFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

}  // namespace engine::platform
