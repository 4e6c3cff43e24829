#include "engine/platform/window_sizing.h"

#include <cmath>
#include <cstdlib>

namespace engine::platform {

PixelSize drawingSize(PixelSize points, PixelSize output, float lastDensity) {
  if (points.width <= 0 || points.height <= 0) return output;
  if (output.width > 0 && output.height > 0) {
    const float density = static_cast<float>(output.width) / static_cast<float>(points.width);
    // Even scaling: the height agrees with the width's density to within a pixel of rounding.
    if (std::fabs(static_cast<float>(points.height) * density -
                  static_cast<float>(output.height)) <= density + 0.5f) {
      return output;
    }
  }
  const float d = lastDensity > 0 ? lastDensity : 1;
  return {static_cast<int>(std::lround(static_cast<float>(points.width) * d)),
          static_cast<int>(std::lround(static_cast<float>(points.height) * d))};
}

}  // namespace engine::platform
