// A list of actions run together, e.g. a button's onClick.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class Event {
 public:
  void addListener(std::function<void(Args...)> fn) { listeners_.push_back(std::move(fn)); }
  void removeAllListeners() { listeners_.clear(); }
  /// Runs every listener in the order added (on a copy, so a listener may add or clear).
  void invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& fn : copy) fn(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace engine::ui
