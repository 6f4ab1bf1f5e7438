// The debug log: one function, no levels. Lines go to stderr (or the
// platform's log) and the trace.
#pragma once

#include <string>
#include <vector>

namespace vz {

// printf-style; a trailing newline is added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Silences stderr output (lines still reach the trace); for quiet test runs.
void setLogToStderr(bool on);

// Where lines go besides the trace: stderr by default; a platform without
// one sends them to its own log (Android: the system log). Null = stderr.
using LogSink = void (*)(const char* line);
void setLogSink(LogSink sink);

// On a thread other than the main one (whose trace is the game's), lines
// logged while a LogCapture lives are kept in it instead of written; the
// main thread writes them later with replay().
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  // The lines kept so far (taken out of the capture).
  std::vector<std::string> take();
  // Logs `lines` as they were logged (main thread).
  static void replay(const std::vector<std::string>& lines);

 private:
  LogCapture* previous_;
  std::vector<std::string> lines_;
  friend void log(const char* format, ...);
};

}  // namespace vz
