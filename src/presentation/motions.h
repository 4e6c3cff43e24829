// The game's procedural motions: the pose of a picture at a moment of an animation state, for
// each animation set. Pure functions, so the animators (through game()) and tests share them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/motion.h"

namespace motions {

/// The animation sets: "walker", "flyer", "magic", "box", "boss", "hero".
const std::vector<std::string>& animationSets();
/// States of every set: "idle", "walk", "attack", "hurt", "dead".
const std::vector<std::string>& animationStates();
bool isAnimationSet(std::string_view set);

/// Timing of `state` in `set` (an unknown state reads as idle).
engine::MotionInfo motionInfo(std::string_view set, std::string_view state);
/// The pose `seconds` into `state`; `forward` is the unit's facing (length 1).
engine::Pose evaluateMotion(std::string_view set, std::string_view state, float seconds,
                            engine::Vec2 forward);

/// These motions as an animator plays them ("walker" for a set it does not know).
const engine::Motions& game();

}  // namespace motions
