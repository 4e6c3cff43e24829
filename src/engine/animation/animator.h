// Animation player: moves a picture through the procedural motions of an animation set, from
// the library of motions it is given.
//
// The animator drives the pose (local offset, scale, rotation) of its target — by default the
// object's first child, so the object itself stays free for movement and physics. Loop states
// ("idle", "walk") play until replaced; one-shots ("attack", "hurt") play once and return to
// the loop state. The boolean parameter "isDead" plays the fall and holds its last pose.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/animation/motion.h"
#include "engine/object.h"

namespace engine {

class Animator : public Behaviour {
 public:
  /// Plays the sets of `motions`, which must outlive it; starts with its fallback set.
  explicit Animator(const Motions& motions)
      : animationSet(motions.fallbackSet()), motions_(motions) {}

  /// A set of the library (one it does not have plays its fallback set).
  std::string animationSet;
  /// Playback speed; 0 freezes the pose.
  float speed = 1;
  /// Facing of lunges, in the target's parent space (units facing up use (0, 1)).
  Vec2 forward{0, 1};
  /// Pose offsets are multiplied by this: 1 for world pictures, about 100 for interface ones.
  float offsetScale = 1;
  /// The object posed; the first child when unset.
  ObjectRef target;
  /// Called when a one-shot ends (after the return to the loop state).
  std::function<void(const std::string& state)> onOneShotEnd;
  /// Destroys the object when a one-shot ends (effects that clean up after themselves).
  bool destroyAfterOneShot = false;

  void start() override;
  void update() override;

  /// Switches to a state from its start (a loop state becomes the one returned to).
  void play(const std::string& state);
  /// Plays a one-shot state, then returns to the loop state.
  void playOnce(const std::string& state) { play(state); }
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  const std::string& currentState() const { return state_; }
  /// Timing of the state playing now.
  MotionInfo currentInfo() const { return motions_.info(animationSet, state_); }
  /// Seconds into the state / its length (a loop state counts past 1; a one-shot stops at 1).
  float normalizedTime() const;
  const Pose& pose() const { return pose_; }

 private:
  void applyPose();
  GameObject* targetObject();
  const Motions& motions_;
  std::string state_ = "idle";
  std::string loopState_ = "idle";
  float seconds_ = 0;
  Pose pose_;
  Vec3 restPosition_{};
  Vec3 restScale_{1, 1, 1};
  float restRotation_ = 0;
  bool rest_ = false;
  std::map<std::string, bool> bools_;
};

}  // namespace engine
