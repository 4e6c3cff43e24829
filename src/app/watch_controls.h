// The controls of "Watch" (a run of the history replayed in a window of its own): a bar along the
// window's foot to play the replay at 1x, 2x, 4x or 8x and to skip to the next stage, by a tap or
// a key (1 to 4 choose the speed, + and - step it, N or Page Down skips). The replay itself ignores
// the player's input; these controls take every tap, click and key of its window.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/render/renderer.h"
#include "engine/render/text_raster.h"

namespace app {

/// How far the replayed run has come, as the watch's skip follows it.
struct WatchProgress {
  int stage = 0;
  /// Scene loads so far (each stage begins with one).
  long scenesLoaded = 0;
  /// Every action of the log has played out.
  bool over = false;
};

class WatchControls {
 public:
  /// The speeds offered, slowest first.
  static constexpr int kSpeeds[] = {1, 2, 4, 8};

  explicit WatchControls(bool japanese) : japanese_(japanese) {}
  ~WatchControls();
  WatchControls(const WatchControls&) = delete;
  WatchControls& operator=(const WatchControls&) = delete;

  /// Takes an input event of the window (keys, clicks, touches, pointer moves); true when it
  /// was one, so the replay never sees it. `windowW` x `windowH` points, `drawW` x `drawH`
  /// pixels.
  bool handle(const SDL_Event& event, int windowW, int windowH, int drawW, int drawH);
  /// A key, as SDL names it; true when it is one of the controls'.
  bool key(SDL_Keycode key);
  /// A tap at (x, y) pixels from the top left of a `w` x `h` output; true when on the bar.
  bool tap(float x, float y, int w, int h);

  /// Frames of the replay per frame of real time.
  int speed() const { return kSpeeds[speedIndex_]; }
  bool skipping() const { return skipping_; }
  /// Follows a skip: it ends once the run is at a later stage and that stage's scene has
  /// loaded, or when the log has played out.
  void follow(const WatchProgress& progress);

  struct Button {
    std::string label;
    /// The key that does the same, shown small in a corner.
    std::string key;
    engine::Rect rect;
    bool lit = false;
  };
  /// The bar's buttons on a `w` x `h` output (pixels from the top left).
  std::vector<Button> buttons(int w, int h) const;
  /// The bar's area on that output.
  static engine::Rect bar(int w, int h);
  /// Draws the bar over the frame in `renderer`.
  void draw(engine::Renderer& renderer, engine::TextRasterizer& text);
  /// True once after the bar changed (a new speed, a skip begun or ended).
  bool takeChanged() { return std::exchange(changed_, false); }

 private:
  void setSpeed(int index);
  void startSkip();
  struct Label {
    engine::TextureId texture = 0;
    int width = 0, height = 0;
  };
  const Label& label(engine::Renderer& renderer, engine::TextRasterizer& text,
                     const std::string& utf8, int size, bool bold);

  bool japanese_;
  int speedIndex_ = 0;
  bool skipping_ = false;
  bool skipPending_ = false;  ///< asked for; starts at the next follow()
  int skipFrom_ = 0;
  long loadsAtNewStage_ = -1;  ///< scene loads when the new stage began; -1: not yet
  bool changed_ = true;
  engine::Renderer* renderer_ = nullptr;
  std::map<std::pair<std::string, int>, Label> labels_;
};

}  // namespace app
