/*
 * Breathes the sprite by rescaling it each update from the scale that start() captured, not from
 * the previous frame's, so changes never build up.
 */
#include "dialogue/talk_character.h"

#include <cmath>

#include "engine/math.h"
#include "engine/time.h"

TalkCharacterSprite::TalkCharacterSprite(std::string animationSet) {
  picture = std::move(animationSet);
}

void TalkCharacterSprite::setAnimationSet(const std::string& name) {
  picture = name;
  clock_ = 0;
}

void TalkCharacterSprite::start() { baseScale_ = gameObject().localScale(); }

void TalkCharacterSprite::update() {
  clock_ += static_cast<double>(time().deltaTime) * speed_;
  // At clock 0.4 the phase is 0.25 and the sine 1: height is 1.04 times the base, width 0.98.
  const auto phase = static_cast<float>(std::fmod(clock_ / kBreathSeconds, 1.0));
  const float breath = kBreathDepth * std::sin(phase * 2 * engine::kPi);
  gameObject().setLocalScale(
      {baseScale_.x * (1 - breath / 2), baseScale_.y * (1 + breath), baseScale_.z});
}
