/*
 * Reads the ladder file into levels, checking each record as it goes, and adds levels up into the
 * handicaps of a run. A level keeps its handicap kind by name, and kindNamed turns that name back
 * into the table entry with its range and target field.
 */
#include "core/ladder.h"

#include <algorithm>

#include "core/catalog_error.h"
#include "core/catalog_json.h"

namespace {

const std::vector<std::string> kFields = {"level",        "handicap", "amount",
                                          "scorePercent", "text",     "textEng"};

const rules::HandicapKind* kindNamed(const std::string& name) {
  for (const auto& kind : rules::kHandicapKinds)
    if (name == kind.name) return &kind;
  return nullptr;
}

}  // namespace

Ladder Ladder::fromFile(const std::string& path) {
  return fromText(catalog::readCatalogFile(path), path);
}

Ladder Ladder::fromText(std::string_view text, const std::string& file) {
  const nlohmann::json records = catalog::recordArray(text, file, "levels");
  std::vector<std::string> kindNames;
  for (const auto& kind : rules::kHandicapKinds) kindNames.emplace_back(kind.name);
  Ladder ladder;
  int index = 0;
  for (const auto& object : records) {
    catalog::RecordReader r(object, file, index);
    LadderLevel level;
    // Levels open one by one, so they are numbered in order from 1 with no gap.
    level.level = r.integer("level", true, 0, 1, 1000);
    if (level.level != index + 1)
      r.fail("level", "must be " + std::to_string(index + 1) + ", the record's place in the file");
    r.nameRecord("level " + std::to_string(level.level));
    r.rejectUnknown(kFields);
    // choice() refuses a name outside the table the list was built from, so kindNamed below cannot
    // return null.
    level.handicap = kindNames.at(static_cast<size_t>(r.choice("handicap", true, 0, kindNames)));
    const rules::HandicapKind* kind = kindNamed(level.handicap);
    level.amount = r.integer("amount", true, 0, kind->min, kind->max);
    level.scorePercent = r.integer("scorePercent", true, 0, 1, 100);
    level.text = {r.text("text", true), r.text("textEng", true)};
    ladder.levels_.push_back(std::move(level));
    ++index;
  }
  if (ladder.top() < kMinLevels) {
    throw CatalogError(file, "", "levels",
                       "holds " + std::to_string(ladder.top()) +
                           " levels; a ladder needs at least " + std::to_string(kMinLevels));
  }
  return ladder;
}

int Ladder::clamp(int level) const { return std::clamp(level, 0, top()); }

// Levels accumulate, also within one kind: if level 2 adds 1 and level 5 adds 2 to the same field,
// level 5 gives 3 and level 4 gives 1. Zero or a negative level adds nothing, and one above the
// top counts as the top.
rules::Handicaps Ladder::handicapsAt(int level) const {
  rules::Handicaps sum;
  for (int i = 1; i <= clamp(level); ++i) {
    // `this->` is needed because the parameter hides the method of the same name.
    const LadderLevel& l = this->level(i);
    if (const rules::HandicapKind* kind = kindNamed(l.handicap)) sum.*kind->field += l.amount;
    sum.scorePercent += l.scorePercent;
  }
  return sum;
}
