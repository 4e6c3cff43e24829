// Sharing a screenshot: ButtonShare with the game's promotional text, ShareController with
// the picture alone.
#pragma once

#include <string>

#include "engine/object.h"
#include "services/share_routine.h"

class ButtonShare : public engine::Behaviour {
 public:
  /// The promotional text, the same in every language.
  static std::string shareText();

  void onClick();
  void share();
  void update() override;

 private:
  ShareRoutine routine_;
};

class ShareController : public engine::Behaviour {
 public:
  void share();
  void update() override;

 private:
  ShareRoutine routine_;
};
