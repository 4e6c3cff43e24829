// Marks an object that exists in one language only: when it starts it hides itself unless the
// game's language matches.
#pragma once

#include "core/language.h"
#include "engine/object.h"

class LanguageOnly : public engine::Behaviour {
 public:
  /// True: shown only in Japanese. False: shown only in the other languages.
  bool enableOnJp = true;

  /// `language` is the game's (GameContext::language).
  explicit LanguageOnly(Language language) : language_(language) {}

  void start() override;

 private:
  Language language_;
};
