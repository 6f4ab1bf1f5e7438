#include "engine/render/image_saver.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/platform/files.h"

namespace vz {

namespace {

struct Job {
  Image image;
  std::string path;
  ImageFormat format;
  int quality;
};

struct Outcome {
  std::string path;
  size_t bytes = 0;
  bool encoded = false;
  int error = 0;  // the errno of a failed write
};

}  // namespace

struct ImageSaver::Impl {
  std::mutex mutex;
  std::condition_variable work;  // a job came, or the stop
  std::condition_variable idle;  // the worker put a job down
  std::deque<Job> jobs;
  std::deque<Outcome> outcomes;
  bool busy = false;  // the worker holds a job
  bool stop = false;
  std::thread worker;
  size_t pending = 0;                     // main thread only
  std::map<std::string, bool> savedLast;  // main thread only: the last report of each path

  // The worker: encodes and writes until told to stop with nothing queued.
  // (The encoders log only when memory runs out: empty pictures are refused
  // before they are queued.)
  void run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        work.wait(lock, [&] { return stop || !jobs.empty(); });
        if (jobs.empty()) return;
        job = std::move(jobs.front());
        jobs.pop_front();
        busy = true;
      }
      Outcome outcome{job.path};
      std::vector<uint8_t> bytes;
      outcome.encoded = job.image.encode(job.format, bytes, job.quality);
      if (outcome.encoded) {
        outcome.bytes = bytes.size();
        outcome.error = files::writeFileAtomicSilently(job.path, bytes.data(), bytes.size());
      }
      {
        std::lock_guard lock(mutex);
        outcomes.push_back(std::move(outcome));
        busy = false;
      }
      idle.notify_all();
    }
  }

  void waitForWorker() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [&] { return jobs.empty() && !busy; });
  }

  // Main thread: logs or traces what the worker has done.
  void report() {
    std::deque<Outcome> done;
    {
      std::lock_guard lock(mutex);
      done.swap(outcomes);
    }
    for (const Outcome& o : done) {
      if (!o.encoded)
        log("image saver: %s could not be encoded, not saved", o.path.c_str());
      else
        files::reportWrite(o.path, o.bytes, o.error);
      savedLast[o.path] = o.encoded && o.error == 0;
      if (pending > 0) --pending;
    }
  }
};

ImageSaver::ImageSaver() : impl_(std::make_shared<Impl>()) {}

ImageSaver::~ImageSaver() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stop = true;
  }
  impl_->work.notify_all();
  if (impl_->worker.joinable()) impl_->worker.join();
}

ImageSaver& ImageSaver::shared() {
  static ImageSaver saver;
  return saver;
}

void ImageSaver::save(Image image, std::string path, ImageFormat format, int jpegQuality) {
  if (image.empty()) {
    log("image saver: nothing to save at %s (empty image)", path.c_str());
    impl_->savedLast[path] = false;
    return;
  }
  Impl& m = *impl_;
  if (!m.worker.joinable()) m.worker = std::thread([&m] { m.run(); });
  {
    std::lock_guard lock(m.mutex);
    m.jobs.push_back({std::move(image), std::move(path), format, jpegQuality});
  }
  ++m.pending;
  m.work.notify_one();
  // The report comes in the next frame's round of main-thread tasks: this
  // round (in which a task posted now would run) is still the asking frame.
  std::weak_ptr<Impl> saver = impl_;
  MainThreadQueue::post([saver] {
    MainThreadQueue::post([saver] {
      auto m = saver.lock();
      if (!m || m->pending == 0) return;
      m->waitForWorker();
      m->report();
    });
  });
}

size_t ImageSaver::pending() const { return impl_->pending; }

void ImageSaver::finish() {
  impl_->waitForWorker();
  impl_->report();
}

bool ImageSaver::savedLast(const std::string& path) const {
  auto it = impl_->savedLast.find(path);
  return it != impl_->savedLast.end() && it->second;
}

void ImageSaver::noteNotSaved(const std::string& path) { impl_->savedLast[path] = false; }

}  // namespace vz
