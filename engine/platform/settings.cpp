#include "engine/platform/settings.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <variant>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"

namespace vz {
namespace {

constexpr const char* kFileName = "settings.json";
constexpr const char* kCorruptName = "settings.json.corrupt";
constexpr int kRetryAfterFailedFrames = 60;

using Value = std::variant<bool, int, double, std::string>;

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

int saturatingInt(double d) {
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (d <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}

std::string serialize(const std::map<std::string, Value>& values) {
  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
  writer.SetIndent(' ', 2);
  writer.StartObject();
  for (const auto& [key, value] : values) {
    writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
    if (auto b = std::get_if<bool>(&value))
      writer.Bool(*b);
    else if (auto i = std::get_if<int>(&value))
      writer.Int(*i);
    else if (auto d = std::get_if<double>(&value))
      writer.Double(*d);
    else {
      const auto& s = std::get<std::string>(value);
      writer.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
    }
  }
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

// Reads the members of a settings document; false (with a reason) if the
// text is not one JSON object.
bool parse(const std::string& text, std::map<std::string, Value>& out, std::string& reason) {
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError()) {
    reason = std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at offset " +
             std::to_string(doc.GetErrorOffset());
    return false;
  }
  if (!doc.IsObject()) {
    reason = "not a JSON object";
    return false;
  }
  for (auto& m : doc.GetObject()) {
    std::string key(m.name.GetString(), m.name.GetStringLength());
    const auto& v = m.value;
    if (v.IsBool())
      out[key] = v.GetBool();
    else if (v.IsInt())
      out[key] = v.GetInt();
    else if (v.IsNumber())
      out[key] = v.GetDouble();
    else if (v.IsString())
      out[key] = std::string(v.GetString(), v.GetStringLength());
    else
      log("settings: ignoring \"%s\": not a bool, number or text", key.c_str());
  }
  return true;
}

}  // namespace

struct Settings::Impl {
  // Host callbacks may set a value from their own thread; the frame loop
  // flushes on the main thread.
  mutable std::mutex mutex;
  std::mutex writeMutex;  // one flush at a time, snapshots written in order
  std::map<std::string, Value> values;
  bool loaded = false;
  bool dirty = false;
  bool failing = false;  // the last write failed (logged once until it works again)
  int skipsLeft = 0;     // per-frame flushes to skip before retrying a failed write
  uint64_t generation = 0;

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
  std::map<std::string, Value> values;
  if (files::exists(path)) {
    std::string text, reason;
    bool ok = files::readText(path, text);
    if (!ok) reason = "cannot read it";
    ok = ok && parse(text, values, reason);
    if (!ok) {
      values.clear();
      const std::string aside = files::writablePath(kCorruptName);
      if (std::rename(path.c_str(), aside.c_str()) == 0)
        log("settings: %s is unreadable (%s); kept as %s, using defaults", kFileName,
            reason.c_str(), kCorruptName);
      else
        log("settings: %s is unreadable (%s) and cannot be kept aside; using defaults", kFileName,
            reason.c_str());
    }
  }
  std::lock_guard lock(impl_->mutex);
  impl_->values = std::move(values);
  impl_->loaded = true;
  impl_->dirty = false;
  ++impl_->generation;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
  impl_->ensureLoaded(const_cast<Settings&>(*this));
  std::lock_guard lock(impl_->mutex);
  const Value* v = impl_->find(key);
  if (!v) return fallback;
  if (auto b = std::get_if<bool>(v)) return *b;
  if (auto i = std::get_if<int>(v)) return *i != 0;
  if (auto d = std::get_if<double>(v)) return *d != 0;
  return fallback;
}

int Settings::getInt(const std::string& key, int fallback) const {
  impl_->ensureLoaded(const_cast<Settings&>(*this));
  std::lock_guard lock(impl_->mutex);
  const Value* v = impl_->find(key);
  if (!v) return fallback;
  if (auto i = std::get_if<int>(v)) return *i;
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
  if (auto i = std::get_if<int>(v)) return static_cast<float>(*i);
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
  impl_->set(key, value);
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
  std::string text;
  uint64_t generation;
  {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->dirty) return true;
    text = serialize(impl_->values);
    generation = impl_->generation;
  }
  bool ok = files::writeFileAtomic(files::writablePath(kFileName), text.data(), text.size());
  std::lock_guard lock(impl_->mutex);
  if (ok) {
    if (impl_->generation == generation) impl_->dirty = false;
    if (impl_->failing) log("settings: %s saved again", kFileName);
    impl_->failing = false;
    impl_->skipsLeft = 0;
  } else {
    if (!impl_->failing)
      log("settings: cannot save %s; the values stay in memory and saving is retried", kFileName);
    impl_->failing = true;
    impl_->skipsLeft = kRetryAfterFailedFrames;
  }
  return ok;
}

void Settings::clearInMemory() {
  std::lock_guard lock(impl_->mutex);
  impl_->values.clear();
  impl_->loaded = true;
  impl_->dirty = false;
  ++impl_->generation;
}

}  // namespace vz
