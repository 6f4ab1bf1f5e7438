// The debug log: one function, no levels. Lines go to stderr and the trace.
#pragma once

namespace vz {

// printf-style; a trailing newline is added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Silences stderr output (lines still reach the trace); for quiet test runs.
void setLogToStderr(bool on);

}  // namespace vz
