/*
 * Hashes whole 8-byte words, then leftover bytes singly: 11 bytes take one word step and three
 * byte steps.
 */
#include "engine/checksum.h"

#include <cstring>

namespace engine {

std::uint64_t checksumOf(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::uint64_t h = 1469598103934665603ull;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word = 0;
    // Copying avoids an unaligned read.
    std::memcpy(&word, bytes + i, 8);
    h = (h ^ word) * 1099511628211ull;
  }
  for (; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

}  // namespace engine
