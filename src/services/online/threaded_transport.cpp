/*
 * Sends HTTP requests one at a time on a helper thread, over one client that keeps its connection
 * alive. send() queues a request with its callback, run() performs the front one without holding
 * the lock and queues the answer, and poll() calls the callbacks on whichever thread calls it. One
 * mutex guards both queues, the in-flight count and the stop flag.
 */
#include "services/online/threaded_transport.h"

#ifndef __EMSCRIPTEN__

// Built with cpp-httplib's own definitions (pkg-config --cflags cpp-httplib, set by the build),
// so its classes have the layout of the library they link.
#include <httplib.h>

namespace services::online {

struct ThreadedTransport::Connection {
  explicit Connection(const std::string& url) : client(url) {
    client.set_connection_timeout(kConnectSeconds, 0);
    client.set_read_timeout(kAnswerSeconds, 0);
    client.set_write_timeout(kAnswerSeconds, 0);
    client.set_keep_alive(true);
    // A request is one small write: sent at once, not held back for more.
    client.set_tcp_nodelay(true);
  }
  httplib::Client client;
};

namespace {

HttpResponse perform(httplib::Client& client, const HttpRequest& request) {
  httplib::Headers headers;
  // The token goes in this one header to the configured server and nowhere else.
  if (!request.bearer.empty()) headers.emplace("Authorization", "Bearer " + request.bearer);
  httplib::Result result = request.method == "POST" ? client.Post(request.path.c_str(), headers,
                                                                  request.body, "application/json")
                                                    : client.Get(request.path.c_str(), headers);
  HttpResponse response;
  // No result means no HTTP answer came, so only `failure` is filled in. A 404 or 500 is still a
  // result and passes on with its status and body.
  if (!result) {
    response.failure = httplib::to_string(result.error());
    return response;
  }
  response.status = result->status;
  response.body = result->body;
  return response;
}

}  // namespace

ThreadedTransport::ThreadedTransport(std::string serverUrl)
    : serverUrl_(std::move(serverUrl)),
      connection_(std::make_unique<Connection>(serverUrl_)),
      thread_([this] { run(); }) {}

ThreadedTransport::~ThreadedTransport() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the thread cannot test the flag, miss the notify and then sleep for
    // good. Callbacks still queued at this point are dropped uncalled.
    stopping_ = true;
  }
  wake_.notify_all();
  connection_->client.stop();
  thread_.join();
}

void ThreadedTransport::send(HttpRequest request, Done done) {
  {
    std::lock_guard lock(mutex_);
    waiting_.emplace_back(std::move(request), std::move(done));
    inFlight_ += 1;
  }
  wake_.notify_one();
}

void ThreadedTransport::poll() {
  std::deque<std::pair<HttpResponse, Done>> answered;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole batch lets the callbacks run unlocked, so one may call send() or inFlight()
    // without deadlock. Answers arriving meanwhile wait for the next poll().
    answered.swap(answered_);
  }
  for (auto& [response, done] : answered) {
    {
      std::lock_guard lock(mutex_);
      // Lowered just before the callback: with two answers in the batch and nothing else queued,
      // the first callback sees inFlight() as 1.
      inFlight_ -= 1;
    }
    if (done) done(std::move(response));
  }
}

int ThreadedTransport::inFlight() const {
  std::lock_guard lock(mutex_);
  return inFlight_;
}

void ThreadedTransport::run() {
  for (;;) {
    std::pair<HttpRequest, Done> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (stopping_) return;
      job = std::move(waiting_.front());
      waiting_.pop_front();
    }
    HttpResponse response = perform(connection_->client, job.first);
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    answered_.emplace_back(std::move(response), std::move(job.second));
  }
}

}  // namespace services::online

#endif
