// Counters and latency histograms, written in Prometheus's text format.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace server {

class Metrics {
 public:
  /// A request answered: its route pattern ("/v1/runs/{id}"), status and seconds taken.
  void request(const std::string& route, int status, double seconds);
  /// A replay finished: its CPU seconds, and the kind of its rejection ("" when verified).
  void replay(double cpuSeconds, const std::string& rejection);
  /// The text of /metrics; `queue` is the queue's length now (-1: unknown).
  std::string text(long long queue) const;

 private:
  static constexpr std::array<double, 12> kBuckets{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                   0.05,   0.1,   0.25,   0.5,   1,    2.5};
  struct Histogram {
    std::array<std::uint64_t, kBuckets.size()> counts{};
    std::uint64_t total = 0;
    double sum = 0;
    void add(double seconds);
  };
  mutable std::mutex mutex_;
  std::map<std::pair<std::string, int>, std::uint64_t> requests_;
  std::map<std::string, Histogram> latency_;
  Histogram replaySeconds_;
  std::map<std::string, std::uint64_t> rejections_;
  std::uint64_t verified_ = 0;
};

}  // namespace server
