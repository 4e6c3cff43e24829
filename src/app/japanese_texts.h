// Every Japanese text the game can show, gathered from its source tree: the browser build's
// table of phrase breaks is made from them (--write-phrase-breaks), and the tests check the line
// breaks of each.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

/// The paragraphs (texts split at their line breaks) holding kana or ideographs, each once, in
/// byte order: every string of the data files (`root`/data/*.json) and every string literal of
/// the sources (`root`/src, .cpp and .h; adjacent literals joined, comments skipped). Throws
/// std::runtime_error naming a file that cannot be read or parsed.
std::vector<std::string> japaneseTexts(const std::string& root);

/// The string literals of C++ source `code` (escapes resolved, adjacent literals joined).
std::vector<std::string> stringLiterals(const std::string& code);

/// Writes the phrase table (engine/ui/phrase_table.h) of japaneseTexts(`root`) to `file`, with
/// the breaks of this program's phrase breaking, and says how many texts on `progress`; returns
/// the exit code.
int writePhraseTable(const std::string& root, const std::string& file, std::ostream& progress);

}  // namespace app
