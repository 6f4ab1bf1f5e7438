// The debug log: one function, no levels. Lines go to stderr (or the
// platform's log) and the trace.
#pragma once

namespace vz {

// printf-style; a trailing newline is added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Silences stderr output (lines still reach the trace); for quiet test runs.
void setLogToStderr(bool on);

// Where lines go besides the trace: stderr by default; a platform without
// one sends them to its own log (Android: the system log). Null = stderr.
using LogSink = void (*)(const char* line);
void setLogSink(LogSink sink);

}  // namespace vz
