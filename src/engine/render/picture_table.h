// The picture table (data/pictures.json) read and checked: every picture of the atlas with the
// emoji it is drawn from and its hue turn, tint, painted band, rank badge and crown. Every mistake
// is reported as "<file>: picture \"<name>\", field \"<field>\": <problem>".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

/// A vertical strip of a picture painted in a colour of its own, keeping the picture's shading
/// (the pale saddle of a dark tapir drawn from a pig).
struct PictureBand {
  /// The strip's left and right edges, fractions of the picture's width (0 <= from < to <= 1).
  float from = 0, to = 1;
  Color paint;
};

struct PictureEntry {
  std::string name;
  /// The character drawn (the first of `emoji` that is not a joiner or variation selector); 0
  /// for a picture drawn by our own code instead.
  char32_t codePoint = 0;
  /// The name of that drawn picture (kDrawnPictures), when no emoji.
  std::string drawn;
  /// Degrees to turn the colours.
  std::optional<float> hue;
  /// Multiplied into the colours outside the band.
  std::optional<Color> tint;
  std::optional<PictureBand> band;
  /// The rank badge drawn in a corner, 1 to kMaxBadge; 0: none.
  int badge = 0;
  bool crown = false;
};

/// The pictures our own code draws where the emoji font has none (engine/render/shapes.h).
inline constexpr const char* kDrawnPictures[] = {"pillow"};

struct PictureTable {
  static constexpr int kColumns = 16;
  static constexpr int kMinCell = 16, kMaxCell = 512;
  static constexpr int kMaxBadge = 4;
  /// The sheet may be no taller than this (the picture cache refuses larger ones).
  static constexpr int kMaxSheetHeight = 16384;

  int cell = 128;
  std::vector<PictureEntry> pictures;
};

/// Reads `text`; throws engine::DataFileError naming `file`, the picture and the field.
PictureTable readPictureTable(std::string_view text, const std::string& file);

}  // namespace engine
