// The speaking character's animated sprite: which animation set it plays and how fast.
#pragma once

#include <string>

#include "engine/render/sprite.h"

class TalkCharacter {
 public:
  virtual ~TalkCharacter() = default;
  /// Replaces the animation set (by name) the sprite plays.
  virtual void setAnimationSet(const std::string& name) = 0;
  virtual const std::string& animationSet() const = 0;
  /// Playback speed; 0 freezes the sprite on its current frame.
  virtual void setAnimationSpeed(float speed) = 0;
  virtual float animationSpeed() const = 0;
};

/// A character drawn in the world. Its animation set names its picture; playing it breathes
/// the sprite (a gentle squash and stretch) at the playback speed.
class TalkCharacterSprite : public engine::Sprite, public TalkCharacter {
 public:
  /// One breath, in seconds at speed 1.
  static constexpr float kBreathSeconds = 1.6f;
  /// Height change at the top of a breath, as a fraction of the size.
  static constexpr float kBreathDepth = 0.04f;

  explicit TalkCharacterSprite(std::string animationSet = {});
  void setAnimationSet(const std::string& name) override;
  const std::string& animationSet() const override { return picture; }
  void setAnimationSpeed(float speed) override { speed_ = speed; }
  float animationSpeed() const override { return speed_; }
  /// Seconds of animation played in the current set.
  double clock() const { return clock_; }
  void start() override;
  void update() override;

 private:
  float speed_ = 1;
  double clock_ = 0;
  engine::Vec3 baseScale_{1, 1, 1};
};
