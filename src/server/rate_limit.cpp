#include "server/rate_limit.h"

#include <algorithm>

namespace server {

namespace {

/// Past this many keys the full buckets are dropped (a full bucket is a fresh one).
constexpr std::size_t kPruneAt = 100'000;

}  // namespace

bool RateLimiter::allow(const std::string& key) {
  if (limit_.rate <= 0) return true;
  const Clock::time_point now = Clock::now();
  std::lock_guard lock(mutex_);
  auto refill = [&](Bucket& b) {
    const double seconds = std::chrono::duration<double>(now - b.at).count();
    b.tokens = std::min(limit_.burst, b.tokens + seconds * limit_.rate);
    b.at = now;
  };
  if (buckets_.size() >= kPruneAt) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
      refill(it->second);
      it = it->second.tokens >= limit_.burst ? buckets_.erase(it) : std::next(it);
    }
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{limit_.burst, now});
  Bucket& bucket = it->second;
  if (!fresh) refill(bucket);
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

}  // namespace server
