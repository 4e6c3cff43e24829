// Pictures kept in the data folder between runs, so start-up does not paint them again.
// Stored compressed with zstd (a short header with a checksum, then the frame): a start reads a
// few megabytes and unpacks them at memory speed. Writing can be left to a thread of its own so
// that the first frame does not wait for the disk.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/render/bitmap.h"

namespace engine::platform {

/// Stores pictures on a thread of its own, in the order given. The destructor waits for every
/// picture given to be stored.
class PictureWriter {
 public:
  PictureWriter() = default;
  ~PictureWriter();
  PictureWriter(const PictureWriter&) = delete;
  PictureWriter& operator=(const PictureWriter&) = delete;

  void store(std::string path, std::uint64_t key, Bitmap bitmap);
  /// Returns once everything given so far is stored.
  void wait();

 private:
  struct Job {
    std::string path;
    std::uint64_t key;
    Bitmap bitmap;
  };
  void run();
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  bool busy_ = false, stopping_ = false;
  std::thread thread_;
};

/// The cached picture `name` of `dir` when it was made for `key` and is whole (its size and
/// checksum match its header, and it is `width` by `height` when those are not 0), else the
/// result of `make`, which is then stored (by `writer` when given, else at once; a cache that
/// cannot be written is logged and skipped). An empty `dir` always makes.
Bitmap cachedBitmap(const std::string& dir, const std::string& name, std::uint64_t key,
                    const std::function<Bitmap()>& make, int width = 0, int height = 0,
                    PictureWriter* writer = nullptr);

/// Whether `dir` holds a cached picture `name` (whole or not: cachedBitmap checks).
bool hasCachedPicture(const std::string& dir, const std::string& name);

/// FNV-1a of `text`: a key that changes whenever what the picture is made from changes.
std::uint64_t cacheKey(const std::string& text);

}  // namespace engine::platform
