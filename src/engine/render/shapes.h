// Shapes drawn by our own code and used to build interface pictures: rounded rectangles,
// discs, soft glows. White, so the drawing can tint them.
#pragma once

#include <string>

#include "engine/render/bitmap.h"

namespace engine {

class Pictures;

/// The corner radius of the "shape.round" picture; its corners are that many pixels square.
inline constexpr int kRoundShapeRadius = 64;

/// A white rounded rectangle w x h with anti-aliased corners of `radius` pixels.
Bitmap roundedRect(int w, int h, float radius);
/// A white disc of `diameter` pixels.
Bitmap disc(int diameter);
/// A white disc whose alpha falls off from the centre (a soft light).
Bitmap glow(int diameter);
/// A picture the emoji font lacks, drawn in its flat style at `size` pixels square: one of
/// kDrawnPictures (engine/render/picture_table.h). Throws std::runtime_error for another name.
Bitmap drawnPicture(const std::string& name, int size);
/// Adds "shape.round", "shape.disc", "shape.glow" and "shape.white" to `pictures`.
void addShapePictures(Pictures& pictures);

}  // namespace engine
