// The --screenshot file: the last frame as a PNG, written so that a failed write is noticed.
#pragma once

#include <string>

#include "engine/render/bitmap.h"

namespace app {

/// Writes `frame` as a PNG to `path`. Throws std::runtime_error naming the file and the reason
/// (a missing folder, a full disk) when any part of the write fails.
void writeScreenshot(const engine::Bitmap& frame, const std::string& path);

}  // namespace app
