// The veterans' ladder: levels 1 to N of Hard, each adding one handicap to those below it,
// read from data/ladder.json and checked like the other catalogs.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "rules/handicaps.h"

struct LadderLevel {
  int level = 0;
  /// The name of its handicap kind (rules::kHandicapKinds) and what it adds.
  std::string handicap;
  int amount = 0;
  /// Percent this level adds to the score.
  int scorePercent = 0;
  /// What the level adds, as the mode screen says it (Japanese, English).
  std::array<std::string, 2> text;
};

class Ladder {
 public:
  /// The fewest levels a ladder file may hold.
  static constexpr int kMinLevels = 10;

  /// Throws CatalogError naming the file, the record and the field of any mistake.
  static Ladder fromFile(const std::string& path);
  static Ladder fromText(std::string_view text, const std::string& file);

  /// The highest level (0 for an empty ladder, as in a partial catalog).
  int top() const { return static_cast<int>(levels_.size()); }
  /// `level` held inside 0…top().
  int clamp(int level) const;
  /// Level `level` (1…top()).
  const LadderLevel& level(int level) const { return levels_.at(static_cast<size_t>(level - 1)); }
  /// The sum of the handicaps of levels 1…`level` (none at 0).
  rules::Handicaps handicapsAt(int level) const;

 private:
  std::vector<LadderLevel> levels_;
};
