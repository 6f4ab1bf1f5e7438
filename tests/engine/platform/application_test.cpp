/*
 * Installs two applications one after the other and checks, through a vector their destructors
 * write to, when each is destroyed.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include <vector>

namespace vz {
namespace {

class CountingApplication : public Application {
 public:
  explicit CountingApplication(std::vector<int>& destroyed, int id)
      : destroyed_(destroyed), id_(id) {}
  ~CountingApplication() override { destroyed_.push_back(id_); }
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}

 private:
  // A reference, so the vector must outlive the instances; the test destroys the last one before
  // its vector goes out of scope.
  std::vector<int>& destroyed_;
  int id_;
};

TEST(ApplicationTest, HoldsOneInstanceAndDestroysTheOneItReplaces) {
  std::vector<int> destroyed;
  Application::replaceInstance(std::make_unique<CountingApplication>(destroyed, 1));
  Application* first = Application::instance();
  ASSERT_NE(first, nullptr);
  Application::replaceInstance(std::make_unique<CountingApplication>(destroyed, 2));
  // Already {1} here: the replacement itself destroyed the first instance, so `first` must not be
  // used any more.
  EXPECT_EQ(destroyed, std::vector<int>{1});
  EXPECT_NE(Application::instance(), nullptr);
  Application::destroyInstance();
  EXPECT_EQ(destroyed, (std::vector<int>{1, 2}));
  EXPECT_EQ(Application::instance(), nullptr);
}

}  // namespace
}  // namespace vz
