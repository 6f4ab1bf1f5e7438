/*
 * Puts a recording backend in the host's place and checks that the ad helper's static functions
 * turn into host calls with the right name, signature and arguments. The fixture installs the
 * backend before a test and takes it out afterwards, so what a helper function asks for lands in
 * the fixture's own call list. Answers travel the other way through a single flag. The last test
 * listens to the trace instead and reads the events that the same calls leave behind.
 */
#include "game/app/admob_helper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/trace.h"
#include "game/app/host_backend.h"

namespace {

// Records what the game asks of the host.
struct RecordingHost : HostBackend {
  // Holds copies of the strings, so a record stays valid after the call that made it has returned.
  struct Call {
    std::string name, signature;
    std::vector<std::string> args;
  };
  std::vector<Call> calls;
  bool connected = false;

  void callVoid(const HostMethod& m, const std::vector<std::string>& args) override {
    calls.push_back({m.name, m.signature, args});
  }
  bool callBool(const HostMethod& m) override {
    calls.push_back({m.name, m.signature, {}});
    return connected;
  }
};

class AdmobHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { setHostBackend(&host); }
  // The host is a member of the fixture and dies with it, so the global pointer must be cleared
  // first.
  void TearDown() override { setHostBackend(nullptr); }
  RecordingHost host;
};

TEST_F(AdmobHelperTest, EachOperationCallsItsHostMethod) {
  // JNI descriptor of a string: six in a row inside "(...)V" describe a method that takes six
  // strings and returns nothing.
  const std::string s = "Ljava/lang/String;";
  struct Case {
    std::function<void()> call;
    const char* name;
    std::string signature;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {AdmobHelper::showAd, "showAd", "()V", {}},
      {AdmobHelper::hideAd, "hideAd", "()V", {}},
      {AdmobHelper::loadAdmob, "loadAdmob", "()V", {}},
      {AdmobHelper::loadChartBoost, "loadChartboost", "()V", {}},
      {AdmobHelper::isAvailAd, "isAvailAd", "()V", {}},
      {[] { AdmobHelper::setValueForCheckScreen("closeApp"); },
       "setValueForCheckScreen",
       "(" + s + ")V",
       {"closeApp"}},
      {[] { AdmobHelper::showMoreApps("market://details?id=x"); },
       "showMoreApps",
       "(" + s + ")V",
       {"market://details?id=x"}},
      {[] { AdmobHelper::loadApp("a", "b", "c", "d", "", ""); },
       "loadApp",
       "(" + s + s + s + s + s + s + ")V",
       {"a", "b", "c", "d", "", ""}},
      {AdmobHelper::ShareImageJNI, "ShareImageJNI", "()V", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each row, so the size check below proves one host call per operation.
    host.calls.clear();
    c.call();
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].name, c.name);
    EXPECT_EQ(host.calls[0].signature, c.signature);
    EXPECT_EQ(host.calls[0].args, c.args);
  }
}

TEST_F(AdmobHelperTest, ConnectedOnlyWhenTheHostSaysSo) {
  host.connected = true;
  EXPECT_TRUE(AdmobHelper::isInternetConnected());
  host.connected = false;
  EXPECT_FALSE(AdmobHelper::isInternetConnected());
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0].name, "isConnected");
  EXPECT_EQ(host.calls[0].signature, "()Z");
  setHostBackend(nullptr);  // no host at all: offline, and nothing breaks
  EXPECT_FALSE(AdmobHelper::isInternetConnected());
  AdmobHelper::showAd();
  // Still two: neither call made after the backend was removed reached the old host.
  EXPECT_EQ(host.calls.size(), 2u);
}

TEST_F(AdmobHelperTest, HostCallsAreTraced) {
  std::vector<vz::trace::Event> events;
  int listener = vz::trace::addListener([&](const vz::trace::Event& e) {
    if (e.ev == "host") events.push_back(e);
  });
  host.connected = true;
  AdmobHelper::showMoreApps("market://details?id=\"x\"");
  AdmobHelper::isInternetConnected();
  vz::trace::removeListener(listener);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].get("call"), "showMoreApps");
  // The arguments are traced as a JSON array, so the quotes inside the link come out with
  // backslashes.
  EXPECT_EQ(events[0].get("args"), R"(["market://details?id=\"x\""])");
  EXPECT_EQ(events[1].get("call"), "isConnected");
  EXPECT_EQ(events[1].get("answer"), "true");
}

}  // namespace
