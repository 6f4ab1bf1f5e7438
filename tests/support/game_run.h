// Runs the built game as a player would meet it: the `vizedavere` runner in
// its own process, headless, with a fixed clock, scripted touches and a
// trace, and reads the trace back.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct TraceEvent {
  double t = 0;
  std::string ev;
  std::map<std::string, std::string> fields;  // values as text (strings unquoted)
  std::string get(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? "" : it->second;
  }
};

struct GameRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr
  std::vector<TraceEvent> trace;
  std::string dataDir;

  std::vector<TraceEvent> events(const std::string& ev) const;
  // Events `ev` whose field `key` equals `value`.
  std::vector<TraceEvent> events(const std::string& ev, const std::string& key,
                                 const std::string& value) const;
  // Game time of the first such event at or after `from`; -1 if none.
  double firstTime(const std::string& ev, const std::string& key, const std::string& value,
                   double from = 0) const;
  size_t count(const std::string& ev, const std::string& key, const std::string& value) const {
    return events(ev, key, value).size();
  }
};

// A folder for one test's data (the writable directory), made empty.
std::string freshDir(const std::string& name);

// Runs the runner with `args` plus --headless, --trace and --data-dir (the
// given one, or a fresh one). `script` lines are written to a script file.
GameRun runGame(const std::vector<std::string>& args, const std::vector<std::string>& script = {},
                const std::string& dataDir = "");

}  // namespace testing_support
