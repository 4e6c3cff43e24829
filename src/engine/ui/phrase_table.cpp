/*
 * Holds the break offsets of known texts and answers break queries from them, with no language
 * rules of its own. Rows come in through read, which checks them and passes them to add; write
 * turns the table back into rows. Each text is kept twice, in texts_ with its offsets and in
 * byFirstByte_ for finding it inside a longer text, so both must change together. All offsets
 * count UTF-8 bytes, not characters.
 */
#include "engine/ui/phrase_table.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>

namespace engine::ui {
namespace {

// A stray continuation byte counts as 1, so a scan over damaged text still moves forward.
std::size_t codePointLength(unsigned char lead) {
  return lead < 0x80           ? 1
         : (lead >> 5) == 0x6  ? 2
         : (lead >> 4) == 0xe  ? 3
         : (lead >> 3) == 0x1e ? 4
                               : 1;
}

// Matches the ASCII space and the three-byte ideographic space U+3000; `i` must be inside `s`.
bool isSpaceAt(std::string_view s, std::size_t i) {
  return s[i] == ' ' || s.substr(i, 3) == "\xE3\x80\x80";
}

std::vector<std::size_t> parseOffsets(std::string_view field, std::size_t textSize, int line) {
  std::vector<std::size_t> out;
  while (!field.empty()) {
    const std::size_t comma = field.find(',');
    const std::string_view number = field.substr(0, comma);
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars stops at the first character that is no digit, so the end check is what rejects
    // "9x".
    if (error != std::errc() || end != number.data() + number.size() || value == 0 ||
        value >= textSize || (!out.empty() && value <= out.back())) {
      throw std::runtime_error("phrase table, line " + std::to_string(line) +
                               ": a break must be a rising offset inside the text, not \"" +
                               std::string(number) + "\"");
    }
    out.push_back(value);
    if (comma == std::string_view::npos) break;
    field.remove_prefix(comma + 1);
  }
  return out;
}

}  // namespace

void PhraseTable::add(std::string text, std::vector<std::size_t> breaks) {
  if (text.empty()) return;
  auto& bucket = byFirstByte_[static_cast<unsigned char>(text.front())];
  // A replaced text already has its place in the bucket; inserting it again would duplicate it.
  if (texts_.find(text) == texts_.end()) {
    const auto at = std::find_if(bucket.begin(), bucket.end(),
                                 [&](const std::string& t) { return t.size() < text.size(); });
    bucket.insert(at, text);
  }
  texts_[std::move(text)] = std::move(breaks);
}

PhraseTable PhraseTable::read(std::istream& in) {
  PhraseTable table;
  std::string row;
  int line = 0;
  while (std::getline(in, row)) {
    ++line;
    if (row.empty()) continue;
    const std::size_t tab = row.find('\t');
    // A tab in first place is valid and means a text without breaks; an empty text is not.
    if (tab == std::string::npos || tab + 1 >= row.size()) {
      throw std::runtime_error("phrase table, line " + std::to_string(line) +
                               ": expected the breaks, a tab and the text");
    }
    std::string text = row.substr(tab + 1);
    auto breaks = parseOffsets(std::string_view(row).substr(0, tab), text.size(), line);
    table.add(std::move(text), std::move(breaks));
  }
  return table;
}

void PhraseTable::write(std::ostream& out) const {
  const std::map<std::string_view, const std::vector<std::size_t>*> sorted = [&] {
    std::map<std::string_view, const std::vector<std::size_t>*> m;
    for (const auto& [text, breaks] : texts_) m.emplace(text, &breaks);
    return m;
  }();
  for (const auto& [text, breaks] : sorted) {
    for (std::size_t i = 0; i < breaks->size(); ++i) out << (i ? "," : "") << (*breaks)[i];
    out << '\t' << text << '\n';
  }
}

std::vector<std::size_t> PhraseTable::breaks(std::string_view paragraph) const {
  // An empty list is an answer too: the text is known and has no breaks.
  if (const auto own = texts_.find(std::string(paragraph)); own != texts_.end()) return own->second;
  std::vector<std::size_t> out;
  std::size_t i = 0;
  while (i < paragraph.size()) {
    const std::string* piece = nullptr;
    if (const auto bucket = byFirstByte_.find(static_cast<unsigned char>(paragraph[i]));
        bucket != byFirstByte_.end()) {
      // Longest first, so the first match is the longest.
      for (const std::string& text : bucket->second) {
        // A single character is no piece: it would cut the words around it.
        if (text.size() > codePointLength(static_cast<unsigned char>(text.front())) &&
            paragraph.substr(i).starts_with(text)) {
          piece = &text;
          break;
        }
      }
    }
    if (piece) {
      out.push_back(i);
      // Stored offsets count from the piece's start. With only "ステージ " (13 bytes, no breaks)
      // known, "ステージ 12" collects 0 and 13, and the 0 is dropped at the end.
      for (std::size_t b : texts_.at(*piece)) out.push_back(i + b);
      i += piece->size();
      // A line never begins with a space: one after the piece is passed first.
      if (i < paragraph.size() && !isSpaceAt(paragraph, i)) out.push_back(i);
      continue;
    }
    const bool space = isSpaceAt(paragraph, i);
    i += codePointLength(static_cast<unsigned char>(paragraph[i]));
    // In a run of spaces only the last one gives a break: "a  b" breaks at 3.
    if (space && i < paragraph.size() && !isSpaceAt(paragraph, i)) out.push_back(i);
  }
  std::erase_if(out, [&](std::size_t b) { return b == 0 || b >= paragraph.size(); });
  std::sort(out.begin(), out.end());
  // Adjacent pieces both report their shared border.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace engine::ui
