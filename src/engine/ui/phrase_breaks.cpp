#include "engine/ui/phrase_breaks.h"

#include <cstdint>

#ifdef __EMSCRIPTEN__
#include <fstream>
#include <optional>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/ui/phrase_table.h"
#else
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>
#include <stdexcept>
#endif

namespace engine::ui {

bool hasCjk(std::string_view s) {
  for (std::size_t i = 0; i + 2 < s.size(); ++i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if ((lead >> 4) != 0xe) continue;
    const std::uint32_t c = ((lead & 0x0fU) << 12) |
                            ((static_cast<unsigned char>(s[i + 1]) & 0x3fU) << 6) |
                            (static_cast<unsigned char>(s[i + 2]) & 0x3fU);
    // Kana, CJK ideographs and their punctuation, full-width forms.
    if ((c >= 0x3000 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFF00 && c <= 0xFFEF))
      return true;
  }
  return false;
}

#ifdef __EMSCRIPTEN__

namespace {

// The table is the game's own fixed data, read once on first use; a page without it breaks
// between characters, as before the table existed, and says so once.
const PhraseTable* table() {
  static const std::optional<PhraseTable> kLoaded = []() -> std::optional<PhraseTable> {
    try {
      std::ifstream in(assetPath(kPhraseTablePath));
      if (!in) throw std::runtime_error("cannot be read");
      return PhraseTable::read(in);
    } catch (const std::exception& e) {
      logWarning(std::string("the phrase breaks of Japanese text are missing (") + e.what() +
                 "): lines break between characters");
      return std::nullopt;
    }
  }();
  return kLoaded ? &*kLoaded : nullptr;
}

}  // namespace

std::vector<std::size_t> phraseBreaks(std::string_view paragraph) {
  if (const PhraseTable* t = table()) return t->breaks(paragraph);
  std::vector<std::size_t> out;
  for (std::size_t i = 1; i < paragraph.size(); ++i) {
    if ((static_cast<unsigned char>(paragraph[i]) & 0xC0) != 0x80) out.push_back(i);
  }
  return out;
}

#else

namespace {

// One iterator per thread (an ICU iterator is not shared between threads), made on first use.
icu::BreakIterator& phraseIterator() {
  thread_local const std::unique_ptr<icu::BreakIterator> kIterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createLineInstance(icu::Locale("ja@lw=phrase"), status));
    if (U_FAILURE(status) || !made) {
      throw std::runtime_error(std::string("ICU cannot break Japanese into phrases: ") +
                               u_errorName(status));
    }
    return made;
  }();
  return *kIterator;
}

}  // namespace

std::vector<std::size_t> phraseBreaks(std::string_view paragraph) {
  // ICU counts UTF-16 units: the text is handed over one code point at a time, noting the byte
  // each unit starts at (a damaged byte becomes U+FFFD, so the two never drift apart).
  icu::UnicodeString text;
  std::vector<std::size_t> byteOfUnit;
  for (std::size_t i = 0; i < paragraph.size();) {
    const auto lead = static_cast<unsigned char>(paragraph[i]);
    std::size_t n = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xe  ? 3
                    : (lead >> 3) == 0x1e ? 4
                                          : 1;
    if (i + n > paragraph.size()) n = 1;
    UChar32 c = n == 1 ? (lead < 0x80 ? lead : 0xFFFD) : (lead & (0xff >> (n + 1)));
    for (std::size_t k = 1; k < n; ++k) {
      const auto cont = static_cast<unsigned char>(paragraph[i + k]);
      if ((cont & 0xC0) != 0x80) {
        n = 1;
        c = 0xFFFD;
        break;
      }
      c = (c << 6) | (cont & 0x3f);
    }
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    byteOfUnit.push_back(i);
    if (c > 0xFFFF) byteOfUnit.push_back(i);
    text.append(c);
    i += n;
  }
  byteOfUnit.push_back(paragraph.size());
  icu::BreakIterator& it = phraseIterator();
  it.setText(text);
  std::vector<std::size_t> out;
  for (std::int32_t b = it.next(); b != icu::BreakIterator::DONE; b = it.next()) {
    const std::size_t byte = byteOfUnit[static_cast<std::size_t>(b)];
    if (byte > 0 && byte < paragraph.size() && (out.empty() || out.back() < byte))
      out.push_back(byte);
  }
  return out;
}

#endif

}  // namespace engine::ui
