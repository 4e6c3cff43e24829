// The player's text size: every interface text of an engine drawn larger by one factor. A text
// grown past its box shrinks back to fit it, so a larger size never spills over.
#pragma once

#include "engine/engine.h"

namespace engine::ui {

class Text;

class TextSize : public System {
 public:
  /// The factor of the large size.
  static constexpr float kLarge = 1.25f;

  /// 1 is the layout's own size.
  float scale = 1;

  /// Brings every text's size to the current scale (after the frame's updates, before drawing).
  void afterUpdate(Engine& engine) override;
  /// Scales one text from the scale it carries to `scale`.
  static void apply(Text& text, float scale);
  /// The TextSize installed in `engine`, installed at scale 1 when missing.
  static TextSize& of(Engine& engine);

 private:
  /// Until a scale other than 1 is chosen there is nothing to walk.
  bool everScaled_ = false;
};

}  // namespace engine::ui
