#include "engine/platform/picture_painter.h"

#include <algorithm>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/threads.h"

namespace engine::platform {

namespace {

// The helper's later paintings give way to the game's own threads.
void lowerThisThreadsPriority() {
#ifdef __linux__
  constexpr int kNice = 10;
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kNice);
#endif
}

}  // namespace

PicturePainter::~PicturePainter() { finish(); }

void PicturePainter::add(const std::string& name, Paint paint) {
  auto job = std::make_unique<Job>();
  job->name = name;
  job->paint = std::move(paint);
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
}

void PicturePainter::start() {
  if (!kThreadsAvailable || helper_.joinable()) return;
  std::lock_guard lock(mutex_);
  if (!jobs_.empty()) helper_ = std::thread([this] { run(); });
}

void PicturePainter::run() {
  // The first picture beside the thread that builds the rest of the first frame; the others
  // on this thread alone.
  const int firstThreads = std::clamp(availableCores() - 1, 1, 4);
  for (std::size_t i = 0;; ++i) {
    Job* job = nullptr;
    {
      std::lock_guard lock(mutex_);
      if (i >= jobs_.size()) return;
      if (jobs_[i]->state != State::Waiting) continue;  // asked for and painted elsewhere
      job = jobs_[i].get();
      job->state = State::Painting;
    }
    if (i == 1) lowerThisThreadsPriority();
    Bitmap picture = job->paint(i == 0 ? firstThreads : 1, stop_);
    {
      std::lock_guard lock(mutex_);
      // One given up is painted where it is asked for, should it be.
      job->state = picture.empty() ? State::Waiting : State::Done;
      job->picture = std::move(picture);
    }
    done_.notify_all();
    if (stop_) return;
  }
}

Bitmap PicturePainter::take(const std::string& name) {
  std::unique_lock lock(mutex_);
  auto it =
      std::find_if(jobs_.begin(), jobs_.end(), [&](const auto& j) { return j->name == name; });
  if (it == jobs_.end()) return {};
  Job& job = **it;
  if (job.state == State::Waiting) {
    job.state = State::Painting;
    lock.unlock();
    const std::atomic<bool> never{false};
    Bitmap picture = job.paint(availableCores(), never);
    lock.lock();
    job.state = State::Done;
    done_.notify_all();
    return picture;
  }
  done_.wait(lock, [&] { return job.state != State::Painting; });
  if (job.state == State::Waiting) {  // given up as the game closed
    lock.unlock();
    return take(name);
  }
  return std::move(job.picture);
}

void PicturePainter::finish() {
  stop_ = true;
  if (helper_.joinable()) helper_.join();
}

}  // namespace engine::platform
