// A Japanese and an English version of an object's label and/or picture, applied in the game's
// language when the object starts (and again on SetLanguageUI). Every text pair of the game is
// (Japanese, English) in that order.
#pragma once

#include <array>
#include <string>

#include "core/language.h"
#include "engine/object.h"

class mbLocalize : public engine::Behaviour {
 public:
  /// Picture names of the two versions (an empty name leaves the picture as it is).
  std::string m_image_jp, m_image_en;
  /// Label texts of the two versions.
  std::string m_text_jp, m_text_en;

  /// `language` is the game's (GameContext::language).
  explicit mbLocalize(Language language) : language_(language) {}

  /// 0 when the device language is Japanese, else 1; read from the device at each call.
  /// Kept for the callers that are not yet handed the game's language; new code takes the
  /// language from its context.
  static int getLanguageIndex();
  /// The element of a (Japanese, English) pair for the device language (as above).
  static const std::string& pick(const std::array<std::string, 2>& pair) {
    return pair[static_cast<size_t>(getLanguageIndex())];
  }

  void start() override { SetLanguageUI(); }
  /// Sets the object's picture (interface image or world sprite) and label text to the
  /// versions of the game's language.
  void SetLanguageUI();
  Language language() const { return language_; }

 private:
  Language language_;
};
