/*
 * Picks Japanese for exactly "ja" and English for any other string.
 */
#include "core/language.h"

Language languageFromCode(const std::string& code) {
  return code == "ja" ? Language::Japanese : Language::English;
}
