/*
 * Formats each message once, hands it to the installed sink or stderr, and then emits it as a
 * trace event.
 */
#include "engine/base/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/base/trace.h"

namespace vz {
namespace {
std::atomic<bool> toStderr{true};
std::atomic<LogSink> sink{nullptr};
}  // namespace

void setLogToStderr(bool on) { toStderr = on; }
void setLogSink(LogSink s) { sink = s; }

void log(const char* format, ...) {
  char buf[2048];
  va_list args;
  va_start(args, format);
  // Longer messages are cut to 2047 characters.
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  // Switching this off silences an installed sink too.
  if (toStderr) {
    if (LogSink out = sink.load())
      out(buf);
    else
      std::fprintf(stderr, "%s\n", buf);
  }
  trace::emit("log", {{"msg", buf}});
}

}  // namespace vz
