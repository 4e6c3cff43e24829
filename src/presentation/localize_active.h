// Marks an object that exists in one language only: when it starts it hides itself unless the
// device language matches.
#pragma once

#include "engine/object.h"

class localizeActive : public engine::Behaviour {
 public:
  /// True: shown only in Japanese. False: shown only in the other languages.
  bool enableOnJp = true;

  void start() override;
};
