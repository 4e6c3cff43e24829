// Something the player can tap or click: the touch panel and the two answer buttons.
#pragma once

#include <functional>
#include <utility>

#include "engine/object.h"

class TalkTapTarget {
 public:
  virtual ~TalkTapTarget() = default;
  /// Replaces the handler called on each completed tap (press and release on the target).
  virtual void setOnTap(std::function<void()> handler) = 0;
};

/// A tap target driven by code (headless scenes and tests): `tap()` runs the handler.
class PlainTapTarget : public engine::Behaviour, public TalkTapTarget {
 public:
  void setOnTap(std::function<void()> handler) override { handler_ = std::move(handler); }
  /// Taps the target; ignored while it is hidden, like a real touch.
  void tap() {
    if (handler_ && gameObject().activeInHierarchy()) handler_();
  }

 private:
  std::function<void()> handler_;
};
