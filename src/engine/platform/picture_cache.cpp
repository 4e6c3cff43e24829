#include "engine/platform/picture_cache.h"
#include "engine/threads.h"

#include <zstd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/checksum.h"
#include "engine/log.h"

namespace engine::platform {
namespace {

// Version 2 added the checksum: a file whose size or pixels do not match its header is drawn
// anew instead of being trusted. Version 3 stores the pixels as a zstd frame (which carries a
// checksum of the pixels too); the header's checksum covers the stored bytes.
constexpr char kMagic[8] = {'V', 'L', 'M', 'P', 'I', 'C', '3', 0};
constexpr std::int32_t kMaxSide = 16384;
// The fastest level: the sheets are mostly clear pixels and shrink tenfold even so.
constexpr int kLevel = 1;

// A build that ships its caches (the browser's) squeezes them harder once, at build time:
// VELMORA_CACHE_LEVEL, a zstd level.
int compressionLevel() {
  const char* asked = std::getenv("VELMORA_CACHE_LEVEL");
  if (!asked || !*asked) return kLevel;
  const int level = std::atoi(asked);
  return level >= 1 && level <= ZSTD_maxCLevel() ? level : kLevel;
}

struct Header {
  char magic[8];
  std::uint64_t key;
  std::int32_t width, height;
  std::uint64_t checksum;
  std::uint64_t storedSize;
};

std::uint64_t checksumOf(const std::vector<char>& bytes) {
  return engine::checksumOf(bytes.data(), bytes.size());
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
      size == sizeof h + h.storedSize) {
    std::vector<char> stored(h.storedSize);
    const size_t pixelBytes = size_t(h.width) * size_t(h.height) * 4;
    if (std::fread(stored.data(), 1, stored.size(), f) == stored.size() &&
        checksumOf(stored) == h.checksum &&
        ZSTD_getFrameContentSize(stored.data(), stored.size()) == pixelBytes) {
      b = Bitmap(h.width, h.height);
      const size_t got = ZSTD_decompress(b.pixels.data(), pixelBytes, stored.data(), stored.size());
      if (ZSTD_isError(got) || got != pixelBytes) b = {};
    }
  }
  std::fclose(f);
  if (ours && b.empty()) logInfo("picture cache: \"" + path + "\" is not whole; drawing it anew");
  return b;
}

void write(const std::string& path, std::uint64_t key, const Bitmap& b) {
  const size_t pixelBytes = b.pixels.size() * 4;
  std::vector<char> stored(ZSTD_compressBound(pixelBytes));
  ZSTD_CCtx* cctx = ZSTD_createCCtx();
  ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, compressionLevel());
  ZSTD_CCtx_setParameter(cctx, ZSTD_c_checksumFlag, 1);
  // Compressed by a few threads where the library has them (ignored where it does not).
  ZSTD_CCtx_setParameter(cctx, ZSTD_c_nbWorkers, 4);
  const size_t n = ZSTD_compress2(cctx, stored.data(), stored.size(), b.pixels.data(), pixelBytes);
  ZSTD_freeCCtx(cctx);
  if (ZSTD_isError(n)) {
    logWarning("picture cache: cannot compress \"" + path + "\": " + ZSTD_getErrorName(n));
    return;
  }
  stored.resize(n);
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
  h.checksum = checksumOf(stored);
  h.storedSize = stored.size();
  bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 &&
            std::fwrite(stored.data(), 1, stored.size(), f) == stored.size();
  ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(tmp, ec);
    logWarning("picture cache: cannot store \"" + path + "\"");
  }
}

}  // namespace

PictureWriter::~PictureWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void PictureWriter::store(std::string path, std::uint64_t key, Bitmap bitmap) {
  if (!kThreadsAvailable) {
    write(path, key, bitmap);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(path), key, std::move(bitmap)});
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  changed_.notify_all();
}

void PictureWriter::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void PictureWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and all stored
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    write(job.path, job.key, job.bitmap);
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

bool hasCachedPicture(const std::string& dir, const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(dir) / (name + ".pic"), ec);
}

std::uint64_t cacheKey(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

Bitmap cachedBitmap(const std::string& dir, const std::string& name, std::uint64_t key,
                    const std::function<Bitmap()>& make, int width, int height,
                    PictureWriter* writer) {
  if (dir.empty()) return make();
  std::string path = (std::filesystem::path(dir) / (name + ".pic")).string();
  // An entry that cannot even be looked at (a link loop, a folder without access) is as good
  // as missing: drawn anew, and the new file takes its name.
  std::error_code ec;
  Bitmap b = std::filesystem::exists(path, ec) ? load(path, key, width, height) : Bitmap();
  if (!b.empty()) return b;
  b = make();
  if (b.empty()) return b;
  if (writer) {
    writer->store(path, key, b);
  } else {
    write(path, key, b);
  }
  return b;
}

}  // namespace engine::platform
