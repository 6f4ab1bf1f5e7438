#include "engine/base/trace.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>

namespace vz::trace {
namespace {

struct Sink {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::function<double()> now;
  std::map<int, Listener> listeners;
  int nextId = 1;
};

Sink& sink() {
  static Sink s;
  return s;
}

std::string valueText(const Value& v) {
  if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto i = std::get_if<long long>(&v)) return std::to_string(*i);
  if (auto d = std::get_if<double>(&v)) {
    if (!std::isfinite(*d)) return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", *d);
    return buf;
  }
  return jsonQuote(std::get<std::string>(v));
}

}  // namespace

std::string jsonQuote(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string Event::get(std::string_view key) const {
  for (const auto& f : fields) {
    if (f.key == key) {
      if (auto s = std::get_if<std::string>(&f.value)) return *s;
      return valueText(f.value);
    }
  }
  return "";
}

bool Event::has(std::string_view key) const {
  for (const auto& f : fields)
    if (f.key == key) return true;
  return false;
}

bool open(const std::string& path) {
  auto& s = sink();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "w");
  return s.file != nullptr;
}

void close() {
  auto& s = sink();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void setTimeSource(std::function<double()> now) {
  auto& s = sink();
  std::lock_guard lock(s.mutex);
  s.now = std::move(now);
}

void emit(std::string_view ev, std::initializer_list<Field> fields) {
  emit(ev, std::vector<Field>(fields));
}

void emit(std::string_view ev, std::vector<Field> fields) {
  auto& s = sink();
  std::map<int, Listener> listeners;
  Event e;
  {
    std::lock_guard lock(s.mutex);
    if (!s.file && s.listeners.empty()) return;
    e.t = s.now ? s.now() : 0.0;
    e.ev = std::string(ev);
    e.fields = std::move(fields);
    char tbuf[32];
    std::snprintf(tbuf, sizeof tbuf, "%.4f", e.t);
    e.json = std::string("{\"t\":") + tbuf + ",\"ev\":" + jsonQuote(e.ev);
    for (const auto& f : e.fields) e.json += "," + jsonQuote(f.key) + ":" + valueText(f.value);
    e.json += "}";
    if (s.file) {
      std::fputs(e.json.c_str(), s.file);
      std::fputc('\n', s.file);
      std::fflush(s.file);
    }
    listeners = s.listeners;
  }
  // Listeners run outside the lock so they may emit or unsubscribe.
  for (auto& [id, fn] : listeners) fn(e);
}

int addListener(Listener listener) {
  auto& s = sink();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners[id] = std::move(listener);
  return id;
}

void removeListener(int id) {
  auto& s = sink();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(id);
}

}  // namespace vz::trace
