// Everything the game needs to be seen and touched, set up in one place: the screen, input and
// picture library systems of an engine, the fonts, and a drawing back end.
#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render/frame_filter.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/pictures.h"
#include "engine/render/renderer.h"
#include "engine/screen.h"

namespace engine::platform {

class TtfText;
class PictureWriter;
class PicturePainter;

/// A picture the game paints in code, at the screen's size, so that drawing it is a plain copy.
struct PaintedPicture {
  std::string name;
  /// Part of its cache key: a new version paints it again.
  std::string version;
  /// Paints it on `threads` threads; gives up with an empty bitmap when `stop` becomes true.
  std::function<Bitmap(int width, int height, int threads, const std::atomic<bool>* stop)> paint;
};

struct FrontendConfig {
  int width = Screen::kReferenceWidth;
  int height = Screen::kReferenceHeight;
  /// Build the emoji picture atlas (tests of layout alone may skip it).
  bool pictures = true;
  /// Folder where the built atlas is cached ("" = no cache).
  std::string cacheDir;
  /// Painted beside the atlas (with `pictures`), and cached with it.
  std::vector<PaintedPicture> paintedPictures;
  /// The painted picture the first screen shows: painted first when not cached ("" = none
  /// first).
  std::string firstPicture;
};

class Frontend {
 public:
  /// Installs Screen, Input and Pictures into `engine` (before its first scene loads) and
  /// opens the fonts. Throws std::runtime_error when a font or the picture table is missing.
  Frontend(Engine& engine, const FrontendConfig& config);
  ~Frontend();
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  /// Draws into an offscreen surface of the screen's size (made on first use) unless a
  /// window renderer was attached. With `onlyChanges`, renderIfChanged() skips a frame that
  /// would draw exactly what the last one drew.
  void useRenderer(std::unique_ptr<Renderer> renderer, bool onlyChanges = false);
  /// Draws the current state of the scene (no state changes).
  void render();
  /// Draws like render() but leaves the back end alone when the frame equals the last one
  /// drawn (unless `force`); returns whether it drew, and so whether to present.
  bool renderIfChanged(bool force);
  void present();
  /// The last drawn frame.
  Bitmap capture();
  /// Writes the last drawn frame as PNG; throws saying why it could not.
  void saveScreenshot(const std::string& path);

  Engine& engine() { return engine_; }
  Screen& screen() { return *screen_; }
  Input& input() { return *input_; }
  Pictures& pictures() { return *pictures_; }
  FrameRenderer& frameRenderer();
  Renderer& renderer();
  TextRasterizer& text();

 private:
  void addPaintedPictures(const FrontendConfig& config);
  Engine& engine_;
  Screen* screen_;
  Input* input_;
  Pictures* pictures_;
  std::unique_ptr<TtfText> text_;
  // Stores newly made pictures while the game starts; waits for them when the frontend goes.
  // Shared with the painted pictures that may be read after the frontend has gone.
  std::shared_ptr<PictureWriter> writer_;
  // Painted pictures not in the cache, painted behind the first frame. They store into the
  // writer, so the helper is stopped before it goes, however the frontend goes (a constructor
  // that throws too); one asked for later is painted then.
  struct Painting {
    std::shared_ptr<PicturePainter> painter;
    Painting();
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;
    ~Painting();
  };
  Painting painting_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<FrameFilter> filter_;
  std::unique_ptr<FrameRenderer> frame_;
};

}  // namespace engine::platform
