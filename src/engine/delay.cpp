#include "engine/delay.h"

#include <algorithm>

namespace engine {
namespace {
// Tolerance so that sixty frames of 1/60 s make one second despite float rounding.
constexpr double kEpsilon = 1e-6;
}  // namespace

void DelayHandle::cancel() const {
  if (scheduler_) scheduler_->cancel(id_);
}

bool DelayHandle::pending() const { return scheduler_ && scheduler_->pending(id_); }

DelayHandle Scheduler::delay(ObjectRef owner, double seconds, std::function<void()> action,
                             bool unscaled) {
  std::uint64_t id = nextId_++;
  entries_.push_back({id, owner, seconds, std::move(action), unscaled});
  return DelayHandle(id, this);
}

void Scheduler::step(double scaledSeconds, double unscaledSeconds) {
  // Only the entries present now take part; actions may schedule more (appended, so the
  // places of the present ones hold while the due ones run).
  const size_t count = entries_.size();
  due_.clear();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (e.cancelled || !e.owner) {
      e.cancelled = true;
      continue;
    }
    e.remaining -= e.unscaled ? unscaledSeconds : scaledSeconds;
    if (e.remaining <= kEpsilon) due_.push_back(i);
  }
  const std::uint64_t clears = clears_;
  for (const size_t i : due_) {
    if (clears_ != clears) break;  // an action cleared the list: the places are gone
    Entry& e = entries_[i];
    if (e.cancelled || !e.owner) continue;
    e.cancelled = true;  // runs once
    auto action = std::move(e.action);
    action();
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

void Scheduler::cancel(std::uint64_t id) {
  for (auto& e : entries_) {
    if (e.id == id) e.cancelled = true;
  }
}

bool Scheduler::pending(std::uint64_t id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == id && !e.cancelled && e.owner; });
}

}  // namespace engine
