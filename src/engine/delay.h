// Delayed actions: run an action once after some seconds, owned by an object.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object.h"

namespace engine {

/// Identifies one scheduled action; cancel() drops it if it has not run.
class DelayHandle {
 public:
  DelayHandle() = default;
  explicit DelayHandle(std::uint64_t id, class Scheduler* owner) : id_(id), scheduler_(owner) {}
  void cancel() const;
  bool pending() const;

 private:
  std::uint64_t id_ = 0;
  class Scheduler* scheduler_ = nullptr;
};

/// Runs actions after a wait. Stepped once per frame by the Engine, after the updates.
class Scheduler {
 public:
  /// Calls `action` once after `seconds` of game time (unscaled time when `unscaled`).
  /// The action is dropped, never called, when `owner` is destroyed first.
  /// The wait starts counting with the next frame.
  DelayHandle delay(ObjectRef owner, double seconds, std::function<void()> action,
                    bool unscaled = false);
  /// Advances every wait that was scheduled before this step.
  void step(double scaledSeconds, double unscaledSeconds);
  void cancel(std::uint64_t id);
  bool pending(std::uint64_t id) const;
  /// Actions still waiting.
  size_t size() const { return entries_.size(); }
  void clear() {
    entries_.clear();
    ++clears_;
  }

 private:
  struct Entry {
    std::uint64_t id;
    ObjectRef owner;
    double remaining;
    std::function<void()> action;
    bool unscaled;
    bool cancelled = false;
  };
  std::vector<Entry> entries_;
  std::vector<size_t> due_;  // step's, kept for its capacity
  std::uint64_t nextId_ = 1;
  std::uint64_t clears_ = 0;
};

}  // namespace engine
