/*
 * Passes minimise and restore on to the application with the host's hooks around them, and one
 * flag drops repeats.
 */
#include "launch/app_lifecycle.h"

#include "engine/platform/application.h"

namespace vz::launch {
namespace {
void call(const std::function<void()>& hook) {
  if (hook) hook();
}
}  // namespace

AppLifecycle::AppLifecycle(Application& app, Hooks hooks) : app_(app), hooks_(std::move(hooks)) {}

void AppLifecycle::minimised() {
  if (inBackground_) return;
  // Set before the hooks run, so a nested call returns at once.
  inBackground_ = true;
  call(hooks_.beforeBackground);
  app_.applicationDidEnterBackground();
  call(hooks_.afterBackground);
}

void AppLifecycle::restored() {
  if (!inBackground_) return;
  inBackground_ = false;
  app_.applicationWillEnterForeground();
  call(hooks_.afterForeground);
}

}  // namespace vz::launch
