// Buttons that open the maker's pages outside the game, each its own address, in the system's
// browser. When nothing could open it a short notice says so over the button's screen.
#pragma once

#include <string>

#include "engine/object.h"
#include "velmora_settings.h"

namespace services {

/// Opens `url` with the engine's installed opener; on failure shows a notice for a few seconds
/// on the root canvas above `button`. True when the page was opened.
bool openOutsidePage(engine::GameObject& button, const std::string& url);

/// The notice's words (Japanese, English).
inline constexpr const char* kCannotOpenJp = "ページを開けませんでした";
inline constexpr const char* kCannotOpenEn = "The page could not be opened";
/// Seconds the notice stays up (unscaled: a paused game still clears it).
inline constexpr double kNoticeSeconds = 2.5;

}  // namespace services

/// Opens the maker's page on the social network.
class ButtonTwitter : public engine::Behaviour {
 public:
  static inline const std::string kUrl{settings::kSocialUrl};
  void onClick();
};

/// Opens the maker's page of their other games.
class ButtonDeveloperPage : public engine::Behaviour {
 public:
  static inline const std::string kUrl{settings::kDeveloperUrl};
  void onClick();
};
