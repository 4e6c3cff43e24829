// A table of phrase breaks for fixed texts, one text a line: the byte offsets where a new line
// may begin, a tab, and the text ("9,21\tカードを場にドラッグしてね。"). The desktop program
// writes it from ICU for every Japanese text of the game (the browser build's); the browser
// reads its breaks from it instead of carrying ICU.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::ui {

class PhraseTable {
 public:
  /// Adds (or replaces) the breaks of `text`.
  void add(std::string text, std::vector<std::size_t> breaks);
  /// Reads the table's text form; throws std::runtime_error naming the line of a damaged row.
  static PhraseTable read(std::istream& in);
  /// Writes the text form, texts in byte order (so a build writes the same file again).
  void write(std::ostream& out) const;
  std::size_t size() const { return texts_.size(); }

  /// The breaks of `paragraph`: its own when the table has it; else those of the longest known
  /// texts found inside it from the left (the fixed pieces of a composed text, "ステージ " of
  /// "ステージ 12"), with a break at each piece's ends and after each space outside them.
  std::vector<std::size_t> breaks(std::string_view paragraph) const;

 private:
  std::unordered_map<std::string, std::vector<std::size_t>> texts_;
  /// The known texts by their first byte, longest first.
  std::unordered_map<unsigned char, std::vector<std::string>> byFirstByte_;
};

}  // namespace engine::ui
