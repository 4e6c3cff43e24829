// What an animator plays: the pose of a picture at a moment of a named state of a named set of
// motions. The engine knows no sets; the game hands each animator its own (a Motions).
#pragma once

#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine {

/// An offset from the rest pose, in world units (or canvas units for interface pictures).
struct Pose {
  Vec2 offset{0, 0};
  Vec2 scale{1, 1};
  float rotation = 0;  ///< degrees, counter-clockwise
};

struct MotionInfo {
  float length = 1;      ///< seconds of one cycle
  bool loop = true;      ///< loops (idle, walk) or plays once (attack, hurt, dead)
  bool holdEnd = false;  ///< a one-shot that keeps its last pose (a fall)
};

/// A library of animation sets, each a motion per state.
class Motions {
 public:
  virtual ~Motions() = default;
  virtual bool hasSet(std::string_view set) const = 0;
  /// The set played in place of one the library does not have.
  virtual const std::string& fallbackSet() const = 0;
  /// Timing of `state` in `set`.
  virtual MotionInfo info(std::string_view set, std::string_view state) const = 0;
  /// The pose `seconds` into `state`; `forward` is the facing (length 1).
  virtual Pose pose(std::string_view set, std::string_view state, float seconds,
                    Vec2 forward) const = 0;
};

}  // namespace engine
