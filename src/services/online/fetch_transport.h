// The browser's transport: each request goes through the page's fetch (Emscripten's fetch
// API), which never blocks the page; its answer is handed to poll() on the game's thread.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "services/online/http_transport.h"

namespace services::online {

class FetchTransport : public HttpTransport {
 public:
  /// `serverUrl` is "http(s)://host:port"; the server must answer CORS for the page's origin.
  explicit FetchTransport(std::string serverUrl);
  /// Answers that come after this are dropped.
  ~FetchTransport() override;

  void send(HttpRequest request, Done done) override;
  void poll() override;
  int inFlight() const override { return inFlight_; }

  /// What one fetch holds until it ends (shared with the browser's callbacks).
  struct Pending;

 private:
  std::string serverUrl_;
  /// Outlives the transport when a fetch is still on its way; cleared in the destructor.
  std::shared_ptr<std::deque<std::pair<HttpResponse, Done>>> answered_;
  int inFlight_ = 0;
};

}  // namespace services::online
