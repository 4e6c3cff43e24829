#include "server/names.h"

#include <cstdint>
#include <vector>

namespace server {

namespace {

constexpr std::size_t kMaxCharacters = 16;

/// Decodes strict UTF-8 (no overlong forms, no surrogates); false on anything else.
bool decode(std::string_view text, std::vector<char32_t>& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      c = lead & 0x07;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

/// Characters that draw nothing or change how others draw: controls, the format characters
/// (zero-width spaces and joiners, direction marks and overrides, the byte-order mark), the
/// invisible fillers and the private-use and unassigned planes' specials.
bool invisible(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
  if (c == 0xAD || c == 0x34F || c == 0x61C || c == 0x115F || c == 0x1160 || c == 0x17B4 ||
      c == 0x17B5 || c == 0x180E || c == 0x3164 || c == 0xFEFF || c == 0xFFA0)
    return true;
  if (c >= 0x180B && c <= 0x180F) return true;    // Mongolian variation selectors
  if (c >= 0x200B && c <= 0x200F) return true;    // zero-width spaces, joiners, marks
  if (c >= 0x2028 && c <= 0x202E) return true;    // separators, embeddings, overrides
  if (c >= 0x2060 && c <= 0x206F) return true;    // word joiner, invisible operators, isolates
  if (c >= 0xFE00 && c <= 0xFE0F) return true;    // variation selectors
  if (c >= 0xFFF0 && c <= 0xFFFF) return true;    // specials
  if (c >= 0xE000 && c <= 0xF8FF) return true;    // private use
  if (c >= 0x1D173 && c <= 0x1D17A) return true;  // musical formatting
  if (c >= 0xE0000 && c <= 0xE0FFF) return true;  // tags, supplementary variation selectors
  if (c >= 0xF0000) return true;                  // private use planes
  return false;
}

/// Spaces trimmed from the ends (inside, one space between words is a name's own).
bool space(char32_t c) {
  return c == ' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
         c == 0x205F || c == 0x1680;
}

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::optional<std::string> cleanName(std::string_view raw, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Far longer than any name: not worth decoding.
  if (raw.size() > 256) return fail("the name is longer than 16 characters");
  std::vector<char32_t> chars;
  if (!decode(raw, chars)) return fail("the name is not UTF-8 text");
  std::size_t first = 0;
  std::size_t last = chars.size();
  while (first < last && space(chars[first])) ++first;
  while (last > first && space(chars[last - 1])) --last;
  for (std::size_t i = first; i < last; ++i)
    if (invisible(chars[i])) return fail("the name holds a control or invisible character");
  if (last == first) return fail("the name is empty");
  if (last - first > kMaxCharacters) return fail("the name is longer than 16 characters");
  std::string out;
  for (std::size_t i = first; i < last; ++i) append(out, chars[i]);
  return out;
}

}  // namespace server
