// Where a line of Japanese may break: between phrases (a word with the particles and endings
// that lean on it), never inside a word. The desktop asks ICU's phrase line breaking
// (`ja@lw=phrase`); the browser build reads the same break points from a table that the desktop
// program computed for the game's fixed texts at build time (phrase_table.h).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine::ui {

/// True when `paragraph` holds a Japanese or other CJK character: such text breaks between
/// phrases; other text breaks at spaces.
bool hasCjk(std::string_view paragraph);

/// Byte offsets, ascending, inside `paragraph` (text without '\n') where a new line may begin:
/// each lies strictly between 0 and the paragraph's size, at the start of a code point. A text
/// the breaker does not know (the browser's table lacks it) gets the breaks of the pieces it
/// knows inside it.
std::vector<std::size_t> phraseBreaks(std::string_view paragraph);

/// Where the browser build finds its table, relative to the game's files (engine/paths.h).
inline constexpr const char* kPhraseTablePath = "text/ja-phrase-breaks.tsv";

}  // namespace engine::ui
