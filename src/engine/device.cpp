/*
 * Answers language and date queries from the device's override when one is set, otherwise afresh
 * from the operating system; language codes from either source pass through the same
 * normalisation, so they compare alike.
 */
#include "engine/device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <ctime>

namespace engine {
namespace {

// Stops at the first non-letter, so "ja_JP.UTF-8" gives "ja"; null gives an empty string.
std::string normalise(const char* raw) {
  std::string code;
  for (const char* p = raw; p && *p && std::isalpha(static_cast<unsigned char>(*p)); ++p) {
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  }
  return code;
}

std::string osLanguage() {
  // SDL reads the platform's preferred locales (LANGUAGE/LC_ALL/LANG on Linux, the system
  // settings on phones).
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string code = locales[0].language ? normalise(locales[0].language) : "";
    SDL_free(locales);
    // "C.UTF-8" shrinks to "c", which names no language, so the search moves on to the
    // environment.
    if (!code.empty() && code != "c" && code != "posix") return code;
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* v = std::getenv(var); v && *v) {
      std::string code = normalise(v);
      if (!code.empty() && code != "c" && code != "posix") return code;
    }
  }
  return "en";
}

}  // namespace

namespace device {

std::string systemLanguage() { return osLanguage(); }

int systemDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0: 5 March 2024 gives 20240305.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace device

std::string Device::language() const {
  return languageOverride_.empty() ? osLanguage() : languageOverride_;
}

void Device::setLanguageOverride(const std::string& code) {
  // Input without a leading letter normalises to empty and so clears the override.
  languageOverride_ = normalise(code.c_str());
}

int Device::localDate() const { return dateOverride_ != 0 ? dateOverride_ : device::systemDate(); }

}  // namespace engine
