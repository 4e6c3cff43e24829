// The desktop's transport: a helper thread of its own sends each request over HTTP/1.1, in the
// order asked, and hands the answers back to poll(). The frame never waits for the network.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "services/online/http_transport.h"

namespace services::online {

class ThreadedTransport : public HttpTransport {
 public:
  /// Seconds a request may take to connect, and then to be answered, before it counts as
  /// unanswered.
  static constexpr int kConnectSeconds = 5;
  static constexpr int kAnswerSeconds = 20;

  /// `serverUrl` is "http://host:port" (or https://); requests go to its paths.
  explicit ThreadedTransport(std::string serverUrl);
  /// Stops the thread; a request still on the wire is abandoned unanswered.
  ~ThreadedTransport() override;

  void send(HttpRequest request, Done done) override;
  void poll() override;
  int inFlight() const override;

 private:
  struct Connection;
  void run();

  std::string serverUrl_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::deque<std::pair<HttpRequest, Done>> waiting_;
  std::deque<std::pair<HttpResponse, Done>> answered_;
  int inFlight_ = 0;
  /// The connection the thread is using, so the destructor can cut it short.
  std::unique_ptr<Connection> connection_;
  std::thread thread_;
};

}  // namespace services::online
