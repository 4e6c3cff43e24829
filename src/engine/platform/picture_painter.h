// The painted pictures a start has to paint (none of them cached yet), behind the first frame:
// the one the first screen shows at once, on the cores there are, and the others after it one
// at a time on a helper thread at a lower priority. A picture a screen asks for before its turn
// is painted where it is asked for, so nothing waits behind a picture it does not show;
// whatever is not painted when the game closes is left for a later start.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/bitmap.h"

namespace engine::platform {

class PicturePainter {
 public:
  /// Paints on `threads` threads and stores the picture; returns an empty bitmap (and stores
  /// nothing) when `stop` became true on the way.
  using Paint = std::function<Bitmap(int threads, const std::atomic<bool>& stop)>;

  PicturePainter() = default;
  ~PicturePainter();
  PicturePainter(const PicturePainter&) = delete;
  PicturePainter& operator=(const PicturePainter&) = delete;

  /// Adds a picture to paint, in the order given; the first one added is painted first, at
  /// full speed.
  void add(const std::string& name, Paint paint);
  /// Starts painting (on the calling thread when the build has no threads: then each is
  /// painted when asked for).
  void start();
  /// The picture `name`: painted by now, waited for while the helper paints it, or painted
  /// here and now when its turn has not come.
  Bitmap take(const std::string& name);
  /// Stops the helper (the painting under way is given up) and waits for it.
  void finish();

 private:
  enum class State { Waiting, Painting, Done };
  struct Job {
    std::string name;
    Paint paint;
    State state = State::Waiting;
    Bitmap picture;
  };
  void run();
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<std::unique_ptr<Job>> jobs_;
  std::atomic<bool> stop_{false};
  std::thread helper_;
};

}  // namespace engine::platform
