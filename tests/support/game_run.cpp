/*
 * Starts the runner as a child process, waits for it to end and gathers its exit code, output and
 * trace into a GameRun. runGame lays out a work folder, writes the script, builds the command
 * line, and reads the log and trace files only after the child has finished. The GameRun queries
 * then filter that trace in file order.
 */
#include "support/game_run.h"

#include <rapidjson/document.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {
namespace fs = std::filesystem;

std::vector<TraceEvent> GameRun::events(const std::string& ev) const {
  std::vector<TraceEvent> out;
  for (const auto& e : trace)
    if (e.ev == ev) out.push_back(e);
  return out;
}

std::vector<TraceEvent> GameRun::events(const std::string& ev, const std::string& key,
                                        const std::string& value) const {
  std::vector<TraceEvent> out;
  // get gives an empty string for an absent field, so asking for an empty value also matches
  // events without that key.
  for (const auto& e : trace)
    if (e.ev == ev && e.get(key) == value) out.push_back(e);
  return out;
}

double GameRun::firstTime(const std::string& ev, const std::string& key, const std::string& value,
                          double from) const {
  for (const auto& e : trace)
    if (e.t >= from && e.ev == ev && e.get(key) == value) return e.t;
  return -1;
}

std::string freshDir(const std::string& name) {
  // The process id keeps test processes running side by side apart. Within one process, reusing a
  // name wipes the earlier folder.
  fs::path dir = fs::temp_directory_path() / ("vz_test_" + std::to_string(getpid())) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

namespace {

std::vector<TraceEvent> readTrace(const std::string& path) {
  std::vector<TraceEvent> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    rapidjson::Document doc;
    doc.Parse(line.c_str());
    // A line that is not a whole JSON object, such as one cut short, is skipped and reading goes
    // on.
    if (doc.HasParseError() || !doc.IsObject()) continue;
    TraceEvent e;
    for (auto& m : doc.GetObject()) {
      std::string key = m.name.GetString();
      std::string value;
      if (m.value.IsString())
        value = m.value.GetString();
      else if (m.value.IsBool())
        value = m.value.GetBool() ? "true" : "false";
      else if (m.value.IsInt64())
        value = std::to_string(m.value.GetInt64());
      else if (m.value.IsNumber()) {
        // The stream keeps six significant digits, so 0.12345678 is stored as 0.123457; tests must
        // compare with that text. A numeric t goes to e.t in full precision instead.
        std::ostringstream s;
        s << m.value.GetDouble();
        value = s.str();
      }
      if (key == "t" && m.value.IsNumber())
        e.t = m.value.GetDouble();
      else if (key == "ev")
        e.ev = value;
      else
        e.fields[key] = value;
    }
    out.push_back(std::move(e));
  }
  return out;
}

int runProcess(const std::vector<std::string>& argv, const std::string& logPath) {
  pid_t pid = fork();
  if (pid == 0) {
    FILE* log = std::fopen(logPath.c_str(), "w");
    if (log) {
      dup2(fileno(log), 1);
      dup2(fileno(log), 2);
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Set after the fork, so the test process keeps its own environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(args[0], args.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) < 0) return -1;
  // A child killed by a signal gives 128 plus its number, so an abort (6) reads as 134.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

GameRun runGame(const std::vector<std::string>& args, const std::vector<std::string>& script,
                const std::string& dataDir) {
  // Numbers the runs so that several in one test process keep separate work folders.
  static int serial = 0;
  std::string work = freshDir("run" + std::to_string(++serial));
  GameRun run;
  run.dataDir = dataDir.empty() ? work + "/data" : dataDir;
  fs::create_directories(run.dataDir);
  std::string tracePath = work + "/trace.jsonl";
  std::vector<std::string> argv = {VZ_RUNNER_EXE, "--headless", "--trace",
                                   tracePath,     "--data-dir", run.dataDir};
  if (!script.empty()) {
    std::string scriptPath = work + "/input.script";
    // The stream closes at the end of this block, so the script is fully written before the runner
    // starts.
    std::ofstream s(scriptPath);
    for (const auto& line : script) s << line << "\n";
    argv.push_back("--script");
    argv.push_back(scriptPath);
  }
  argv.insert(argv.end(), args.begin(), args.end());
  std::string logPath = work + "/output.log";
  run.exitCode = runProcess(argv, logPath);
  std::ifstream log(logPath);
  std::stringstream all;
  all << log.rdbuf();
  run.output = all.str();
  run.trace = readTrace(tracePath);
  return run;
}

}  // namespace testing_support
