#include "launch/app_lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/application.h"

namespace vz::launch {
namespace {

class RecordingApp : public Application {
 public:
  // Keeps a reference, so the log must outlive the app.
  explicit RecordingApp(std::vector<std::string>& log) : log_(log) {}
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { log_.push_back("background"); }
  void applicationWillEnterForeground() override { log_.push_back("foreground"); }

 private:
  std::vector<std::string>& log_;
};

TEST(AppLifecycleTest, MinimiseAndRestoreReachTheAppOnceEachAroundTheRunnersOwnSteps) {
  std::vector<std::string> log;
  RecordingApp app(log);
  AppLifecycle life(app, {.beforeBackground = [&] { log.push_back("cancel touches"); },
                          .afterBackground = [&] { log.push_back("save settings"); },
                          .afterForeground = [&] { log.push_back("restart clock"); }});
  // If this were passed on, the log would begin with "foreground".
  life.restored();  // not in the background: nothing to do
  life.minimised();
  EXPECT_TRUE(life.inBackground());
  life.minimised();  // a second minimise changes nothing
  life.restored();
  life.restored();
  EXPECT_FALSE(life.inBackground());
  // Six calls leave five entries: the one real minimise gives three, with the app's between the
  // two hooks, and the one real restore gives two, the app's first.
  EXPECT_EQ(log, (std::vector<std::string>{"cancel touches", "background", "save settings",
                                           "foreground", "restart clock"}));
}

}  // namespace
}  // namespace vz::launch
