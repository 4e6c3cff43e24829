// An interface picture: a named picture (or a plain colour) filling its rectangle, optionally
// with rounded corners and an outline, grey, mirrored, or partly filled (gauges).
#pragma once

#include <string>

#include "engine/ui/ui_graphic.h"

namespace engine::ui {

enum class FillMethod { Horizontal, Vertical };

class Image : public UiGraphic {
 public:
  /// Name of a picture of the picture library; empty draws the plain colour.
  std::string picture;
  /// Drawn in shades of grey (an unavailable item).
  bool grey = false;
  /// Keeps the picture's proportions inside the rectangle (centred).
  bool preserveAspect = false;
  bool flipX = false;
  /// Rounded corners, radius in canvas units (0 = square; only for a plain colour).
  float cornerRadius = 0;
  /// An outline drawn around the shape, width in canvas units (0 = none).
  float outlineWidth = 0;
  Color outlineColor = Color::black();
  /// Part of the rectangle drawn, 0 to 1, from the left (Horizontal) or the bottom (Vertical).
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;

  void setPicture(std::string name) { picture = std::move(name); }
  const std::string& getPicture() const { return picture; }
};

}  // namespace engine::ui
