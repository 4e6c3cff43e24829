/*
 * Runs the threads that lease a job, replay its log, compare the outcome with the claim and store
 * a verdict. The threads share the database, metrics and replayer, and each loops until the stop
 * flag is set. Waits go through one condition variable, so stopping cuts them short, while a
 * replay under way runs to its end.
 */
#include "server/workers.h"

#include <unistd.h>

#include <iostream>

#include "server/database.h"
#include "server/metrics.h"
#include "server/tables.h"

namespace server {

Workers::Workers(Database& database, Metrics& metrics, Replayer& replayer, WorkerSettings settings)
    : db_(database), metrics_(metrics), replayer_(replayer), settings_(settings) {
  char host[256] = {};
  // The zeroed buffer and the spared last byte keep the name terminated even when it is cut short.
  gethostname(host, sizeof host - 1);
  name_ = std::string(host) + ":" + std::to_string(getpid());
}

Workers::~Workers() { stop(); }

void Workers::start() {
  for (int i = 0; i < settings_.threads; ++i) threads_.emplace_back([this, i] { loop(i); });
}

// The flag is never cleared, so threads started after a stop leave their loop at once. Emptying
// the list lets the destructor call this again after an explicit stop.
void Workers::stop() {
  stopping_ = true;
  wake_.notify_all();
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
  threads_.clear();
}

bool Workers::pause(double seconds) {
  std::unique_lock lock(mutex_);
  // The predicate ignores spurious wake-ups and returns at once when stopping has already begun.
  wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_.load(); });
  return !stopping_;
}

void Workers::loop(int index) {
  const std::string worker = name_ + ":" + std::to_string(index);
  while (!stopping_) {
    std::optional<Job> job;
    try {
      job =
          db_.with([&](pqxx::connection& c) { return takeJob(c, worker, settings_.leaseSeconds); });
    } catch (const std::exception& e) {
      std::cerr << "velmora-server: worker " << worker << ": " << e.what() << "\n";
      pause(1);
      continue;
    }
    if (!job) {
      pause(settings_.idleSeconds);
      continue;
    }
    Verdict verdict;
    std::string rejection;
    // The count includes this lease: with a limit of 5, leases 1 to 5 replay the log and the sixth
    // rejects the run unreplayed.
    if (job->attempts > settings_.maxAttempts) {
      verdict.reason = "the replay was started " + std::to_string(settings_.maxAttempts) +
                       " times and never finished";
      rejection = "attempts";
    } else {
      ReplayOutcome outcome;
      try {
        outcome = replayer_.replay(job->log);
      } catch (const std::exception& e) {
        // The job stays leased and is taken again when the lease runs out.
        std::cerr << "velmora-server: worker " << worker << ": run " << job->run << ": " << e.what()
                  << "\n";
        pause(1);
        continue;
      }
      verdict.replaySeconds = outcome.cpuSeconds;
      if (outcome.kind == ReplayOutcome::Kind::Replayed) {
        verdict.replayed = outcome.replayed;
        const auto differs = mismatch(job->claim, outcome.replayed);
        verdict.verified = !differs;
        if (differs) {
          verdict.reason = *differs;
          rejection = "claim";
        }
      } else {
        verdict.reason = outcome.reason;
        rejection = outcome.reasonKind;
      }
      metrics_.replay(outcome.cpuSeconds, rejection);
    }
    // Kept trying through a database restart (written once whatever happens: see finishJob).
    // Any other failure leaves the job to be taken again when its lease runs out.
    for (;;) {
      try {
        db_.with([&](pqxx::connection& c) { return finishJob(c, job->run, verdict); });
        break;
      } catch (const DatabaseDown& e) {
        std::cerr << "velmora-server: worker " << worker << ": run " << job->run << ": " << e.what()
                  << "\n";
        // A stop ends the retries, so a database that stays down cannot block the join; the job is
        // then left to its lease.
        if (!pause(1)) break;
      } catch (const std::exception& e) {
        std::cerr << "velmora-server: worker " << worker << ": run " << job->run
                  << ": the verdict could not be written: " << e.what() << "\n";
        break;
      }
    }
  }
}

}  // namespace server
