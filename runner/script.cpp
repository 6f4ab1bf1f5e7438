#include "runner/script.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "runner/parse_number.h"

namespace vz::runner {
namespace {

struct Verb {
  const char* word;
  ScriptEvent::Kind kind;
  bool takesPoint;  // "X Y" follows; otherwise the word "back"
};

constexpr Verb kVerbs[] = {
    {"down", ScriptEvent::Kind::Down, true},
    {"move", ScriptEvent::Kind::Move, true},
    {"up", ScriptEvent::Kind::Up, true},
    {"key", ScriptEvent::Kind::KeyBack, false},
};

// The words of a line up to a comment ("#" to the end of the line).
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A word of the script as an error quotes it: printable ASCII as it is,
// every other byte as \xNN, and at most kQuoted characters of that.
std::string quoted(const std::string& word) {
  constexpr size_t kQuoted = 40;
  std::string out;
  size_t i = 0;
  for (; i < word.size() && out.size() < kQuoted; ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  if (i < word.size()) out += "...";
  return "'" + out + "'";
}

// A window coordinate: a number that a float holds.
bool parseCoordinate(const std::string& word, float& out) {
  double value = 0;
  if (!parseDouble(word, value) || std::fabs(value) > FLT_MAX) return false;
  out = static_cast<float>(value);
  return true;
}

// A finger id: one of the few digits 0 to kMaxScriptFinger.
bool parseFinger(const std::string& word, int& out) {
  if (word.empty() || word.size() > 2) return false;
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > kMaxScriptFinger) return false;
  out = value;
  return true;
}

// Parses one non-empty line; returns "" or what is wrong with it.
std::string parseLine(const std::vector<std::string>& w, double previousTime, ScriptEvent& e) {
  const std::string& t = w[0];
  bool relative = t[0] == '+';
  double value = 0;
  if (!parseDouble(relative ? t.substr(1) : t, value) || value < 0)
    return "bad time " + quoted(t) + " (seconds, or +seconds after the previous line)";
  e.time = relative ? previousTime + value : value;
  if (!std::isfinite(e.time)) return "time " + quoted(t) + " is beyond any run";
  if (e.time < previousTime) return "time " + quoted(t) + " is before the previous line's";
  if (w.size() < 2) return "missing event (down, move, up or key)";
  const Verb* verb = nullptr;
  for (const auto& v : kVerbs)
    if (w[1] == v.word) verb = &v;
  if (!verb) return "unknown event " + quoted(w[1]) + " (down, move, up or key)";
  e.kind = verb->kind;
  if (!verb->takesPoint) {
    if (w.size() != 3 || w[2] != "back") return "expected 'key back'";
    return "";
  }
  if (w.size() != 4 && w.size() != 5)
    return std::string("expected '") + verb->word + " X Y' or '" + verb->word + " X Y FINGER'";
  if (!parseCoordinate(w[2], e.position.x) || !parseCoordinate(w[3], e.position.y))
    return "bad coordinates " + quoted(w[2]) + " " + quoted(w[3]) + " (numbers X Y)";
  if (w.size() == 5 && !parseFinger(w[4], e.finger))
    return "bad finger " + quoted(w[4]) + " (a whole number from 0 to " +
           std::to_string(kMaxScriptFinger) + ")";
  return "";
}

}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
  out.clear();
  std::istringstream in(text);
  std::string line;
  double previousTime = 0;
  for (int number = 1; std::getline(in, line); ++number) {
    auto w = words(line);
    if (w.empty()) continue;
    ScriptEvent e;
    e.line = number;
    if (std::string why = parseLine(w, previousTime, e); !why.empty()) {
      error = "line " + std::to_string(number) + ": " + why;
      out.clear();
      return false;
    }
    previousTime = e.time;
    out.push_back(e);
  }
  return true;
}

}  // namespace vz::runner
