#include "battle/hud/appearing.h"

#include "engine/animation/animator.h"

void Appearing::start() {
  animator = gameObject().getBehaviour<engine::Animator>();
  if (auto* a = animator.get()) {
    // A one-shot that does not hold its pose returns to its loop at once; catch its end.
    engine::Ref<Appearing> self(this);
    auto previous = a->onOneShotEnd;
    a->onOneShotEnd = [self, previous](const std::string& state) {
      if (previous) previous(state);
      if (self) self->ended_ = true;
    };
  }
}

void Appearing::update() {
  auto* a = animator.get();
  if (!a) return;
  const bool held = !a->currentInfo().loop && a->normalizedTime() >= 1;
  if (ended_ || held) {
    ended_ = false;
    gameObject().setActive(false);
  }
}
