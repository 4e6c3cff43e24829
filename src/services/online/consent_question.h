// The first-time question whether the player's runs go to the online boards. Yes and No each
// store the answer (the settings panel changes it later); Back closes it unanswered, to be asked
// again at the next start.
#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"

namespace services::online {

class ConsentQuestion : public engine::Behaviour {
 public:
  static inline const std::string kObjectName = "OnlineQuestion";
  /// The question's words (Japanese, English).
  static inline const std::string kQuestionJp =
      "あなたのプレイをオンラインランキングに載せますか？";
  static inline const std::string kQuestionEn = "Show your runs on the online boards?";

  /// Opens the question over every screen; `answered(on)` runs once, on Yes or No.
  static ConsentQuestion& open(engine::Engine& engine, std::function<void(bool)> answered);

  void answer(bool on);
  void close() { gameObject().destroy(); }

 private:
  std::function<void(bool)> answered_;
};

}  // namespace services::online
