/*
 * Takes the command line in steps before a Session is built: options, then the script, then the
 * trace file. A failure in one of them prints to err and returns kExitUsage; after that the exit
 * code is whatever the Session's run returns.
 */
#include "runner/runner.h"

#include "engine/base/trace.h"
#include "engine/platform/files.h"
#include "runner/options.h"
#include "runner/script.h"
#include "runner/session.h"

namespace vz::runner {
namespace {

bool loadScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
  std::string text;
  if (!files::readText(path, text)) {
    error = "cannot read the script " + path;
    return false;
  }
  if (!parseScript(text, events, error)) {
    error = "script " + path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  std::string error;
  if (!parseOptions(args, options, error)) {
    err << "vizedavere: " << error << "\n\n" << usage();
    return kExitUsage;
  }
  if (options.help) {
    out << usage();
    return kExitOk;
  }
  std::vector<ScriptEvent> script;
  if (!options.scriptPath.empty() && !loadScript(options.scriptPath, script, error)) {
    err << "vizedavere: " << error << "\n";
    return kExitUsage;
  }
  if (!options.tracePath.empty() && !trace::open(options.tracePath)) {
    err << "vizedavere: cannot write the trace " << options.tracePath << "\n";
    return kExitUsage;
  }
  // The Session is a temporary destroyed at the end of this statement, so its destructor runs
  // while the trace is still open.
  int code = Session(options, std::move(script)).run(out, err);
  trace::close();
  return code;
}

}  // namespace vz::runner
