// How the online client talks to the server: one request at a time, answered later on the
// game's own thread. The desktop sends on a helper thread, the browser through its fetch; both
// hand the answer back in poll(), which the client calls once a frame.
#pragma once

#include <functional>
#include <string>

namespace services::online {

struct HttpRequest {
  std::string method;  ///< "GET" or "POST"
  /// From the server's root, with its query: "/v1/boards/lb_normal_score?top=10".
  std::string path;
  std::string body;  ///< JSON; empty for a GET
  /// "<player>.<token>" for the Authorization header; empty for none. Never logged.
  std::string bearer;
};

struct HttpResponse {
  /// The HTTP status; 0 when no answer came (no network, refused, timed out).
  int status = 0;
  std::string body;
  /// Why no answer came, in words (for the log); empty when one came.
  std::string failure;
  bool answered() const { return status != 0; }
};

class HttpTransport {
 public:
  using Done = std::function<void(HttpResponse)>;
  virtual ~HttpTransport() = default;
  /// Queues `request`; `done` runs once, inside a later poll(), with the answer or the failure.
  /// Returns at once: the frame never waits for the network.
  virtual void send(HttpRequest request, Done done) = 0;
  /// Runs the `done` of every request answered since the last call, on the calling thread.
  virtual void poll() = 0;
  /// Requests sent whose `done` has not run yet.
  virtual int inFlight() const = 0;
};

}  // namespace services::online
