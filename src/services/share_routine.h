// The share routine: a fresh screenshot "image.png" in the data folder, then the share sheet
// with it. The screenshot is written at the end of the frame, so the routine polls once per
// frame until the file exists.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

class ShareRoutine {
 public:
  static inline const std::string kImageFileName = "image.png";

  /// The screenshot's full path in the data folder of `engine`'s services ("" without one).
  static std::string imagePath(engine::Engine& engine);

  /// Deletes an earlier screenshot, asks for a new one and waits for it to share `text`.
  void start(engine::Engine& engine, const std::string& text);
  /// Called once per frame by the owning behaviour: shares every routine whose file exists.
  void poll(engine::Engine& engine);
  /// Routines still waiting for their screenshot.
  size_t waiting() const { return texts_.size(); }

 private:
  std::vector<std::string> texts_;
};
