// The picture table (data/pictures.json) read and checked: every picture of the atlas with the
// emoji it is drawn from and its hue turn, tint, rank badge and crown. Every mistake is reported
// as "<file>: picture \"<name>\", field \"<field>\": <problem>".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

struct PictureEntry {
  std::string name;
  /// The character drawn (the first of `emoji` that is not a joiner or variation selector).
  char32_t codePoint = 0;
  /// Degrees to turn the colours.
  std::optional<float> hue;
  std::optional<Color> tint;
  /// The rank badge drawn in a corner, 1 to kMaxBadge; 0: none.
  int badge = 0;
  bool crown = false;
};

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
