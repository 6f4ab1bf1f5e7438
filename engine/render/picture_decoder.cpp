#include "engine/render/picture_decoder.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <thread>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/memory_policy.h"
#include "engine/platform/files.h"

namespace vz {

PendingPicture::PendingPicture(std::vector<uint8_t> bytes, const DecodeLimits& limits)
    : bytes_(std::move(bytes)), limits_(limits) {}

bool PendingPicture::claim() {
  std::lock_guard lock(mutex_);
  if (state_ != State::Queued) return false;
  state_ = State::Running;
  return true;
}

void PendingPicture::run() {
  Image decoded;
  std::string whyNot;
  const bool ok = decoded.decode(bytes_, limits_, &whyNot);
  if (ok) decoded.premultiplyAlpha();
  std::vector<uint8_t>().swap(bytes_);
  std::lock_guard lock(mutex_);
  ok_ = ok;
  image_ = std::move(decoded);
  whyNot_ = std::move(whyNot);
  state_ = State::Done;
  finished_.notify_all();
}

bool PendingPicture::take(Image& out, std::string& whyNot) {
  if (claim()) run();
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return state_ == State::Done; });
  out = std::move(image_);
  whyNot = std::move(whyNot_);
  return ok_;
}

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

}  // namespace

struct AnsweredJob {
  std::vector<uint8_t> bytes;
  std::string path;  // read on the worker when set
  size_t maxBytes = 0;
  std::string name;
  PictureDecoder::Done done;
  PictureDecoder::StillWanted stillWanted;
  DecodeLimits limits;
  std::shared_ptr<PendingToken> token;
};

struct PictureDecoder::Impl {
  unsigned maxThreads = 1;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::shared_ptr<PendingPicture>> started;  // our own, side by side
  std::deque<AnsweredJob> answered;                     // from outside, one at a time
  bool answeredRunning = false;
  std::vector<std::thread> threads;
  unsigned idle = 0;
  bool stopping = false;
  // False once shut down: answers already posted then do nothing.
  std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
  std::shared_ptr<std::atomic<size_t>> pending = std::make_shared<std::atomic<size_t>>(0);

  // Decodes a worker could begin now (under the lock).
  size_t runnable() const { return started.size() + (answered.empty() || answeredRunning ? 0 : 1); }

  // A new worker when every one is busy with the decodes already queued
  // (under the lock). None once shutting down: shutdown() joins the ones
  // there are.
  void addWorkerIfNeeded() {
    if (stopping) return;
    if (idle < runnable() && threads.size() < maxThreads) threads.emplace_back([this] { run(); });
  }

  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      ++idle;
      wake.wait(lock, [this] { return stopping || runnable() > 0; });
      --idle;
      if (stopping) return;
      // A screen's first frame may be waiting for its own pictures: those
      // come first.
      if (!started.empty()) {
        std::shared_ptr<PendingPicture> picture = std::move(started.front());
        started.pop_front();
        lock.unlock();
        if (picture->claim()) picture->run();
        picture.reset();
        lock.lock();
        continue;
      }
      AnsweredJob job = std::move(answered.front());
      answered.pop_front();
      answeredRunning = true;
      lock.unlock();
      decodeAndAnswer(std::move(job));
      lock.lock();
      answeredRunning = false;
      if (!answered.empty()) {
        addWorkerIfNeeded();
        wake.notify_one();
      }
    }
  }

  void decodeAndAnswer(AnsweredJob job) {
    Image image;
    std::string whyNot;
    files::ReadOutcome read{files::ReadStatus::Read, ""};
    if (!job.path.empty()) read = files::readFileSilently(job.path, job.bytes, job.maxBytes);
    const bool ok = read.ok() && image.decode(job.bytes, job.limits, &whyNot);
    if (!read.ok()) whyNot = read.status == files::ReadStatus::Missing ? "missing" : read.why;
    if (ok) image.premultiplyAlpha();  // here, not on the main thread
    if (!ok) job.bytes = {};
    // Everything else, the log included, happens on the main thread.
    MainThreadQueue::post([alive = alive, job = std::move(job), image = std::move(image), ok,
                           whyNot = std::move(whyNot), read = std::move(read)]() mutable {
      if (!alive->load()) return;
      if (!read.ok())
        files::reportRead(job.path, read);  // once per file and reason
      else if (!ok)
        log("texture: cannot decode %s: %s", job.name.c_str(), whyNot.c_str());
      if (job.stillWanted && !job.stillWanted()) return;
      Ref<Texture> texture =
          ok ? Texture::createWithPremultipliedImage(std::move(image), job.name) : nullptr;
      // A picture from outside may exist nowhere else (a download) or in a
      // file that is rewritten later: its encoded bytes bring it back after
      // a lost GL context.
      if (texture) texture->reloadFromBytes(std::move(job.bytes), job.limits);
      if (job.done) job.done(std::move(texture));
    });
  }
};

PictureDecoder::PictureDecoder(unsigned threads) : impl_(std::make_unique<Impl>()) {
  impl_->maxThreads = std::max(1u, threads);
  useFrameMemoryPolicy();  // before the workers allocate anything
  // The workers post to the main-thread queue until the decoder shuts down.
  // Touched here, before this constructor completes, the queue (a function
  // static) is destroyed after a decoder kept in a static (shared()).
  MainThreadQueue::pending();
}

PictureDecoder::~PictureDecoder() { shutdown(); }

PictureDecoder& PictureDecoder::shared() {
  static PictureDecoder decoder(std::clamp(std::thread::hardware_concurrency(), 2u, 9u) - 1);
  return decoder;
}

void PictureDecoder::decode(std::vector<uint8_t> bytes, std::string name, Done done,
                            StillWanted stillWanted, const DecodeLimits& limits) {
  queue(AnsweredJob{std::move(bytes), "", 0, std::move(name), std::move(done),
                    std::move(stillWanted), limits, nullptr});
}

void PictureDecoder::decodeFile(std::string path, size_t maxBytes, std::string name, Done done,
                                StillWanted stillWanted, const DecodeLimits& limits) {
  queue(AnsweredJob{{},
                    std::move(path),
                    maxBytes,
                    std::move(name),
                    std::move(done),
                    std::move(stillWanted),
                    limits,
                    nullptr});
}

void PictureDecoder::queue(AnsweredJob job) {
  Impl& d = *impl_;
  std::lock_guard lock(d.mutex);
  if (d.stopping) {
    log("texture: the decoder is shut down, dropped %s", job.name.c_str());
    return;
  }
  job.token = std::make_shared<PendingToken>(d.pending);
  d.answered.push_back(std::move(job));
  d.addWorkerIfNeeded();
  d.wake.notify_one();
}

std::shared_ptr<PendingPicture> PictureDecoder::start(std::vector<uint8_t> bytes,
                                                      const DecodeLimits& limits) {
  auto picture = std::make_shared<PendingPicture>(std::move(bytes), limits);
  Impl& d = *impl_;
  std::lock_guard lock(d.mutex);
  if (d.stopping) return picture;  // decoded where it is taken
  d.started.push_back(picture);
  d.addWorkerIfNeeded();
  d.wake.notify_one();
  return picture;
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
  for (auto& t : d.threads) t.join();
  std::deque<AnsweredJob> dropped;
  std::deque<std::shared_ptr<PendingPicture>> notStarted;  // their takers decode them
  {
    std::lock_guard lock(d.mutex);
    dropped.swap(d.answered);
    notStarted.swap(d.started);
  }
}

}  // namespace vz
