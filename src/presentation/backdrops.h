// The field backgrounds and the starry "universe", painted by our own code (portrait 2:3).
#pragma once

#include <atomic>
#include <vector>

#include "engine/platform/frontend.h"
#include "engine/render/bitmap.h"

namespace backdrops {

enum class Backdrop {
  Meadow,    ///< "bg.field1": green hills and a dirt road under a spring sky
  Autumn,    ///< "bg.field2": red-gold forest edge at dusk
  Twilight,  ///< "bg.field3": violet night ruins lit by lanterns
  Universe,  ///< "bg.universe": deep space, nebulae and stars
};

/// Paints `backdrop` at width x height pixels (deterministic), in bands on `threads` threads
/// (0: as many as the processor has, at most 8). The specks are sized for a 640 x 960 picture,
/// so any size shows the same scene.
/// With a `stop` that becomes true while it paints, it gives up and returns an empty bitmap.
engine::Bitmap paintBackdrop(Backdrop backdrop, int width, int height, int threads = 0,
                             const std::atomic<bool>* stop = nullptr);
/// The four backdrops as the front end paints them, at the screen's size, on the threads it
/// gives them.
std::vector<engine::platform::PaintedPicture> paintedPictures();

}  // namespace backdrops
