// Writing pictures as PNG files.
#pragma once

#include <string>

#include "engine/render/bitmap.h"

namespace engine::platform {

/// Writes `bitmap` to `path`; throws std::runtime_error saying why it could not.
void savePng(const Bitmap& bitmap, const std::string& path);
/// Reads a PNG; an empty bitmap when the file is missing or unreadable.
Bitmap loadPng(const std::string& path);

}  // namespace engine::platform
