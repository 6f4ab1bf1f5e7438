#include "runner/script.h"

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

// Parses one non-empty line; returns "" or what is wrong with it.
std::string parseLine(const std::vector<std::string>& w, double previousTime, ScriptEvent& e) {
  const std::string& t = w[0];
  bool relative = t[0] == '+';
  double value = 0;
  if (!parseDouble(relative ? t.substr(1) : t, value) || value < 0)
    return "bad time '" + t + "' (seconds, or +seconds after the previous line)";
  e.time = relative ? previousTime + value : value;
  if (e.time < previousTime) return "time " + t + " is before the previous line's";
  if (w.size() < 2) return "missing event (down, move, up or key)";
  const Verb* verb = nullptr;
  for (const auto& v : kVerbs)
    if (w[1] == v.word) verb = &v;
  if (!verb) return "unknown event '" + w[1] + "' (down, move, up or key)";
  e.kind = verb->kind;
  if (!verb->takesPoint) {
    if (w.size() != 3 || w[2] != "back") return "expected 'key back'";
    return "";
  }
  double x = 0, y = 0;
  if (w.size() != 4) return std::string("expected '") + verb->word + " X Y'";
  if (!parseDouble(w[2], x) || !parseDouble(w[3], y)) return "bad coordinates (numbers X Y)";
  e.position = {static_cast<float>(x), static_cast<float>(y)};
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
