// The picture atlas: every picture of data/pictures.json drawn from the colour emoji font
// (with hue turns, tints, rank badges and boss crowns) into one sheet, cached in the data folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/render/bitmap.h"

namespace engine {
class Pictures;
struct PictureTable;
}  // namespace engine

namespace engine::platform {

class TtfText;
class PictureWriter;

struct Atlas {
  Bitmap sheet;
  std::vector<std::pair<std::string, Recti>> pictures;
  /// The mirrored cells of the badged pictures, after every picture's own cell.
  std::vector<std::pair<std::string, Recti>> mirrors;
};

/// Builds the atlas from the checked picture table. Throws engine::DataFileError naming `file`
/// and a picture whose emoji the font lacks.
Atlas buildAtlas(const PictureTable& table, TtfText& text,
                 const std::string& file = "data/pictures.json");
/// The same from the text of the picture table `file`; throws engine::DataFileError for any
/// mistake in it, naming the file, the picture and the field.
Atlas buildAtlas(const std::string& tableJson, TtfText& text,
                 const std::string& file = "data/pictures.json");

/// Loads the atlas from `cacheDir` when a whole copy built from the same table is there, else
/// builds and stores it (a cache that cannot be written is only logged).
/// A built sheet is stored by `writer` when given (off this thread), else at once.
Atlas loadOrBuildAtlas(const std::string& tableJson, TtfText& text, const std::string& cacheDir,
                       const std::string& file = "data/pictures.json",
                       PictureWriter* writer = nullptr);

/// Adds the atlas sheet and its pictures to `pictures`.
void addAtlas(Pictures& pictures, Atlas atlas);

inline constexpr const char* kEmojiFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

}  // namespace engine::platform
