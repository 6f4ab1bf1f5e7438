/*
 * Shows one message without a presenter and one with it, then checks that both were traced and
 * only the second was presented.
 */
#include "engine/platform/message_box.h"

#include "tests/engine/platform/platform_fixture.h"

namespace vz::testing {
namespace {

using MessageBoxTest = PlatformFixture;

TEST_F(MessageBoxTest, IsTracedAndShownByThePresenterWhenThereIsOne) {
  showMessageBox("No network", "Try again later");  // no presenter: trace only
  std::vector<std::string> shown;
  setMessageBoxPresenter([&](const std::string& title, const std::string& text) {
    shown.push_back(title + "|" + text);
  });
  showMessageBox("Share", "Saved");
  // The presenter holds a reference to the local `shown`, so it is taken out before the test
  // returns.
  setMessageBoxPresenter({});

  auto traced = named("message_box");
  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[0].get("title"), "No network");
  EXPECT_EQ(traced[0].get("text"), "Try again later");
  EXPECT_EQ(shown, std::vector<std::string>{"Share|Saved"});
}

}  // namespace
}  // namespace vz::testing
