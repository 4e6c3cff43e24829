// Frame time: game time (scaled) and unscaled time.
#pragma once

namespace engine {

struct Time {
  /// A frame never counts for more than this, so a stall never teleports units (seconds).
  static constexpr double kMaxFrameSeconds = 1.0 / 3.0;
  /// Every headless frame is exactly this long (seconds).
  static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

  /// Seconds of game time of the current frame (real time x timeScale, capped).
  float deltaTime = 0;
  /// Seconds of real time of the current frame (capped).
  float unscaledDeltaTime = 0;
  /// Game-time scale: 1 normal, 0 stops everything timed, 0.5 slow motion.
  float timeScale = 1;
  /// Fixed frames stepped per frame's worth of real time: 1 normal, 2 runs the game twice as
  /// fast frame for frame, so a faster game plays out exactly as a normal one (game speed).
  float gameSpeed = 1;
  /// Fixed frames owed to real time but not yet stepped (Engine::advance carries it over).
  double pendingFrames = 0;
  /// Game seconds since the engine started.
  double time = 0;
  /// Real seconds since the engine started.
  double unscaledTime = 0;
  /// Frames stepped so far.
  long frameCount = 0;
  /// Frames per second the window loop aims for.
  int targetFrameRate = 60;
  /// Whether more than one touch is tracked.
  bool multiTouchEnabled = true;

  /// Advances the clocks by one frame of `realSeconds`.
  void advance(double realSeconds);
};

}  // namespace engine
