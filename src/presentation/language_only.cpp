/*
 * Hides the object at start when enableOnJp disagrees with the game's language.
 */
#include "presentation/language_only.h"

void LanguageOnly::start() {
  if ((language_ == Language::Japanese) != enableOnJp) gameObject().setActive(false);
}
