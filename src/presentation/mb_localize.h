// The language switch: 0 = Japanese, 1 = every other language. Every text pair of the game is
// (Japanese, English) in that order.
#pragma once

#include <array>
#include <string>

struct mbLocalize {
  /// 0 when the device language is Japanese, else 1; read from the device at each call.
  static int getLanguageIndex();
  /// The element of a (Japanese, English) pair for the device language.
  static const std::string& pick(const std::array<std::string, 2>& pair) {
    return pair[static_cast<size_t>(getLanguageIndex())];
  }
};
