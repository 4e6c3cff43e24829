#include "engine/platform/picture_cache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/log.h"

namespace engine::platform {
namespace {

constexpr char kMagic[8] = {'V', 'L', 'M', 'P', 'I', 'C', '1', 0};

struct Header {
  char magic[8];
  std::uint64_t key;
  std::int32_t width, height;
};

Bitmap load(const std::string& path, std::uint64_t key) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  Header h{};
  Bitmap b;
  if (std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kMagic, 8) == 0 && h.key == key &&
      h.width > 0 && h.height > 0 && h.width <= 16384 && h.height <= 16384) {
    b = Bitmap(h.width, h.height);
    if (std::fread(b.pixels.data(), 4, b.pixels.size(), f) != b.pixels.size()) b = {};
  }
  std::fclose(f);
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
                    const std::function<Bitmap()>& make) {
  if (dir.empty()) return make();
  std::string path = (std::filesystem::path(dir) / (name + ".pic")).string();
  Bitmap b = load(path, key);
  if (!b.empty()) return b;
  b = make();
  if (!b.empty()) store(path, key, b);
  return b;
}

}  // namespace engine::platform
