// Pictures kept in the data folder between runs, so start-up does not paint them again.
// Stored raw (a short header with a checksum, and the pixels): reading is a copy, not a decode.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/bitmap.h"

namespace engine::platform {

/// The cached picture `name` of `dir` when it was made for `key` and is whole (its size and
/// checksum match its header, and it is `width` by `height` when those are not 0), else the
/// result of `make`, which is then stored (a cache that cannot be written is logged and
/// skipped). An empty `dir` always makes.
Bitmap cachedBitmap(const std::string& dir, const std::string& name, std::uint64_t key,
                    const std::function<Bitmap()>& make, int width = 0, int height = 0);

/// FNV-1a of `text`: a key that changes whenever what the picture is made from changes.
std::uint64_t cacheKey(const std::string& text);

}  // namespace engine::platform
