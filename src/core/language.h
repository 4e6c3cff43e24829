// The language the game speaks. Every text pair of the game is (Japanese, English) in that order.
#pragma once

#include <array>
#include <string>

enum class Language { Japanese = 0, English = 1 };

/// Japanese for a language code starting "ja", English for every other.
Language languageFromCode(const std::string& code);

/// The element of a (Japanese, English) pair for `language`.
inline const std::string& pick(Language language, const std::array<std::string, 2>& pair) {
  return pair[static_cast<size_t>(language)];
}
inline const std::string& pick(Language language, const std::string& japanese,
                               const std::string& english) {
  return language == Language::Japanese ? japanese : english;
}

/// Both versions of a label's words and the language they are shown in now. A builder given
/// these keeps the pair on the label, so a language change relabels it in place.
struct LocalText {
  std::string japanese, english;
  Language language = Language::Japanese;

  const std::string& shown() const { return pick(language, japanese, english); }
};
