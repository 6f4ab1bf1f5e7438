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

// The length of the well-formed UTF-8 character at the start of `s`, or 0
// if it is not one (a stray or missing continuation byte, an overlong form,
// a surrogate, a code point beyond U+10FFFF).
size_t utf8Length(std::string_view s) {
  auto byte = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = byte(0);
  size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (c < 0xC2 || c > 0xF4) return 0;
  if (c == 0xE0) low = 0xA0;
  if (c == 0xED) high = 0x9F;
  if (c == 0xF0) low = 0x90;
  if (c == 0xF4) high = 0x8F;
  if (s.size() < n || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < n; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return n;
}

}  // namespace

std::string jsonQuote(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      // JSON text is UTF-8: a byte that is no part of a well-formed
      // character (a Latin-1 text, a line cut inside a character) becomes
      // U+FFFD, so every line stays readable.
      size_t n = utf8Length(text.substr(i));
      if (n == 0) {
        out += "\\ufffd";
      } else {
        out.append(text.substr(i, n));
        i += n - 1;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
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
  // Close-on-exec: a program the game starts (a browser for a link) does not
  // keep the trace open after the game has quit.
  s.file = std::fopen(path.c_str(), "we");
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
