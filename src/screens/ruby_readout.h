// The ruby balance counter of the power-release screen and the ruby shop. Other screens lower
// the shown amount by writing `ruby`; the text follows at the next frame.
#pragma once

#include "engine/object.h"

struct GameContext;

class RubyReadout : public engine::Behaviour {
 public:
  explicit RubyReadout(const GameContext& context) : context_(context) {}

  /// Holds the ui::Text; this object's own when unset.
  engine::ObjectRef text;
  /// The amount to show.
  int ruby = 0;
  /// The amount last drawn.
  int rubyOld = 0;

  void start() override { onEnable(); }
  /// Each time it is shown: the stored balance.
  void onEnable() override;
  void update() override;

 private:
  void draw();
  const GameContext& context_;
};
