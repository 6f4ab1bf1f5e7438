// HTTP GET over libcurl. Transfers run on one worker thread (several at once);
// every answer is handed to the main thread through vz::MainThreadQueue, so a
// handler runs inside the frame loop and never blocks it.
//
// Limits keep a slow or hostile server from holding the game: connect and
// total timeouts, a low-speed abort, a cap on the body, http/https only (also
// for redirects), a few redirects at most, TLS certificates verified.
//
// Traced: `http` when a request is handed over (id, url, tag) and `http_done`
// on the main thread when its answer is due (id, url, tag, code, ok, bytes,
// error, delivered = whether the handler ran).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vz::net {

struct HttpRequest {
  std::string url;
  std::string tag;  // free text handed back in the response
};

struct HttpResponse {
  int code = 0;     // the HTTP status; 0 when no answer arrived
  bool ok = false;  // the transfer completed with a 2xx status
  std::vector<uint8_t> body;
  std::string error;  // why it failed; "" when ok
  std::string url;
  std::string tag;
};

struct HttpLimits {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  // Abort when fewer than lowSpeedBytesPerSecond arrive for lowSpeedSeconds.
  long lowSpeedBytesPerSecond = 100;
  long lowSpeedSeconds = 10;
  size_t maxBodyBytes = 8 * 1024 * 1024;
  long maxRedirects = 3;
  size_t maxConcurrent = 4;  // further requests wait their turn
};

using HttpHandler = std::function<void(const HttpResponse&)>;
// Asked on the main thread just before the handler would run; false drops it.
using StillWanted = std::function<bool()>;

class HttpClient {
 public:
  explicit HttpClient(HttpLimits limits = {});
  // Shuts down (see shutdown()).
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The game's client, made on first use with the default limits.
  static HttpClient& shared();

  // Starts a GET. Main thread. Returns at once; `handler` runs on the main
  // thread from the frame loop once the answer (or the failure) is in, unless
  // `stillWanted` says no or the client has been shut down by then.
  void get(HttpRequest request, HttpHandler handler, StillWanted stillWanted = {});

  // Aborts every transfer, stops the worker and drops every answer not yet
  // delivered; later get() calls fail soft (logged, no handler). Idempotent.
  void shutdown();

  // Requests handed over whose answer has not reached the main thread yet.
  size_t inFlight() const;
  const HttpLimits& limits() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vz::net
