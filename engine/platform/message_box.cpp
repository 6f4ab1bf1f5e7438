/*
 * Sends the trace event first and then calls the one stored callback in the caller's thread,
 * skipping it while none is set.
 */
#include "engine/platform/message_box.h"

#include "engine/base/trace.h"

namespace vz {
namespace {

// Built on first use, so it exists whenever either function below needs it.
std::function<void(const std::string&, const std::string&)>& presenter() {
  static std::function<void(const std::string&, const std::string&)> p;
  return p;
}

}  // namespace

void showMessageBox(const std::string& title, const std::string& text) {
  trace::emit("message_box", {{"title", title}, {"text", text}});
  if (presenter()) presenter()(title, text);
}

void setMessageBoxPresenter(std::function<void(const std::string&, const std::string&)> p) {
  presenter() = std::move(p);
}

}  // namespace vz
