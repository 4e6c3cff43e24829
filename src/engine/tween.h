// Tweens: values animated over game time, owned by an object and dropped with it.
//
// Naming follows the usual tweening vocabulary: builders start with `do…`, settings with
// `set…`, callbacks with `on…`; sequences `append`, `join`, `appendCallback`. A tween begins on
// the frame after it is made, captures its start value when its start delay has passed, and
// runs in game time unless set to unscaled time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutElastic,
  OutBounce,
  /// Blinks between start and end `overshoot` times; an even count ends on the start value,
  /// an odd count on the end value.
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

/// The eased progress for linear progress t in [0, 1]. `overshoot` is the back amount or the
/// number of flashes; `period` (flash only, -1 to 1) weights the flashes towards the start or end.
float evaluateEase(Ease ease, float t, float overshoot = 1.70158f, float period = 0);

enum class LoopType {
  Restart,  ///< each loop starts again from the start value
  Yoyo,     ///< every other loop runs backwards
};

class TweenManager;
class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  Tween(ObjectRef owner, float duration);
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings; each returns the tween so they chain.
  Tween& setEase(Ease ease);
  Tween& setEase(Ease ease, float overshoot, float period = 0);
  /// `loops` < 0 loops forever.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  /// Seconds to wait before starting.
  Tween& setDelay(float seconds);
  /// The end value is an offset from the start value.
  Tween& setRelative(bool relative = true);
  /// Run in real time, unaffected by the game-time scale.
  Tween& setUnscaled(bool unscaled = true);
  Tween& onStart(std::function<void()> fn);
  /// Called after every step that moved the tween.
  Tween& onUpdate(std::function<void()> fn);
  /// Called once when the last loop ends (not when killed without completing).
  Tween& onComplete(std::function<void()> fn);

  /// Stops the tween; with `complete` it first jumps to its end and calls onComplete.
  void kill(bool complete = false);
  /// True until it completes or is killed (or its owner dies).
  bool isActive() const;
  bool isComplete() const { return complete_; }
  float duration() const { return duration_; }
  /// Delay + all loops; a negative value means forever.
  double fullDuration() const;
  ObjectRef owner() const { return owner_; }

 protected:
  /// Captures the start value; called once, when the start delay has passed.
  virtual void begin() {}
  /// Applies progress `eased` (0 = start, 1 = end, may overshoot).
  virtual void apply(float eased) = 0;
  /// Places the tween at `seconds` inside one loop; `backwards` for the yoyo half.
  virtual void seekLoop(double seconds, bool backwards);
  virtual void onLoopRestart() {}
  bool relative() const { return relative_; }

 private:
  friend class TweenManager;
  friend class Sequence;
  /// Moves to `position` seconds since the tween started (delay included).
  void gotoPosition(double position);
  void finish();

  ObjectRef owner_;
  float duration_;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  float overshoot_ = 1.70158f;
  float period_ = 0;
  bool relative_ = false;
  bool unscaled_ = false;
  bool begun_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool inSequence_ = false;
  bool ownerSeenLive_ = false;  // during TweenManager::step: the owner was found live
  int lastLoop_ = 0;
  double position_ = 0;
  std::function<void()> onStart_, onUpdate_, onComplete_;
};

using TweenPtr = std::shared_ptr<Tween>;

/// Tweens and callbacks placed on one timeline.
class Sequence : public Tween {
 public:
  explicit Sequence(ObjectRef owner);
  /// Adds `tween` after everything so far.
  Sequence& append(const TweenPtr& tween);
  /// Adds `tween` at the start time of the previously appended one.
  Sequence& join(const TweenPtr& tween);
  /// Adds `tween` at `atSeconds` from the start.
  Sequence& insert(double atSeconds, const TweenPtr& tween);
  Sequence& appendCallback(std::function<void()> fn);
  Sequence& appendInterval(double seconds);

 protected:
  void apply(float) override {}
  void seekLoop(double seconds, bool backwards) override;
  void onLoopRestart() override;

 private:
  struct Item {
    TweenPtr tween;
    double at;
  };
  struct Callback {
    double at;
    std::function<void()> fn;
    bool fired = false;
  };
  void place(const TweenPtr& tween, double at);
  std::vector<Item> items_;
  std::vector<Callback> callbacks_;
  double lastAppendAt_ = 0;
  double end_ = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

/// Steps every live tween once per frame; owned by the Engine.
class TweenManager {
 public:
  void add(const TweenPtr& tween);
  void step(double scaledSeconds, double unscaledSeconds);
  /// Kills every tween owned by `owner`.
  void killAll(ObjectRef owner, bool complete = false);
  size_t size() const { return tweens_.size(); }
  void clear() { tweens_.clear(); }

 private:
  std::vector<TweenPtr> tweens_;
};

/// The tween manager of the engine `owner` belongs to (defined with the Engine, which owns it).
TweenManager& tweensOf(const GameObject& owner);
/// The random generator of the engine `owner` belongs to (for a shake's looks).
class Random;
Random& randomOf(const GameObject& owner);

// Builders. Each tween is owned by `target` (or `owner`) and registered with its engine.

/// Moves the world position to `to`.
TweenPtr doMove(GameObject& target, Vec3 to, float duration);
/// Moves the world x to `x`.
TweenPtr doMoveX(GameObject& target, float x, float duration);
TweenPtr doLocalMove(GameObject& target, Vec3 to, float duration);
/// Moves the local y to `y` (an offset from the start with setRelative).
TweenPtr doLocalMoveY(GameObject& target, float y, float duration);
TweenPtr doScale(GameObject& target, Vec3 to, float duration);
TweenPtr doScale(GameObject& target, float to, float duration);
/// Pushes the local position towards start + `punch` and springs back to the start.
TweenPtr doPunchPosition(GameObject& target, Vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1);
TweenPtr doPunchScale(GameObject& target, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
/// Shakes the local position around its start; `randomness` in degrees (0 to 180).
TweenPtr doShakePosition(GameObject& target, float duration, float strength = 1, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
/// Animates any float through a getter and a setter.
TweenPtr doFloat(GameObject& owner, std::function<float()> get, std::function<void(float)> set,
                 float to, float duration);
TweenPtr doColor(GameObject& owner, std::function<Color()> get, std::function<void(Color)> set,
                 Color to, float duration);
/// Animates only the alpha of a colour.
TweenPtr doFade(GameObject& owner, const std::function<Color()>& get,
                const std::function<void(Color)>& set, float alpha, float duration);
/// Types `text` into a label from empty; a markup tag `<…>` appears whole, never half-typed.
TweenPtr doText(GameObject& owner, std::function<void(const std::string&)> set, std::string text,
                float duration);
/// An empty sequence owned by `owner`.
SequencePtr sequence(GameObject& owner);

/// The first `visible` characters (code points) of `text`, counting a `<…>` tag as none.
std::string typedPrefix(const std::string& text, size_t visible);
/// The number of code points of `text` outside `<…>` tags.
size_t visibleLength(const std::string& text);

}  // namespace engine
