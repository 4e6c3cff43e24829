/*
 * Advances a state's clock each frame, asks the motion library for the pose at that moment and
 * applies it to the target relative to a rest transform. That transform is captured once in
 * start(), so the target must exist by then. Until it is captured, poses are computed but move
 * nothing.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/time.h"

namespace engine {

GameObject* Animator::targetObject() {
  if (!target) {
    if (gameObject().children().empty()) return nullptr;
    target = gameObject().children().front();
  }
  return target.get();
}

void Animator::start() {
  if (!motions_.hasSet(animationSet)) {
    logWarning("Animator on \"" + gameObject().name() + "\": no animation set \"" + animationSet +
               "\"; using " + motions_.fallbackSet());
    animationSet = motions_.fallbackSet();
  }
  if (GameObject* t = targetObject()) {
    restPosition_ = t->localPosition();
    restScale_ = t->localScale();
    restRotation_ = t->localRotation();
    rest_ = true;
  }
  applyPose();
}

void Animator::play(const std::string& state) {
  if (getBool("isDead") && state != "dead") return;  // the fallen stay down
  state_ = state;
  seconds_ = 0;
  // One-shots leave loopState_ alone, so an attack played while walking returns to walking.
  if (motions_.info(animationSet, state).loop) loopState_ = state;
}

void Animator::setBool(const std::string& name, bool value) {
  bool was = getBool(name);
  bools_[name] = value;
  // Acts only on a change, so setting isDead to true again does not restart the fall.
  if (name == "isDead" && value && !was) {
    state_ = "dead";
    seconds_ = 0;
  } else if (name == "isDead" && !value && was) {
    state_ = loopState_;
    seconds_ = 0;
  }
}

bool Animator::getBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float Animator::normalizedTime() const {
  MotionInfo info = currentInfo();
  float n = info.length > 0 ? seconds_ / info.length : 1;
  return info.loop ? n : std::min(n, 1.f);
}

void Animator::update() {
  seconds_ += time().deltaTime * speed;
  MotionInfo info = currentInfo();
  if (!info.loop && !info.holdEnd && seconds_ >= info.length) {
    // Copied because state_ is overwritten before the callback needs the name. The callback runs
    // after the reset, so a play() made inside it is kept.
    std::string ended = state_;
    state_ = loopState_;
    seconds_ = 0;
    applyPose();
    if (onOneShotEnd) onOneShotEnd(ended);
    if (destroyAfterOneShot) gameObject().destroy();
    return;
  }
  applyPose();
}

void Animator::applyPose() {
  pose_ = motions_.pose(animationSet, state_, seconds_, forward);
  GameObject* t = targetObject();
  if (!t || !rest_) return;
  // Built from the rest position, not the current one, so offsets do not pile up from frame to
  // frame.
  t->setLocalPosition(restPosition_ + Vec3{pose_.offset.x, pose_.offset.y, 0} * offsetScale);
  t->setLocalScale({restScale_.x * pose_.scale.x, restScale_.y * pose_.scale.y, restScale_.z});
  t->setLocalRotation(restRotation_ + pose_.rotation);
}

}  // namespace engine
