// A real HTTP server on 127.0.0.1 for the HTTP client's tests: fixed routes
// that answer, fail, redirect, stall or send too much.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace vz::test {

// The routes run on httplib's threads, not on the test's. The constructor returns only when the
// server is running, so a test can use url() at once, and the destructor ends the listening thread
// before the members go.
class LoopbackServer {
 public:
  // Must stay above the body limit a test sets, or the big routes would simply succeed.
  static constexpr size_t kBigBytes = 64 * 1024;

  LoopbackServer() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("macaroni", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(kBigBytes, 'x'), "application/octet-stream");
    });
    // Same size, but chunked: the length is not announced up front.
    server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream",
                                       [](size_t offset, httplib::DataSink& sink) {
                                         // The offset is the number of bytes sent so far. Chunks
                                         // go out at 0, 4096 and so on up to 61440; the call at
                                         // 65536, after 16 chunks, ends the body.
                                         if (offset >= kBigBytes) {
                                           sink.done();
                                           return true;
                                         }
                                         std::string chunk(4096, 'y');
                                         return sink.write(chunk.data(), chunk.size());
                                       });
    });
    redirect("/to-hello", "/hello");
    redirect("/to-ftp", "ftp://127.0.0.1/secret");
    redirect("/to-file", "file:///etc/passwd");
    redirect("/loop", "/loop");
    // The same server under another host name, over plain http.
    server_.Get("/to-other-host", [this](const httplib::Request&, httplib::Response& res) {
      // The port is read when a request comes in. While the routes are being registered it is
      // still 0, so the address cannot be built in advance.
      res.set_redirect("http://localhost:" + std::to_string(port_) + "/hello");
    });
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      waitForRelease();
      res.set_content("late", "text/plain");
    });
    // One byte, then nothing: only the low-speed limit ends it.
    server_.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain",
                                       [this](size_t offset, httplib::DataSink& sink) {
                                         // The first call sends one byte, so the next comes with
                                         // offset 1 and waits.
                                         if (offset == 0) return sink.write("a", 1);
                                         waitForRelease();
                                         sink.done();
                                         return true;
                                       });
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1000));
      res.set_content("slow", "text/plain");
    });
    // The system picks a free port, so servers running side by side do not collide. Binding before
    // the thread starts means that port_ is set before any handler can read it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~LoopbackServer() {
    // Release comes first: a handler still waiting would hold up the stop and the join for as long
    // as 10 s.
    release();
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Lets every stalled answer finish.
  void release() {
    {
      // Set under the lock, so that a waiter which has just found it false cannot miss the
      // notification. It stays true, and later stalled requests answer at once.
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    releasedCv_.notify_all();
  }

  // An address on which nothing listens: a port bound and closed again.
  static std::string refusedUrl() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at 0, which makes the system choose a free one; getsockname then tells
    // which.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/hello";
  }

 private:
  // The target is copied into the handler, which outlives this call and its arguments.
  void redirect(const std::string& from, const std::string& to) {
    server_.Get(
        from, [to](const httplib::Request&, httplib::Response& res) { res.set_redirect(to, 302); });
  }

  void waitForRelease() {
    std::unique_lock lock(mutex_);
    // The time limit lets the handler end even if nobody calls release. The condition covers a
    // release that came before the wait, as well as spurious wake-ups.
    releasedCv_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable releasedCv_;
  bool released_ = false;
};

}  // namespace vz::test
