/*
 * Builds a table of phrase breaks for the game's Japanese text. writePhraseTable asks
 * japaneseTexts for the lines, which come from the string values of the JSON files in `data` and
 * the string literals of the C++ sources under `src`. The sources go through a small scanner, not
 * a compiler: its helpers share one index into the code, each leaving it just past what it read.
 * Nothing is kept between calls, and unreadable input or a failed write ends in an exception.
 */
#include "app/japanese_texts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/ui/phrase_breaks.h"
#include "engine/ui/phrase_table.h"

namespace app {

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read \"" + path.string() + "\"");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void collectJson(const nlohmann::json& value, std::vector<std::string>& out) {
  if (value.is_string()) {
    out.push_back(value.get<std::string>());
  } else if (value.is_structured()) {
    // Iterating an object yields its values, so keys are not collected.
    for (const auto& item : value) collectJson(item, out);
  }
}

// The literal starting at `i` (its opening quote), escapes resolved; `i` ends past its quote.
std::string readLiteral(const std::string& code, size_t& i) {
  std::string text;
  for (++i; i < code.size() && code[i] != '"'; ++i) {
    if (code[i] != '\\' || i + 1 >= code.size()) {
      text += code[i];
      continue;
    }
    const char e = code[++i];
    switch (e) {
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'x': {
        size_t end = i + 1;
        while (end < code.size() && std::isxdigit(static_cast<unsigned char>(code[end]))) ++end;
        // Each \x escape gives one byte, so "\xe3\x81\x82" becomes the three UTF-8 bytes of one
        // kana.
        text += static_cast<char>(std::stoi(code.substr(i + 1, end - i - 1), nullptr, 16));
        // Stops on the last digit, since the loop's own ++i steps past it.
        i = end - 1;
        break;
      }
      default:
        text += e;  // \" \\ \'
    }
  }
  ++i;
  return text;
}

// Past blanks and comments from `i`.
size_t skipBlanks(const std::string& code, size_t i) {
  while (i < code.size()) {
    if (std::isspace(static_cast<unsigned char>(code[i]))) {
      ++i;
    } else if (code.compare(i, 2, "//") == 0) {
      // Stays on the newline, which the next pass skips as a blank.
      i = code.find('\n', i);
      if (i == std::string::npos) return code.size();
    } else if (code.compare(i, 2, "/*") == 0) {
      i = code.find("*/", i + 2);
      if (i == std::string::npos) return code.size();
      i += 2;
    } else {
      break;
    }
  }
  return i;
}

}  // namespace

std::vector<std::string> stringLiterals(const std::string& code) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < code.size()) {
    // Comments go first, so a quote or apostrophe inside one never starts a literal.
    const size_t next = skipBlanks(code, i);
    if (next != i) {
      i = next;
      continue;
    }
    const char c = code[i];
    if (c == '\'') {  // a character literal ('"', '\'') or a digit separator
      // The search starts beyond the first character, or beyond an escaped one, so '"' and '\''
      // end at their real closing quote. A close more than 8 away is taken for another token's,
      // and only this quote is skipped.
      const size_t close = code.find('\'', i + (code[i + 1] == '\\' ? 3 : 2));
      i = (close == std::string::npos || close > i + 8) ? i + 1 : close + 1;
    } else if (c == 'R' && code.compare(i, 2, "R\"") == 0 &&
               (i == 0 || !std::isalnum(static_cast<unsigned char>(code[i - 1])))) {
      const size_t open = code.find('(', i);
      // The delimiter between R" and ( must return at the end: R"x(a)x" is closed by )x" and gives
      // a.
      const std::string close = ")" + code.substr(i + 2, open - i - 2) + "\"";
      const size_t end = code.find(close, open);
      out.push_back(code.substr(open + 1, end - open - 1));
      i = end == std::string::npos ? code.size() : end + close.size();
    } else if (c == '"') {
      // U"…", u"…" and L"…" are lists of characters in code, never a text shown.
      const bool wide = i > 0 && (code[i - 1] == 'U' || code[i - 1] == 'L' ||
                                  (code[i - 1] == 'u' && (i < 2 || code[i - 2] != '8')));
      // Wide literals are read too, though dropped below, so that their contents are not scanned
      // as code.
      std::string text = readLiteral(code, i);
      // "one " "two" is one literal.
      for (size_t after = skipBlanks(code, i); after < code.size() && code[after] == '"';
           after = skipBlanks(code, i)) {
        i = after;
        text += readLiteral(code, i);
      }
      if (!wide) out.push_back(std::move(text));
    } else {
      ++i;
    }
  }
  return out;
}

std::vector<std::string> japaneseTexts(const std::string& root) {
  std::vector<std::string> texts;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(root) / "data")) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  for (const auto& path : files) {
    try {
      collectJson(nlohmann::json::parse(readFile(path)), texts);
    } catch (const nlohmann::json::exception& e) {
      throw std::runtime_error("\"" + path.string() + "\": " + e.what());
    }
  }
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / "src")) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    for (auto& literal : stringLiterals(readFile(entry.path())))
      texts.push_back(std::move(literal));
  }
  // The set drops duplicates and sorts, so the result does not depend on the order in which
  // folders are listed.
  std::set<std::string> paragraphs;
  for (const auto& text : texts) {
    std::istringstream lines(text);
    // Each line of a text becomes its own entry.
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (engine::ui::hasCjk(line)) paragraphs.insert(line);
    }
  }
  return {paragraphs.begin(), paragraphs.end()};
}

int writePhraseTable(const std::string& root, const std::string& file, std::ostream& progress) {
  engine::ui::PhraseTable table;
  for (auto& text : japaneseTexts(root)) {
    // A tab would end the table's text early; no text of the game has one.
    if (text.find('\t') != std::string::npos) continue;
    // Must come before the next line, which moves `text` away.
    auto breaks = engine::ui::phraseBreaks(text);
    table.add(std::move(text), std::move(breaks));
  }
  const fs::path parent = fs::path(file).parent_path();
  if (!parent.empty()) fs::create_directories(parent);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  table.write(out);
  // Closing flushes the buffer, so a write that fails only then still shows in the check below.
  out.close();
  if (!out) throw std::runtime_error("cannot write the phrase table \"" + file + "\"");
  progress << "phrase breaks of " << table.size() << " Japanese texts in " << file << "\n";
  return 0;
}

}  // namespace app
