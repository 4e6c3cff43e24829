/*
 * Computes poses from formulas instead of stored frames. evaluateMotion takes the timing from
 * motionInfo, then gives looping states the raw seconds and one-shots a progress u from 0 to 1,
 * from which a helper builds the Pose. A set name without its own case falls to the helper's last
 * one, so an unknown set still moves. Nothing is kept between calls, so equal arguments give equal
 * poses.
 */
#include "presentation/motions.h"

#include <algorithm>
#include <cmath>

namespace motions {

using engine::kPi;
using engine::MotionInfo;
using engine::Pose;
using engine::Vec2;

namespace {

constexpr float kTau = 2 * kPi;

float wave(float t, float period) { return std::sin(t / period * kTau); }
// The absolute value folds the sine upward: one bounce per period, touching 0 at both ends and
// never dipping below.
float hop(float t, float period) { return std::fabs(std::sin(t / period * kPi)); }
// 0 -> 1 -> 0 over the one-shot, peaking at `peak` (0..1).
float punch(float u, float peak) {
  // With peak 0.4, u = 0.2 gives 0.5 on the way up and u = 0.7 gives 0.5 on the way down. peak
  // must stay below 1, or u = 1 divides by zero.
  u = std::clamp(u, 0.f, 1.f);
  return u < peak ? u / peak : 1 - (u - peak) / (1 - peak);
}

Pose idle(std::string_view set, float t) {
  Pose p;
  if (set == "flyer") {
    p.offset.y = 0.12f * wave(t, 1.2f);
    p.rotation = 4 * wave(t, 2.4f);
  } else if (set == "magic") {
    float s = 1 + 0.08f * wave(t, 0.9f);
    p.scale = {s, s};
    p.rotation = std::fmod(t * 90.f, 360.f);
  } else if (set == "box") {
    // A shiver every two seconds: something is inside.
    float phase = std::fmod(t, 2.f);
    // Three whole 0.1 s swings fit into 0.3 s, so the shiver ends at the angle of the still phase,
    // without a jump.
    p.rotation = phase < 0.3f ? 5 * wave(phase, 0.1f) : 0;
  } else if (set == "boss") {
    float s = 0.035f * wave(t, 1.6f);
    p.scale = {1 - s * 0.5f, 1 + s};
  } else {  // walker, hero: breathing
    float s = 0.03f * wave(t, set == "hero" ? 1.4f : 1.0f);
    p.scale = {1 - s * 0.5f, 1 + s};
    p.offset.y = 0.02f * hop(t, 1.0f);
  }
  return p;
}

Pose walk(std::string_view set, float t, Vec2 forward) {
  Pose p;
  if (set == "flyer") {
    p.offset.y = 0.1f * wave(t, 0.6f);
    p.scale = {1 + 0.1f * wave(t, 0.18f), 1 - 0.05f * wave(t, 0.18f)};
  } else if (set == "magic" || set == "box") {
    return idle(set, t);
  } else if (set == "boss") {
    p.offset.y = 0.18f * hop(t, 0.8f);
    p.rotation = 5 * wave(t, 1.6f);
  } else {
    p.offset.y = 0.14f * hop(t, 0.42f);
    // One rock spans two 0.42 s hops, so successive hops lean to opposite sides; 0.84 s is also
    // the loop length in motionInfo.
    p.rotation = 7 * wave(t, 0.84f);
    p.offset = p.offset + forward * (0.02f * wave(t, 0.42f));
  }
  return p;
}

Pose attack(std::string_view set, float u, Vec2 forward) {
  Pose p;
  if (set == "magic") {
    float s = 1 + 0.7f * punch(u, 0.4f);
    p.scale = {s, s};
    p.rotation = u * 360;
  } else if (set == "boss") {
    // Wind up, then a heavy lunge.
    float back = u < 0.4f ? -punch(u / 0.4f, 0.7f) * 0.25f : 0;
    // The wind-up peaks at u = 0.28 (0.25 back) and the lunge at u = 0.58 (0.9 forward). Both are
    // 0 at u = 0.4, so the two parts join without a jump.
    float lunge = u >= 0.4f ? punch((u - 0.4f) / 0.6f, 0.3f) * 0.9f : 0;
    p.offset = forward * (back + lunge);
    float s = 1 + 0.12f * punch(u, 0.5f);
    p.scale = {s, s};
  } else if (set == "box") {
    p.rotation = 10 * std::sin(u * kTau * 2);
  } else if (set == "flyer") {
    p.offset = forward * (0.6f * punch(u, 0.35f));
    p.rotation = -20 * punch(u, 0.35f);
  } else {
    p.offset = forward * (0.5f * punch(u, 0.3f));
    float s = 1 + 0.15f * punch(u, 0.3f);
    // The inverse keeps the picture's area constant: 1.15 wide goes with about 0.87 high.
    p.scale = {s, 1 / s};
    if (set == "hero") p.offset.y += 0.2f * std::sin(u * kPi);
  }
  return p;
}

Pose hurt(std::string_view set, float u) {
  Pose p;
  // Shake, tilt and squash all scale with k, so they fade out and the pose is back at rest when u
  // reaches 1.
  float k = 1 - u;
  float amp = set == "boss" ? 0.06f : set == "box" ? 0.12f : 0.09f;
  p.offset.x = amp * k * std::sin(u * kTau * 5);
  p.rotation = 8 * k * std::sin(u * kTau * 4);
  float s = 0.1f * k;
  p.scale = {1 + s, 1 - s};
  return p;
}

Pose dead(std::string_view set, float u) {
  Pose p;
  // Eases out: at u = 0.5 the motion is already 0.75 done.
  float e = 1 - (1 - u) * (1 - u);
  if (set == "flyer") {
    p.offset.y = -0.6f * e;
    p.rotation = 180 * e;
  } else if (set == "box" || set == "magic") {
    float s = 1 - e;
    p.scale = {s, s};
  } else {
    // Falls over sideways and settles a little lower.
    p.rotation = 90 * e;
    p.offset = {0.15f * e, -0.2f * e};
    p.scale = {1, 1 - 0.1f * e};
  }
  return p;
}

}  // namespace

const std::vector<std::string>& animationSets() {
  // The first entry is also what fallbackSet returns, so the order matters.
  static const std::vector<std::string> kSets = {"walker", "flyer", "magic", "box", "boss", "hero"};
  return kSets;
}

const std::vector<std::string>& animationStates() {
  static const std::vector<std::string> kStates = {"idle", "walk", "attack", "hurt", "dead"};
  return kStates;
}

bool isAnimationSet(std::string_view set) {
  for (auto& s : animationSets()) {
    if (s == set) return true;
  }
  return false;
}

MotionInfo motionInfo(std::string_view set, std::string_view state) {
  if (state == "attack") return {set == "boss" ? 0.7f : set == "magic" ? 0.5f : 0.35f, false};
  if (state == "hurt") return {0.3f, false};
  if (state == "dead") return {set == "hero" ? 0.8f : 0.5f, false, true};
  if (state == "walk") return {set == "boss" ? 1.6f : set == "flyer" ? 1.2f : 0.84f, true};
  return {set == "magic" ? 4.f : 2.f, true};  // idle
}

Pose evaluateMotion(std::string_view set, std::string_view state, float seconds, Vec2 forward) {
  MotionInfo info = motionInfo(set, state);
  // A hurt 0.15 s into its 0.3 s has u = 0.5. Time past the end clamps to 1, which holds a dead
  // unit in its final pose.
  float u = info.loop ? 0 : std::clamp(seconds / info.length, 0.f, 1.f);
  if (state == "walk") return walk(set, seconds, forward);
  if (state == "attack") return attack(set, u, forward);
  if (state == "hurt") return hurt(set, u);
  if (state == "dead") return dead(set, u);
  return idle(set, seconds);
}

namespace {

class GameMotions : public engine::Motions {
 public:
  bool hasSet(std::string_view set) const override { return isAnimationSet(set); }
  const std::string& fallbackSet() const override { return animationSets().front(); }
  MotionInfo info(std::string_view set, std::string_view state) const override {
    return motionInfo(set, state);
  }
  Pose pose(std::string_view set, std::string_view state, float seconds,
            Vec2 forward) const override {
    return evaluateMotion(set, state, seconds, forward);
  }
};

}  // namespace

const engine::Motions& game() {
  static const GameMotions kMotions;
  return kMotions;
}

}  // namespace motions
