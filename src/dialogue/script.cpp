/*
 * Constructing a TalkScript runs the three fillers, each for its own tables; linesIn then copies
 * out one language.
 */
#include "dialogue/script.h"

std::vector<std::string> linesIn(Language language, const LineTable& table) {
  std::vector<std::string> lines;
  lines.reserve(table.size());
  for (const auto& row : table) lines.push_back(pick(language, row));
  return lines;
}

TalkScript::TalkScript() {
  fillShopScript(*this);
  fillTutorialScript(*this);
  fillStoryScript(*this);
}
