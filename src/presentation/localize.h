// A Japanese and an English version of an object's label and/or picture, applied in the game's
// language when the object starts (and again on setLanguageUi). Every text pair of the game is
// (Japanese, English) in that order.
#pragma once

#include <array>
#include <string>

#include "core/language.h"
#include "engine/object.h"

class Localize : public engine::Behaviour {
 public:
  /// Picture names of the two versions (an empty name leaves the picture as it is).
  std::string mImageJp, mImageEn;
  /// Label texts of the two versions.
  std::string mTextJp, mTextEn;

  /// `language` is the game's (GameContext::language).
  explicit Localize(Language language) : language_(language) {}

  void start() override { setLanguageUi(); }
  /// Sets the object's picture (interface image or world sprite) and label text to the
  /// versions of the game's language.
  void setLanguageUi();
  Language language() const { return language_; }
  /// The game's language after a change; setLanguageUi applies it.
  void setLanguage(Language language) { language_ = language; }

 private:
  Language language_;
};
