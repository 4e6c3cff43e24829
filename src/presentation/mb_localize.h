// The language switch: 0 = Japanese, 1 = every other language. Every text pair of the game is
// (Japanese, English) in that order.
//
// As a behaviour it gives the label and/or picture of its object a Japanese and an English
// version, applied when the object starts (and again on SetLanguageUI).
#pragma once

#include <array>
#include <string>

#include "engine/object.h"

class mbLocalize : public engine::Behaviour {
 public:
  /// Picture names of the two versions (an empty name leaves the picture as it is).
  std::string m_image_jp, m_image_en;
  /// Label texts of the two versions.
  std::string m_text_jp, m_text_en;

  /// 0 when the device language is Japanese, else 1; read from the device at each call.
  static int getLanguageIndex();
  /// The element of a (Japanese, English) pair for the device language.
  static const std::string& pick(const std::array<std::string, 2>& pair) {
    return pair[static_cast<size_t>(getLanguageIndex())];
  }

  void start() override { SetLanguageUI(); }
  /// Sets the object's picture (interface image or world sprite) and label text to the
  /// device language's versions.
  void SetLanguageUI();
};
