// The speaking character's animated sprite: which animation set it plays and how fast.
#pragma once

#include <string>

#include "engine/graphic.h"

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

/// A character sprite that keeps its animation clock; the renderer picks the frame from it.
class PlainTalkCharacter : public engine::Graphic, public TalkCharacter {
 public:
  explicit PlainTalkCharacter(std::string animationSet = {}) : set_(std::move(animationSet)) {}
  void setAnimationSet(const std::string& name) override {
    set_ = name;
    clock_ = 0;
  }
  const std::string& animationSet() const override { return set_; }
  void setAnimationSpeed(float speed) override { speed_ = speed; }
  float animationSpeed() const override { return speed_; }
  /// Seconds of animation played in the current set.
  double clock() const { return clock_; }
  void update() override;

 private:
  std::string set_;
  float speed_ = 1;
  double clock_ = 0;
};
