// Hides its object as soon as its one-shot animation has played to the end (entry puffs and
// other animated marks that are shown again later rather than destroyed).
#pragma once

#include "engine/object.h"

namespace engine {
class Animator;
}

class Appearing : public engine::Behaviour {
 public:
  /// Its own animation player, taken when it starts.
  engine::Ref<engine::Animator> animator;

  void start() override;
  void update() override;

 private:
  bool ended_ = false;
};
