/*
 * Turns each request into a browser fetch whose answer waits in a queue until poll() delivers it.
 * send() puts what the fetch needs into a heap-allocated Pending, finished() moves the answer and
 * its Done onto the queue and frees that Pending, and poll() runs the Dones. The fetches hold the
 * queue only weakly, so the transport may be destroyed before they end.
 */
#include "services/online/fetch_transport.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

namespace services::online {

struct FetchTransport::Pending {
  std::weak_ptr<std::deque<std::pair<HttpResponse, Done>>> answered;
  Done done;
  std::string body;
  std::string authorization;
  // Header names and values for the fetch, ending in nullptr; point into the strings above.
  std::vector<const char*> headers;
};

namespace {

void finished(emscripten_fetch_t* fetch) {
  auto* pending = static_cast<FetchTransport::Pending*>(fetch->userData);
  HttpResponse response;
  response.status = fetch->status;
  if (fetch->status == 0) {
    response.failure = "no answer from the server";
  } else if (fetch->data && fetch->numBytes > 0) {
    response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  }
  // lock() gives null once the transport has dropped its queue; the answer is then discarded, but
  // the Pending and the fetch are still released below.
  if (auto answered = pending->answered.lock())
    answered->emplace_back(std::move(response), std::move(pending->done));
  delete pending;
  emscripten_fetch_close(fetch);
}

}  // namespace

FetchTransport::FetchTransport(std::string serverUrl)
    : serverUrl_(std::move(serverUrl)),
      answered_(std::make_shared<std::deque<std::pair<HttpResponse, Done>>>()) {}

FetchTransport::~FetchTransport() { answered_.reset(); }

void FetchTransport::send(HttpRequest request, Done done) {
  auto* pending = new Pending;
  pending->answered = answered_;
  pending->done = std::move(done);
  pending->body = std::move(request.body);
  if (!pending->body.empty()) {
    pending->headers.push_back("Content-Type");
    pending->headers.push_back("application/json");
  }
  if (!request.bearer.empty()) {
    pending->authorization = "Bearer " + request.bearer;
    pending->headers.push_back("Authorization");
    pending->headers.push_back(pending->authorization.c_str());
  }
  pending->headers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  // The init call zeroed the attributes, so copying at most one character less than the array
  // holds leaves the method null-terminated.
  std::strncpy(attr.requestMethod, request.method.c_str(), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.requestHeaders = pending->headers.data();
  if (!pending->body.empty()) {
    attr.requestData = pending->body.data();
    attr.requestDataSize = pending->body.size();
  }
  attr.userData = pending;
  attr.onsuccess = finished;
  attr.onerror = finished;
  inFlight_ += 1;
  emscripten_fetch(&attr, (serverUrl_ + request.path).c_str());
}

void FetchTransport::poll() {
  std::deque<std::pair<HttpResponse, Done>> answered;
  // Swapping first keeps the deque being walked unchanged if new answers are queued meanwhile. The
  // count drops before done runs, so inFlight() no longer includes that request.
  answered.swap(*answered_);
  for (auto& [response, done] : answered) {
    inFlight_ -= 1;
    if (done) done(std::move(response));
  }
}

}  // namespace services::online

#endif
