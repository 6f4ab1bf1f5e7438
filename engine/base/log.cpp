#include "engine/base/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/base/trace.h"

namespace vz {
namespace {
std::atomic<bool> toStderr{true};
std::atomic<LogSink> sink{nullptr};
thread_local LogCapture* capture = nullptr;
}  // namespace

LogCapture::LogCapture() : previous_(capture) { capture = this; }
LogCapture::~LogCapture() { capture = previous_; }

std::vector<std::string> LogCapture::take() { return std::exchange(lines_, {}); }

void LogCapture::replay(const std::vector<std::string>& lines) {
  for (const auto& line : lines) log("%s", line.c_str());
}

void setLogToStderr(bool on) { toStderr = on; }
void setLogSink(LogSink s) { sink = s; }

void log(const char* format, ...) {
  char buf[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  if (capture) {
    capture->lines_.emplace_back(buf);
    return;
  }
  if (toStderr) {
    if (LogSink out = sink.load())
      out(buf);
    else
      std::fprintf(stderr, "%s\n", buf);
  }
  trace::emit("log", {{"msg", buf}});
}

}  // namespace vz
