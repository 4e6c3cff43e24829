/*
 * Gathers request and replay figures in memory and renders them as Prometheus text. Recording
 * raises just the one bucket a time falls into, and the cumulative counts the format demands are
 * summed when the text is written. Recording and rendering take the same mutex, so a scrape sees
 * each update whole or not at all.
 */
#include "server/metrics.h"

#include <sstream>

namespace server {

namespace {

// `counts` must hold an entry for each bound, in the same order. Stored counts of 2, 0 and 3 are
// written as 2, 2 and 5.
void writeHistogram(std::ostringstream& out, const std::string& name, const std::string& labels,
                    const std::array<double, 12>& bounds, const std::uint64_t* counts,
                    std::uint64_t total, double sum) {
  const std::string sep = labels.empty() ? "" : ",";
  std::uint64_t running = 0;
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    running += counts[i];
    out << name << "_bucket{" << labels << sep << "le=\"" << bounds[i] << "\"} " << running << "\n";
  }
  // Uses `total` rather than `running`, because times above the last bound are in no bucket.
  out << name << "_bucket{" << labels << sep << "le=\"+Inf\"} " << total << "\n";
  out << name << "_sum" << (labels.empty() ? "" : "{" + labels + "}") << " " << sum << "\n";
  out << name << "_count" << (labels.empty() ? "" : "{" + labels + "}") << " " << total << "\n";
}

}  // namespace

void Metrics::Histogram::add(double seconds) {
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    // Bounds are inclusive and ascending, so the first match is the tightest: 0.003 s lands in the
    // 0.005 bucket, while 3 s matches none and shows only in `total` and `sum`.
    if (seconds <= kBuckets[i]) {
      ++counts[i];
      break;
    }
  }
  ++total;
  sum += seconds;
}

void Metrics::request(const std::string& route, int status, double seconds) {
  std::lock_guard lock(mutex_);
  ++requests_[{route, status}];
  latency_[route].add(seconds);
}

void Metrics::replay(double cpuSeconds, const std::string& rejection) {
  std::lock_guard lock(mutex_);
  // Rejected replays count here too, so this histogram's total is verified plus rejected.
  replaySeconds_.add(cpuSeconds);
  if (rejection.empty())
    ++verified_;
  else
    ++rejections_[rejection];
}

std::string Metrics::text(long long queue) const {
  std::lock_guard lock(mutex_);
  std::ostringstream out;
  out << "# HELP velmora_requests_total Requests answered, by route and status.\n"
      << "# TYPE velmora_requests_total counter\n";
  for (const auto& [key, count] : requests_)
    out << "velmora_requests_total{route=\"" << key.first << "\",status=\"" << key.second << "\"} "
        << count << "\n";
  out << "# HELP velmora_request_seconds Time to answer a request, by route.\n"
      << "# TYPE velmora_request_seconds histogram\n";
  for (const auto& [route, h] : latency_)
    writeHistogram(out, "velmora_request_seconds", "route=\"" + route + "\"", kBuckets,
                   h.counts.data(), h.total, h.sum);
  out << "# HELP velmora_queue_length Runs waiting to be verified.\n"
      << "# TYPE velmora_queue_length gauge\n"
      << "velmora_queue_length " << queue << "\n";
  out << "# HELP velmora_replay_seconds CPU seconds of each replay.\n"
      << "# TYPE velmora_replay_seconds histogram\n";
  writeHistogram(out, "velmora_replay_seconds", "", kBuckets, replaySeconds_.counts.data(),
                 replaySeconds_.total, replaySeconds_.sum);
  out << "# HELP velmora_runs_verified_total Runs this process verified.\n"
      << "# TYPE velmora_runs_verified_total counter\n"
      << "velmora_runs_verified_total " << verified_ << "\n";
  out << "# HELP velmora_runs_rejected_total Runs this process rejected, by reason.\n"
      << "# TYPE velmora_runs_rejected_total counter\n";
  for (const auto& [reason, count] : rejections_)
    out << "velmora_runs_rejected_total{reason=\"" << reason << "\"} " << count << "\n";
  return out.str();
}

}  // namespace server
