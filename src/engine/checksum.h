// A fast checksum of bytes kept on disk (the caches), to tell a whole file from a damaged one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

/// FNV-1a over 8 bytes at a time (cached files are megabytes; one step a byte is slow).
std::uint64_t checksumOf(const void* data, std::size_t size);

}  // namespace engine
