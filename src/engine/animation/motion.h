// Procedural motions: the pose of a picture at a moment of an animation state, for each
// animation set. Pure functions, so the animator and tests share them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

/// The animation sets: "walker", "flyer", "magic", "box", "boss", "hero".
const std::vector<std::string>& animationSets();
/// States of every set: "idle", "walk", "attack", "hurt", "dead".
const std::vector<std::string>& animationStates();
bool isAnimationSet(std::string_view set);

/// Timing of `state` in `set` (an unknown state reads as idle).
MotionInfo motionInfo(std::string_view set, std::string_view state);
/// The pose `seconds` into `state`; `forward` is the unit's facing (length 1).
Pose evaluateMotion(std::string_view set, std::string_view state, float seconds, Vec2 forward);

}  // namespace engine
