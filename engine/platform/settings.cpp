#include "engine/platform/settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <type_traits>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_codec.h"

namespace vz {
namespace {

constexpr const char* kFileName = "settings.json";
constexpr const char* kCorruptName = "settings.json.corrupt";
// Unreadable files kept aside: "settings.json.corrupt" (the newest), then
// "settings.json.corrupt.1" and so on; the oldest beyond these goes.
constexpr int kCorruptKept = 3;
constexpr int kRetryAfterFailedFrames = 60;
// Left-out members logged one by one; the rest are counted.
constexpr size_t kSkippedLogged = 5;

using Value = settings_codec::Value;

// The shortest decimal that reads back as the same float, so 0.2f is stored
// as 0.2 and not as 0.20000000298023224.
double shortestDecimal(float f) {
  char buf[32];
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  return std::strtod(buf, nullptr);
}

template <class Number>
int saturatingInt(Number d) {
  if constexpr (std::is_floating_point_v<Number>) {
    if (std::isnan(d)) return 0;
  }
  if (d >= static_cast<Number>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (d <= static_cast<Number>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}

std::string corruptName(int index) {
  return index == 0 ? kCorruptName : std::string(kCorruptName) + "." + std::to_string(index);
}

// Moves `path` (a file, or whatever else stands under its name) aside as
// the newest kept copy, shifting the older ones up and dropping the oldest.
bool keepAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (int i = kCorruptKept - 1; i >= 1; --i) {
    fs::path from = files::writablePath(corruptName(i - 1));
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::path to = files::writablePath(corruptName(i));
    fs::remove_all(to, ec);
    fs::rename(from, to, ec);
  }
  fs::path newest = files::writablePath(corruptName(0));
  fs::remove_all(newest, ec);
  fs::rename(path, newest, ec);
  return !ec;
}

void logSkipped(const std::vector<std::string>& skipped) {
  for (size_t i = 0; i < skipped.size() && i < kSkippedLogged; ++i)
    log("settings: %s left out (%s)", kFileName, skipped[i].c_str());
  if (skipped.size() > kSkippedLogged)
    log("settings: %s: %zu more members left out", kFileName, skipped.size() - kSkippedLogged);
}

}  // namespace

struct Settings::Impl {
  // Host callbacks may set a value from their own thread; the frame loop
  // flushes on the main thread.
  mutable std::mutex mutex;
  std::mutex writeMutex;  // one flush at a time, snapshots written in order
  settings_codec::Values values;
  bool loaded = false;
  bool dirty = false;
  // Why the last save failed ("" = it worked); each new reason is logged once.
  std::string failure;
  int skipsLeft = 0;  // per-frame flushes to skip before retrying a failed write
  uint64_t generation = 0;
  // The file is there but could not be read (permission, I/O): it may hold
  // the player's settings, so this run neither moves it nor writes over it.
  bool leaveFileAlone = false;

  void ensureLoaded(Settings& owner) const {
    bool need;
    {
      std::lock_guard lock(mutex);
      need = !loaded;
    }
    if (need) owner.load();
  }

  const Value* find(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  }

  void set(const std::string& key, Value value) {
    {
      std::lock_guard lock(mutex);
      auto it = values.find(key);
      if (it == values.end() || it->second != value) {
        values[key] = value;
        dirty = true;
        ++generation;
      }
    }
    std::visit(
        [&key](const auto& v) {
          trace::emit("setting", {{"key", key}, {"value", v}});
        },
        value);
  }
};

Settings& Settings::shared() {
  static Settings settings;
  return settings;
}

Settings::Settings() : impl_(std::make_unique<Impl>()) {}
Settings::~Settings() = default;

void Settings::load() {
  const std::string path = files::writablePath(kFileName);
  settings_codec::Values values;
  std::string unusable;  // why the file is kept aside; "" = it is used (or there is none)
  bool leaveAlone = false;
  std::vector<uint8_t> bytes;
  const files::ReadOutcome read =
      files::readFileSilently(path, bytes, static_cast<size_t>(kMaxSettingsFileBytes));
  switch (read.status) {
    case files::ReadStatus::Missing:
      break;  // nothing there, or a dangling link (which the atomic save replaces)
    case files::ReadStatus::Unreadable:
      // Not corrupt: a file this run may not read is no reason to lose it.
      leaveAlone = true;
      log("settings: cannot read %s (%s); using defaults this run and leaving the file as it is",
          kFileName, read.why.c_str());
      break;
    case files::ReadStatus::Refused:
      // A directory, a device or FIFO, a link out of the folder, or far too
      // large: none of it is ours, and it would make every save fail.
      unusable = read.why;
      break;
    case files::ReadStatus::Read: {
      const std::string text(bytes.begin(), bytes.end());
      settings_codec::ReadResult result = settings_codec::read(text, values);
      if (!result.ok) unusable = result.reason;
      logSkipped(result.skipped);
      break;
    }
  }
  if (!unusable.empty()) {
    values.clear();
    if (keepAside(path))
      log("settings: %s is unreadable (%s); kept as %s, using defaults", kFileName,
          unusable.c_str(), kCorruptName);
    else
      log("settings: %s is unreadable (%s) and cannot be kept aside; using defaults", kFileName,
          unusable.c_str());
  }
  std::lock_guard lock(impl_->mutex);
  impl_->values = std::move(values);
  impl_->loaded = true;
  impl_->dirty = false;
  impl_->leaveFileAlone = leaveAlone;
  ++impl_->generation;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
  impl_->ensureLoaded(const_cast<Settings&>(*this));
  std::lock_guard lock(impl_->mutex);
  const Value* v = impl_->find(key);
  if (!v) return fallback;
  if (auto b = std::get_if<bool>(v)) return *b;
  if (auto i = std::get_if<long long>(v)) return *i != 0;
  if (auto d = std::get_if<double>(v)) return *d != 0;
  return fallback;
}

int Settings::getInt(const std::string& key, int fallback) const {
  impl_->ensureLoaded(const_cast<Settings&>(*this));
  std::lock_guard lock(impl_->mutex);
  const Value* v = impl_->find(key);
  if (!v) return fallback;
  if (auto i = std::get_if<long long>(v)) return saturatingInt(*i);
  if (auto b = std::get_if<bool>(v)) return *b ? 1 : 0;
  if (auto d = std::get_if<double>(v)) return saturatingInt(*d);
  return fallback;
}

float Settings::getFloat(const std::string& key, float fallback) const {
  impl_->ensureLoaded(const_cast<Settings&>(*this));
  std::lock_guard lock(impl_->mutex);
  const Value* v = impl_->find(key);
  if (!v) return fallback;
  if (auto d = std::get_if<double>(v)) return static_cast<float>(*d);
  if (auto i = std::get_if<long long>(v)) return static_cast<float>(*i);
  if (auto b = std::get_if<bool>(v)) return *b ? 1.0f : 0.0f;
  return fallback;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
  impl_->ensureLoaded(const_cast<Settings&>(*this));
  std::lock_guard lock(impl_->mutex);
  const Value* v = impl_->find(key);
  if (auto s = v ? std::get_if<std::string>(v) : nullptr) return *s;
  return fallback;
}

void Settings::setBool(const std::string& key, bool value) {
  impl_->ensureLoaded(*this);
  impl_->set(key, value);
}

void Settings::setInt(const std::string& key, int value) {
  impl_->ensureLoaded(*this);
  impl_->set(key, static_cast<long long>(value));
}

void Settings::setFloat(const std::string& key, float value) {
  impl_->ensureLoaded(*this);
  if (!std::isfinite(value)) {
    // JSON has no infinity or NaN; storing one would make the file unreadable.
    log("settings: ignoring a non-finite value for \"%s\"", key.c_str());
    return;
  }
  impl_->set(key, shortestDecimal(value));
}

void Settings::setString(const std::string& key, const std::string& value) {
  impl_->ensureLoaded(*this);
  impl_->set(key, value);
}

bool Settings::isDirty() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->dirty;
}

bool Settings::flushIfDirty() {
  {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->dirty) return true;
    // While the disk refuses writes, retry about once a second instead of
    // every frame, so a full disk does not flood the log.
    if (impl_->skipsLeft > 0) {
      --impl_->skipsLeft;
      return false;
    }
  }
  return flush();
}

bool Settings::flush() {
  std::lock_guard writeLock(impl_->writeMutex);
  settings_codec::Values snapshot;
  uint64_t generation;
  {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->dirty) return true;
    if (impl_->leaveFileAlone) return false;  // the values stay in memory for this run
    snapshot = impl_->values;
    generation = impl_->generation;
  }
  std::string text, failure;
  if (settings_codec::write(snapshot, text, failure)) {
    int error = 0;
    if (!files::writeFileAtomic(files::writablePath(kFileName), text.data(), text.size(), &error))
      failure = std::strerror(error);
  }
  std::lock_guard lock(impl_->mutex);
  if (failure.empty()) {
    if (impl_->generation == generation) impl_->dirty = false;
    if (!impl_->failure.empty()) log("settings: %s saved again", kFileName);
    impl_->failure.clear();
    impl_->skipsLeft = 0;
    return true;
  }
  if (failure != impl_->failure)
    log("settings: cannot save %s (%s); the values stay in memory and saving is retried", kFileName,
        failure.c_str());
  impl_->failure = failure;
  impl_->skipsLeft = kRetryAfterFailedFrames;
  return false;
}

void Settings::clearInMemory() {
  std::lock_guard lock(impl_->mutex);
  impl_->values.clear();
  impl_->leaveFileAlone = false;
  impl_->loaded = true;
  impl_->dirty = false;
  ++impl_->generation;
}

}  // namespace vz
