/*
 * Traces the link, then calls the one stored handler in the caller's thread; an empty
 * std::function is skipped because calling it would throw.
 */
#include "engine/platform/open_url.h"

#include "engine/base/trace.h"

namespace vz {
namespace {
OpenURLHandler& installedHandler() {
  static OpenURLHandler handler;
  return handler;
}
}  // namespace

void openURL(const std::string& url) {
  trace::emit("open_url", {{"url", url}});
  if (installedHandler()) installedHandler()(url);
}

void setOpenURLHandler(OpenURLHandler handler) { installedHandler() = std::move(handler); }

}  // namespace vz
