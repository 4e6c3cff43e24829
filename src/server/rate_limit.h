// Token buckets per key (a player, an address): `rate` requests a second, bursts of `burst`.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

struct RateLimit {
  double rate = 0;   ///< requests a second; 0: no limit
  double burst = 0;  ///< requests at once
};

class RateLimiter {
 public:
  explicit RateLimiter(RateLimit limit) : limit_(limit) {}
  /// Takes one request from `key`'s bucket; false when it is empty (answer 429).
  bool allow(const std::string& key);

 private:
  using Clock = std::chrono::steady_clock;
  struct Bucket {
    double tokens = 0;
    Clock::time_point at;
  };
  RateLimit limit_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace server
