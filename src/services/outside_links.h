// Buttons that open the maker's pages outside the game.
#pragma once

#include <string>

#include "engine/object.h"
#include "velmora_settings.h"

/// Opens the maker's page on the social network.
class ButtonTwitter : public engine::Behaviour {
 public:
  static inline const std::string kUrl{settings::SOCIAL_URL};
  void onClick();
};

/// Opens the maker's developer page in the Android app store.
class ButtonDeveloperPage : public engine::Behaviour {
 public:
  static inline const std::string kUrl{settings::DEVELOPER_URL};
  void onClick();
};
