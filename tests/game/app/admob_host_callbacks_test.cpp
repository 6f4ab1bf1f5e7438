/*
 * Calls the functions through which the host reports back to the game and checks what each leaves
 * behind. Some set global flags at once; others, called here from a second thread, only take
 * effect when the main thread queue is drained. The fixture gives each test an empty settings
 * directory and a listener that collects trace events, and undoes this shared state afterwards.
 * The last test goes the other way and looks at what the game hands to the host when it is started
 * natively.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/scene/director.h"
#include "game/app/build_settings.h"
#include "game/app/globals.h"
#include "game/app/host_backend.h"
#include "game/app/host_callbacks.h"

namespace {

class HostCallbacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/vz-host-callbacks-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    // Set before the load below, so the settings are read from the new empty directory.
    vz::files::setWritableDir(dir);
    vz::Settings::shared().load();
    vz::MainThreadQueue::clear();
    listener = vz::trace::addListener([this](const vz::trace::Event& e) { events.push_back(e); });
    vz::setLogToStderr(false);
  }
  void TearDown() override {
    vz::setLogToStderr(true);
    // The listener captures this fixture, so it must be gone before the fixture is destroyed.
    vz::trace::removeListener(listener);
    vz::MainThreadQueue::clear();
    vz::Settings::shared().clearInMemory();
    vz::Director::shared().reset();
    std::filesystem::remove_all(dir);
  }

  std::string dir;
  std::vector<vz::trace::Event> events;
  int listener = 0;
};

TEST_F(HostCallbacksTest, FlagsFollowTheLastReport) {
  host_callbacks::AvailAd();
  host_callbacks::NotAvailAd();
  EXPECT_FALSE(isAvail);  // the exit question then quits at once
  host_callbacks::AvailAd();
  EXPECT_TRUE(isAvail);
  // The value says whether the in-house banner may show.
  host_callbacks::HideBannerAd();
  EXPECT_TRUE(IsBannerShow);
  host_callbacks::ShowBannerAd();
  EXPECT_FALSE(IsBannerShow);
  // The flag is a global and outlives the test, so it is put back.
  isAvail = false;
}

TEST_F(HostCallbacksTest, ReportsFromTheHostThreadTakeEffectOnTheMainThread) {
  std::thread hostThread([] {
    host_callbacks::myCppFunction();
    host_callbacks::myInternetMessage();
    host_callbacks::endGame();
  });
  // After the join all three reports have been made, yet the two checks below still see no effect:
  // the work is waiting in the queue.
  hostThread.join();
  EXPECT_FALSE(vz::Settings::shared().getBool("V4VC_PlayVideo1"));
  EXPECT_FALSE(vz::Director::shared().shouldEnd());
  vz::MainThreadQueue::drain();  // the next frame
  // Item 1 is marked whatever video was watched.
  EXPECT_TRUE(vz::Settings::shared().getBool("V4VC_PlayVideo1"));
  EXPECT_FALSE(vz::Settings::shared().getBool("V4VC_PlayVideo0"));
  EXPECT_TRUE(vz::Director::shared().shouldEnd());
  int boxes = 0;
  for (const auto& e : events) {
    if (e.ev != "message_box") continue;
    ++boxes;
    EXPECT_EQ(e.get("title"), "No Ad to show");
    EXPECT_EQ(e.get("text"), "");
  }
  EXPECT_EQ(boxes, 1);
}

TEST_F(HostCallbacksTest, InitGameHandsTheAdIdentifiersToTheHost) {
  struct Host : HostBackend {
    std::vector<std::string> loadAppArgs;
    void callVoid(const HostMethod& m, const std::vector<std::string>& args) override {
      if (std::string(m.name) == "loadApp") loadAppArgs = args;
    }
    bool callBool(const HostMethod&) override { return false; }
  } host;
  setHostBackend(&host);
  host_callbacks::initGameViaNative();
  // The backend is a local object, so the pointer to it is cleared before the function ends.
  setHostBackend(nullptr);
  const std::vector<std::string> expected = {build_settings::kAdmobAppId,
                                             build_settings::kAdmobUnit1,
                                             build_settings::kAdmobUnit2,
                                             build_settings::kAdmobUnit3,
                                             "",
                                             ""};
  // Comparing whole vectors checks the order and the count as well: the app identifier, three
  // units, then two empty strings.
  EXPECT_EQ(host.loadAppArgs, expected);
}

}  // namespace
