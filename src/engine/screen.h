// The device screen as the game sees it: its size in pixels and its safe area.
//
// Screen coordinates are pixels with the origin at the bottom-left corner and y pointing up;
// the platform layer converts its own events into them.
#pragma once

#include "engine/engine.h"
#include "engine/math.h"

namespace engine {

class Screen : public System {
 public:
  /// The layout's reference size; also the size of headless runs.
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 1920;

  explicit Screen(int width = kReferenceWidth, int height = kReferenceHeight);

  int width() const { return width_; }
  int height() const { return height_; }
  /// The part of the screen clear of notches and rounded corners, in pixels.
  Rect safeArea() const { return safeArea_; }
  /// A new size; a safe area that covered the whole screen keeps covering it.
  void setSize(int width, int height);
  void setSafeArea(Rect area) { safeArea_ = area; }
  /// Drawing pixels per window point (2 on a high-density display).
  float pixelDensity = 1;
  /// Full screen as the game asks for it; a window obeys it every frame (headless runs have
  /// none, so the request only is kept).
  void requestFullscreen(bool on) { fullscreenRequested_ = on; }
  bool fullscreenRequested() const { return fullscreenRequested_; }

  /// The Screen installed in `engine`, or a fixed reference-sized screen when there is none.
  static const Screen& of(const Engine& engine);

 private:
  int width_, height_;
  Rect safeArea_;
  bool fullscreenRequested_ = false;
};

}  // namespace engine
