// Controller of the title scene: frame settings, the profile, the start and resume buttons.
#pragma once

#include <string>

#include "core/save_data.h"
#include "engine/object.h"

class GameManager : public engine::Behaviour {
 public:
  void start() override;

  /// The best-result text of `mode` in the device language ("Stage:21\nScore:5400").
  static std::string resultText(Mode mode, SaveData& saveData);

  void clickNormalStartButton();
  void clickHardStartButton();
  void clickNormalNorubyStartButton();
  void clickHardNoRubyStartButton();
  void clickSuspendButton();
};
