// An interface text label in Noto Sans CJK: wraps to its rectangle's width (words in English,
// characters in Japanese), honours explicit line breaks, aligns in nine ways, and can carry an
// outline or a drop shadow. The drawn text is cached by the renderer until it changes.
#pragma once

#include <string>

#include "engine/ui/ui_graphic.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public UiGraphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  /// Font size in canvas units.
  float fontSize = 48;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Wrap lines at the rectangle's width; else each line runs on.
  bool wrap = true;
  /// Shrinks the font (down to a third) until the text fits the rectangle.
  bool shrinkToFit = false;
  /// Line height as a multiple of the font's.
  float lineSpacing = 1;
  bool bold = false;
  /// Outline width in canvas units (0 = none).
  float outlineWidth = 0;
  Color outlineColor = Color::black();
  /// Drop-shadow offset in canvas units (0, 0 = none), down-right is (+x, -y).
  Vec2 shadowOffset{0, 0};
  Color shadowColor{0, 0, 0, 0.5f};

  /// The text-size scale already in fontSize, and shrinkToFit as it was before a scale above
  /// 1 turned it on (both kept by TextSize).
  float appliedTextScale = 1;
  bool shrinkAtNormalSize = false;

  void setText(const std::string& value) { text = value; }
  const std::string& getText() const { return text; }
};

}  // namespace engine::ui
