// Verification workers: threads that take jobs from the queue table, replay them and write
// the verdict. Any number of them, in this process or in others on other machines.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/replayer.h"

namespace server {

class Database;
class Metrics;

struct WorkerSettings {
  int threads = 2;
  /// How long a taken job stays a worker's before another may take it (a dead worker's).
  double leaseSeconds = 120;
  /// A job taken this many times without a verdict is rejected (its workers keep dying).
  int maxAttempts = 5;
  /// The wait between looks at an empty queue.
  double idleSeconds = 0.1;
};

class Workers {
 public:
  Workers(Database& database, Metrics& metrics, Replayer& replayer, WorkerSettings settings);
  ~Workers();
  void start();
  /// Lets each worker finish its job, then joins them.
  void stop();

 private:
  void loop(int index);
  /// Sleeps, or less when stopped; false once stopping.
  bool pause(double seconds);
  Database& db_;
  Metrics& metrics_;
  Replayer& replayer_;
  WorkerSettings settings_;
  std::string name_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::thread> threads_;
};

}  // namespace server
