// The field backgrounds and the starry "universe", painted by our own code (portrait 2:3).
#pragma once

#include "engine/render/bitmap.h"

namespace engine {

class Pictures;

enum class Backdrop {
  Meadow,    ///< "bg.field1": green hills and a dirt road under a spring sky
  Autumn,    ///< "bg.field2": red-gold forest edge at dusk
  Twilight,  ///< "bg.field3": violet night ruins lit by lanterns
  Universe,  ///< "bg.universe": deep space, nebulae and stars
};

/// Paints `backdrop` at width x height pixels (deterministic).
Bitmap paintBackdrop(Backdrop backdrop, int width, int height);
/// Adds the four backdrops to `pictures` at width x height.
void addBackdropPictures(Pictures& pictures, int width = 480, int height = 720);

}  // namespace engine
