// A promotion service on 127.0.0.1 for the promotion tests: the three
// documents and the pictures, each answer settable per path, requests
// counted per path, and a gate that holds chosen answers back.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace promo_test {

inline constexpr const char* kPosterPath = "/webservice/api/banner/18";
inline constexpr const char* kListPath = "/webservice/api/moregames/18";
inline constexpr const char* kFeaturedPath = "/webservice/api/singlegame/18";

struct Answer {
  int status = 200;
  std::string body;
  bool held = false;  // waits for release() before answering
};

class PromoTestServer {
 public:
  PromoTestServer() {
    server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Answer answer;
      {
        std::unique_lock lock(mutex_);
        ++requests_[req.path];
        auto it = answers_.find(req.path);
        if (it == answers_.end()) {
          res.status = 404;
          return;
        }
        answer = it->second;
        if (answer.held)
          released_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
      }
      res.status = answer.status;
      res.set_content(answer.body, "application/octet-stream");
    });
    // One request a connection, so stopping never waits out a kept-alive one.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PromoTestServer() {
    release();
    server_.stop();
    thread_.join();
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  void answer(const std::string& path, Answer a) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(a);
  }
  void answer(const std::string& path, std::string body) { answer(path, Answer{200, body}); }
  int requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
  }
  // Lets every held answer go.
  void release() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    released_.notify_all();
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool open_ = false;
  std::map<std::string, Answer> answers_;
  std::map<std::string, int> requests_;
};

}  // namespace promo_test
