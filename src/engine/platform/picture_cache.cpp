#include "engine/platform/picture_cache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/log.h"

namespace engine::platform {
namespace {

// Version 2 added the checksum: a file whose size or pixels do not match its header is drawn
// anew instead of being trusted.
constexpr char kMagic[8] = {'V', 'L', 'M', 'P', 'I', 'C', '2', 0};
constexpr std::int32_t kMaxSide = 16384;

struct Header {
  char magic[8];
  std::uint64_t key;
  std::int32_t width, height;
  std::uint64_t checksum;
};

std::uint64_t checksumOf(const Bitmap& b) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint32_t p : b.pixels) h = (h ^ p) * 1099511628211ull;
  return h;
}

Bitmap load(const std::string& path, std::uint64_t key, int width, int height) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return {};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  Header h{};
  Bitmap b;
  const bool ours =
      std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kMagic, 8) == 0 && h.key == key;
  if (ours && h.width > 0 && h.height > 0 && h.width <= kMaxSide && h.height <= kMaxSide &&
      (width == 0 || h.width == width) && (height == 0 || h.height == height) &&
      size == sizeof h + std::uintmax_t(h.width) * std::uintmax_t(h.height) * 4) {
    b = Bitmap(h.width, h.height);
    if (std::fread(b.pixels.data(), 4, b.pixels.size(), f) != b.pixels.size() ||
        checksumOf(b) != h.checksum)
      b = {};
  }
  std::fclose(f);
  if (ours && b.empty()) logInfo("picture cache: \"" + path + "\" is not whole; drawing it anew");
  return b;
}

void store(const std::string& path, std::uint64_t key, const Bitmap& b) {
  // Written beside and renamed into place, so a crash never leaves half a picture.
  std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    logWarning("picture cache: cannot write \"" + tmp + "\"");
    return;
  }
  Header h{};
  std::memcpy(h.magic, kMagic, 8);
  h.key = key;
  h.width = b.width;
  h.height = b.height;
  h.checksum = checksumOf(b);
  bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 &&
            std::fwrite(b.pixels.data(), 4, b.pixels.size(), f) == b.pixels.size();
  ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(tmp, ec);
    logWarning("picture cache: cannot store \"" + path + "\"");
  }
}

}  // namespace

std::uint64_t cacheKey(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

Bitmap cachedBitmap(const std::string& dir, const std::string& name, std::uint64_t key,
                    const std::function<Bitmap()>& make, int width, int height) {
  if (dir.empty()) return make();
  std::string path = (std::filesystem::path(dir) / (name + ".pic")).string();
  Bitmap b = std::filesystem::exists(path) ? load(path, key, width, height) : Bitmap();
  if (!b.empty()) return b;
  b = make();
  if (!b.empty()) store(path, key, b);
  return b;
}

}  // namespace engine::platform
