#include "engine/render/picture_decoder.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"

namespace vz {
namespace {

// Counts a decode as pending from decode() until its answer has run or been
// dropped: it travels with the job and then with the main-thread task, and
// whichever holds it last lets go.
class PendingToken {
 public:
  explicit PendingToken(std::shared_ptr<std::atomic<size_t>> count) : count_(std::move(count)) {
    count_->fetch_add(1);
  }
  ~PendingToken() { count_->fetch_sub(1); }
  PendingToken(const PendingToken&) = delete;
  PendingToken& operator=(const PendingToken&) = delete;

 private:
  std::shared_ptr<std::atomic<size_t>> count_;
};

struct Job {
  std::vector<uint8_t> bytes;
  std::string name;
  PictureDecoder::Done done;
  PictureDecoder::StillWanted stillWanted;
  DecodeLimits limits;
  std::shared_ptr<PendingToken> token;
};

}  // namespace

struct PictureDecoder::Impl {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::thread worker;
  bool stopping = false;
  // False once shut down: answers already posted then do nothing.
  std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
  std::shared_ptr<std::atomic<size_t>> pending = std::make_shared<std::atomic<size_t>>(0);

  void run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      Image image;
      std::string whyNot;
      const bool ok = image.decode(job.bytes, job.limits, &whyNot);
      if (ok) image.premultiplyAlpha();  // here, not on the main thread
      job.bytes = {};
      // Everything else, the log included, happens on the main thread.
      MainThreadQueue::post([alive = alive, job = std::move(job), image = std::move(image), ok,
                             whyNot = std::move(whyNot)]() mutable {
        if (!alive->load()) return;
        if (!ok) log("texture: cannot decode %s: %s", job.name.c_str(), whyNot.c_str());
        if (job.stillWanted && !job.stillWanted()) return;
        Ref<Texture> texture =
            ok ? Texture::createWithPremultipliedImage(std::move(image), job.name) : nullptr;
        if (job.done) job.done(std::move(texture));
      });
    }
  }
};

PictureDecoder::PictureDecoder() : impl_(std::make_unique<Impl>()) {
  // The worker posts to the main-thread queue until the decoder shuts down.
  // Touched here, before this constructor completes, the queue (a function
  // static) is destroyed after a decoder kept in a static (shared()).
  MainThreadQueue::pending();
}

PictureDecoder::~PictureDecoder() { shutdown(); }

PictureDecoder& PictureDecoder::shared() {
  static PictureDecoder decoder;
  return decoder;
}

void PictureDecoder::decode(std::vector<uint8_t> bytes, std::string name, Done done,
                            StillWanted stillWanted, const DecodeLimits& limits) {
  Impl& d = *impl_;
  std::lock_guard lock(d.mutex);
  if (d.stopping) {
    log("texture: the decoder is shut down, dropped %s", name.c_str());
    return;
  }
  if (!d.worker.joinable()) d.worker = std::thread([&d] { d.run(); });
  d.jobs.push_back(Job{std::move(bytes), std::move(name), std::move(done), std::move(stillWanted),
                       limits, std::make_shared<PendingToken>(d.pending)});
  d.wake.notify_one();
}

size_t PictureDecoder::pending() const { return impl_->pending->load(); }

void PictureDecoder::shutdown() {
  Impl& d = *impl_;
  {
    std::lock_guard lock(d.mutex);
    if (d.stopping) return;
    d.stopping = true;
  }
  d.alive->store(false);
  d.wake.notify_all();
  if (d.worker.joinable()) d.worker.join();
  std::deque<Job> dropped;
  {
    std::lock_guard lock(d.mutex);
    dropped.swap(d.jobs);
  }
}

}  // namespace vz
