// The trace: one JSON line per notable event, each with the game time `t` in
// seconds since launch and the event name `ev`. Written to a file (the
// runner's --trace) and offered to in-process listeners (tests).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vz::trace {

using Value = std::variant<bool, long long, double, std::string>;

struct Field {
  std::string key;
  Value value;
  Field(std::string k, bool v) : key(std::move(k)), value(v) {}
  Field(std::string k, int v) : key(std::move(k)), value(static_cast<long long>(v)) {}
  Field(std::string k, long v) : key(std::move(k)), value(static_cast<long long>(v)) {}
  Field(std::string k, long long v) : key(std::move(k)), value(v) {}
  Field(std::string k, unsigned v) : key(std::move(k)), value(static_cast<long long>(v)) {}
  Field(std::string k, unsigned long v) : key(std::move(k)), value(static_cast<long long>(v)) {}
  Field(std::string k, double v) : key(std::move(k)), value(v) {}
  Field(std::string k, float v) : key(std::move(k)), value(static_cast<double>(v)) {}
  Field(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
  Field(std::string k, std::string_view v) : key(std::move(k)), value(std::string(v)) {}
  Field(std::string k, const char* v) : key(std::move(k)), value(std::string(v ? v : "")) {}
};

struct Event {
  double t = 0;
  std::string ev;
  std::vector<Field> fields;
  std::string json;  // the line as written, without the newline

  // The field's value as text ("" when absent); numbers and bools as in JSON.
  std::string get(std::string_view key) const;
  bool has(std::string_view key) const;
};

// Starts writing JSON lines to `path` (truncates). Returns false if it cannot
// be opened. Lines are flushed as they are written, so a crash keeps them.
bool open(const std::string& path);
void close();

// The clock that stamps `t`; the director installs the game clock.
void setTimeSource(std::function<double()> now);

void emit(std::string_view ev, std::initializer_list<Field> fields = {});
void emit(std::string_view ev, std::vector<Field> fields);

using Listener = std::function<void(const Event&)>;
int addListener(Listener listener);
void removeListener(int id);

// Escapes a text as a JSON string literal, quotes included.
std::string jsonQuote(std::string_view text);

}  // namespace vz::trace
