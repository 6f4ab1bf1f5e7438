#include "engine/net/http_client.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/trace.h"
#include "engine/net/curl_library.h"
#include "engine/net/curl_transfer.h"
#include "engine/net/redirect_policy.h"

namespace vz::net {
namespace {

// What the main thread needs once the answer is in.
struct Delivery {
  uint64_t id = 0;
  HttpHandler handler;
  StillWanted stillWanted;
};

struct Job {
  Delivery delivery;
  HttpRequest request;
  std::unique_ptr<CurlTransfer> transfer;  // set once the worker starts it
  std::string at;      // the address asked now: the request's, or where it was sent on to
  long redirects = 0;  // followed so far
};

}  // namespace

struct HttpClient::Impl {
  HttpLimits limits;
  // Shared with every posted answer: false once the client is shut down, so
  // answers already queued for the main thread are dropped.
  std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
  std::shared_ptr<std::atomic<size_t>> inFlight = std::make_shared<std::atomic<size_t>>(0);
  uint64_t nextId = 1;

  std::mutex mutex;
  std::deque<Job> waiting;  // guarded by mutex
  bool stopping = false;    // guarded by mutex

  // Owned by the worker while it runs; the main thread frees them after join,
  // so handlers (and whatever they hold) are destroyed on the main thread.
  std::vector<Job> active;
  const CurlLibrary* curl = nullptr;  // loaded by the first request
  CURLM* multi = nullptr;
  std::thread worker;

  void start();
  void run();
  void startWaiting();
  void finishDone();
  bool followRedirect(Job& job, const std::string& next);
  void post(Delivery delivery, HttpResponse response);
};

void HttpClient::Impl::start() {
  curl = curlLibrary();
  if (!curl) return;
  multi = curl->multi_init();
  if (!multi) {
    log("http: cannot create the transfer engine");
    return;
  }
  worker = std::thread([this] { run(); });
}

void HttpClient::Impl::run() {
  for (;;) {
    {
      std::lock_guard lock(mutex);
      if (stopping) break;
    }
    int running = 0;
    curl->multi_perform(multi, &running);
    finishDone();
    // Fill the slots that just freed before waiting: a newly added transfer
    // makes the poll return at once, so waiting requests do not sit idle
    // until some unrelated wake-up.
    startWaiting();
    curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (Job& job : active) curl->multi_remove_handle(multi, job.transfer->handle());
}

void HttpClient::Impl::startWaiting() {
  std::lock_guard lock(mutex);
  while (!waiting.empty() && active.size() < limits.maxConcurrent) {
    Job job = std::move(waiting.front());
    waiting.pop_front();
    job.at = job.request.url;
    job.transfer = std::make_unique<CurlTransfer>(job.at, limits);
    CURL* easy = job.transfer->handle();
    if (!easy || curl->multi_add_handle(multi, easy) != CURLM_OK) {
      HttpResponse failed;
      failed.error = "cannot start the transfer";
      failed.url = job.request.url;
      failed.tag = job.request.tag;
      post(std::move(job.delivery), std::move(failed));
      continue;
    }
    active.push_back(std::move(job));
  }
}

void HttpClient::Impl::finishDone() {
  int left = 0;
  while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    for (size_t i = 0; i < active.size(); ++i) {
      if (active[i].transfer->handle() != msg->easy_handle) continue;
      CURLcode result = msg->data.result;
      Job job = std::move(active[i]);
      active.erase(active.begin() + static_cast<long>(i));
      curl->multi_remove_handle(multi, job.transfer->handle());
      const std::string next = result == CURLE_OK ? job.transfer->redirectTarget() : "";
      if (!next.empty() && followRedirect(job, next)) break;
      HttpResponse response = job.transfer->finish(result);
      if (!next.empty()) {
        response.ok = false;
        response.error = job.redirects >= limits.maxRedirects
                             ? "more than " + std::to_string(limits.maxRedirects) + " redirects"
                             : "redirect to " + next.substr(0, 200) + " refused";
        response.body.clear();
      }
      response.url = job.request.url;
      response.tag = job.request.tag;
      job.transfer.reset();
      post(std::move(job.delivery), std::move(response));
      break;
    }
  }
}

// Starts the transfer of a redirect in place of the one that answered it;
// false (the answer stands as a failure) when it is not to be followed.
bool HttpClient::Impl::followRedirect(Job& job, const std::string& next) {
  if (job.redirects >= limits.maxRedirects || !redirectAllowed(job.at, next)) return false;
  auto transfer = std::make_unique<CurlTransfer>(next, limits);
  CURL* easy = transfer->handle();
  if (!easy || curl->multi_add_handle(multi, easy) != CURLM_OK) return false;
  job.transfer = std::move(transfer);
  job.at = next;
  ++job.redirects;
  active.push_back(std::move(job));
  return true;
}

void HttpClient::Impl::post(Delivery delivery, HttpResponse response) {
  MainThreadQueue::post([alive = alive, inFlight = inFlight, delivery = std::move(delivery),
                         response = std::move(response)] {
    if (!alive->load()) return;
    inFlight->fetch_sub(1);
    bool delivered = !delivery.stillWanted || delivery.stillWanted();
    trace::emit("http_done", {{"id", static_cast<long long>(delivery.id)},
                              {"url", response.url},
                              {"tag", response.tag},
                              {"code", response.code},
                              {"ok", response.ok},
                              {"bytes", static_cast<long long>(response.body.size())},
                              {"error", response.error},
                              {"delivered", delivered}});
    if (delivered && delivery.handler) delivery.handler(response);
  });
}

HttpClient::HttpClient(HttpLimits limits) : impl_(std::make_unique<Impl>()) {
  // The worker posts to the main-thread queue until the client shuts down.
  // Touched here, before this constructor completes, the queue (a function
  // static) is destroyed after a client kept in a static (shared()).
  MainThreadQueue::pending();
  impl_->limits = limits;
  if (impl_->limits.maxConcurrent == 0) impl_->limits.maxConcurrent = 1;
}

HttpClient::~HttpClient() { shutdown(); }

HttpClient& HttpClient::shared() {
  static HttpClient client;
  return client;
}

void HttpClient::get(HttpRequest request, HttpHandler handler, StillWanted stillWanted) {
  Impl& d = *impl_;
  uint64_t id = d.nextId++;
  trace::emit("http",
              {{"id", static_cast<long long>(id)}, {"url", request.url}, {"tag", request.tag}});
  {
    std::lock_guard lock(d.mutex);
    if (d.stopping) {
      log("http: client is shut down, dropped %s", request.url.c_str());
      return;
    }
  }
  if (!d.multi) d.start();
  d.inFlight->fetch_add(1);
  if (!d.multi) {
    HttpResponse failed;
    failed.error = "cannot start the transfer";
    failed.url = request.url;
    failed.tag = request.tag;
    d.post({id, std::move(handler), std::move(stillWanted)}, std::move(failed));
    return;
  }
  {
    std::lock_guard lock(d.mutex);
    d.waiting.push_back(
        Job{{id, std::move(handler), std::move(stillWanted)}, std::move(request), {}, "", 0});
  }
  d.curl->multi_wakeup(d.multi);
}

void HttpClient::shutdown() {
  Impl& d = *impl_;
  {
    std::lock_guard lock(d.mutex);
    if (d.stopping) return;
    d.stopping = true;
  }
  d.alive->store(false);
  if (d.worker.joinable()) {
    d.curl->multi_wakeup(d.multi);
    d.worker.join();
  }
  d.active.clear();
  std::deque<Job> waiting;
  {
    std::lock_guard lock(d.mutex);
    waiting.swap(d.waiting);
  }
  waiting.clear();
  if (d.multi) d.curl->multi_cleanup(d.multi);
  d.multi = nullptr;
  d.inFlight->store(0);
}

size_t HttpClient::inFlight() const { return impl_->inFlight->load(); }

const HttpLimits& HttpClient::limits() const { return impl_->limits; }

}  // namespace vz::net
