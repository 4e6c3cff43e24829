// Buttons that open the maker's pages outside the game.
#pragma once

#include <string>

#include "engine/object.h"
#include "velmora_settings.h"

/// Opens the maker's page on the social network.
class ButtonTwitter : public engine::Behaviour {
 public:
  static inline const std::string URL{settings::SOCIAL_URL};
  void OnClick();
};

/// Opens the maker's developer page in the Android app store.
class ButtonDeveloperPage : public engine::Behaviour {
 public:
  static inline const std::string URL{settings::DEVELOPER_URL};
  void OnClick();
};
