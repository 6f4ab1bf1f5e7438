#include "runner/desktop_host.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"
#include "engine/platform/open_url.h"
#include "engine/scene/director.h"
#include "game/app/admob_helper.h"
#include "game/app/globals.h"
#include "runner/options.h"

namespace vz::runner {
namespace {

namespace fs = std::filesystem;

// A temporary folder with a stand-in for xdg-open that writes down the
// arguments it was started with, one per line, after their count.
class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/vz-desktop-host-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    files::setWritableDir(dir.string());
    recordPath = dir / "opened.txt";
    recorder = dir / "record-opener";
    // The shell's printf repeats its format for each argument, so a start with one link adds "1",
    // then the link, each on its own line. Appending keeps the records of earlier starts in the
    // same test. The temporary stream closes at the end of the statement, so the script is
    // complete before it is run.
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" << recordPath.string()
                            << "'\n";
    // A file made by ofstream has no execute permission, and the opener is started as a program.
    fs::permissions(recorder, fs::perms::owner_all);
    listener = trace::addListener([this](const trace::Event& e) { events.push_back(e); });
    setLogToStderr(false);
  }
  void TearDown() override {
    setLogToStderr(true);
    // The listener holds a pointer to this fixture and must be gone before the fixture is
    // destroyed.
    trace::removeListener(listener);
    fs::remove_all(dir);
  }

  DesktopHostOptions linkOpening() {
    DesktopHostOptions options;
    options.openLinks = true;
    options.opener = recorder.string();
    return options;
  }

  // Gives an empty string when the file does not exist, which is how the tests see that no opener
  // ran.
  std::string recorded() {
    std::ifstream in(recordPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::vector<trace::Event> named(const std::string& ev) const {
    std::vector<trace::Event> out;
    for (const auto& e : events) {
      if (e.ev == ev) out.push_back(e);
    }
    return out;
  }

  fs::path dir, recordPath, recorder;
  std::vector<trace::Event> events;
  int listener = 0;
};

TEST_F(DesktopHostTest, LinksReachTheBrowserAsOneArgumentAndRunNothing) {
  // The file that the touch commands inside the links would create if a shell ever ran them. They
  // write ${IFS} where a shell expects a blank, because a link with a real space is refused and
  // would not get as far as the opener.
  std::string canary = (dir / "canary").string();
  struct Case {
    std::string url;
    bool opened;
  };
  const Case cases[] = {
      {"https://vizedavere.example/games?id=1&x=2", true},
      {"http://vizedavere.example/", true},
      {"market://details?id=org.vizedavere.game", true},
      {"HTTPS://vizedavere.example/UPPER", true},
      // Shell characters stay inert text of the one argument.
      {"https://vizedavere.example/a;touch${IFS}" + canary + ";", true},
      {"https://vizedavere.example/$(touch${IFS}" + canary + ")", true},
      {"https://vizedavere.example/`touch${IFS}" + canary + "`'\"|&<>", true},
      // Refused: spaces, options, other schemes, no host, control characters.
      {"https://vizedavere.example/a b; touch " + canary, false},
      {"-https://vizedavere.example/", false},
      {"--help", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://x#Intent;end", false},
      {"http:///etc/passwd", false},
      {"https:", false},
      {"https://vizedavere.example/\nsecond", false},
      {"", false},
  };
  DesktopHost host(linkOpening());
  host.install();
  // What the file should hold after all the cases so far. An accepted link adds its count and
  // text, a refused one adds nothing, so comparing the whole file also catches an opener started
  // for a refused link.
  std::string expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(isOpenableLink(c.url), c.opened);
    openURL(c.url);
    // The opener is a separate process; without the wait its file could be read before it is
    // written.
    host.waitForOpeners();
    if (c.opened) expected += "1\n" + c.url + "\n";
    EXPECT_EQ(recorded(), expected);
  }
  EXPECT_FALSE(fs::exists(canary));
  // Refused links are traced as well, so the number of events equals the number of cases.
  EXPECT_EQ(named("open_url").size(), std::size(cases));
}

// Replaces the recorder with a script that lists what its own open descriptors point to, read from
// /proc. The trace has to be open when the link is opened and closed only after the wait, or there
// would be nothing to inherit.
TEST_F(DesktopHostTest, TheOpenerAndTheBrowserItStartsDoNotHoldTheTraceFile) {
  // The browser outlives the game: a trace file it inherited would stay open
  // after the game has quit.
  std::ofstream(recorder) << "#!/bin/sh\nfor fd in /proc/$$/fd/*; do readlink \"$fd\"; done >> '"
                          << recordPath.string() << "'\n";
  const std::string tracePath = (dir / "t.jsonl").string();
  ASSERT_TRUE(trace::open(tracePath));
  DesktopHost host(linkOpening());
  host.install();
  openURL("https://vizedavere.example/");
  host.waitForOpeners();
  trace::close();
  // Proves that the script ran. With an empty record the search below would succeed without having
  // tested anything.
  EXPECT_NE(recorded(), "");
  EXPECT_EQ(recorded().find(tracePath), std::string::npos) << recorded();
}

// The opener is still set here, so only the openLinks flag keeps it from starting; the request is
// traced all the same.
TEST_F(DesktopHostTest, LinksStayClosedWithoutOpenLinks) {
  DesktopHostOptions options = linkOpening();
  options.openLinks = false;
  DesktopHost host(options);
  host.install();
  AdmobHelper::showMoreApps("market://details?id=org.vizedavere.game");
  host.waitForOpeners();
  EXPECT_EQ(recorded(), "");
  ASSERT_EQ(named("open_url").size(), 1u);
  EXPECT_EQ(named("open_url")[0].get("url"), "market://details?id=org.vizedavere.game");
}

TEST_F(DesktopHostTest, AnswersAsItsFlagsSay) {
  using Banner = DesktopHostOptions::Banner;
  struct Case {
    const char* what;
    DesktopHostOptions options;
    void (*call)();
    bool avail, bannerShow;  // expected after the call, from isAvail = true, IsBannerShow = true
  };
  const Case cases[] = {
      {"ad ready", {.adReady = true}, AdmobHelper::isAvailAd, true, true},
      {"no ad ready", {}, AdmobHelper::isAvailAd, false, true},
      {"banner shown after showAd", {.banner = Banner::Shown}, AdmobHelper::showAd, true, false},
      {"banner shown after hideAd", {.banner = Banner::Shown}, AdmobHelper::hideAd, true, false},
      {"banner hidden", {.banner = Banner::Hidden}, AdmobHelper::showAd, true, true},
      {"banner not reported", {}, AdmobHelper::showAd, true, true},
      {"ads loaded", {}, AdmobHelper::loadAdmob, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both globals are set again in each round because a case may change them: "no ad ready"
    // leaves isAvail false, and the next case expects true.
    isAvail = true;
    IsBannerShow = true;
    DesktopHost host(c.options);
    host.install();
    c.call();
    EXPECT_EQ(isAvail, c.avail);
    // The value runs opposite to what the name suggests: a banner reported as shown leaves
    // IsBannerShow false, a hidden one leaves it true.
    EXPECT_EQ(IsBannerShow, c.bannerShow);
  }
  // In the table the flag starts as true, where a hidden banner looks the same as one not
  // reported. Starting from false shows that Hidden really sets it.
  IsBannerShow = false;
  DesktopHost hidden({.banner = Banner::Hidden});
  hidden.install();
  AdmobHelper::hideAd();
  EXPECT_TRUE(IsBannerShow);
}

// The exit question hands over with "closeApp" before the advertisement; a
// host closes the app once it is over. Other advertisements close nothing.
TEST_F(DesktopHostTest, AnAdvertisementAskedForOnClosingEndsTheGame) {
  auto& director = Director::shared();
  // The director is shared by the whole process, so it is reset here and again at the end, lest a
  // request to end the game carry over into another test.
  director.reset();
  DesktopHost host({.adReady = true});
  host.install();
  AdmobHelper::loadAdmob();  // a level's advertisement
  AdmobHelper::setValueForCheckScreen("otherScreen");
  AdmobHelper::loadAdmob();
  // Runs the work queued for the main thread, so that a queued request to end would have taken
  // effect before the check.
  MainThreadQueue::drain();
  EXPECT_FALSE(director.shouldEnd());

  AdmobHelper::setValueForCheckScreen("closeApp");
  AdmobHelper::loadAdmob();
  MainThreadQueue::drain();
  EXPECT_TRUE(director.shouldEnd());
  director.reset();
}

TEST_F(DesktopHostTest, ConnectionAsFlaggedAndNoneOnceTheHostIsGone) {
  {
    DesktopHost online({.online = true});
    online.install();
    EXPECT_TRUE(AdmobHelper::isInternetConnected());
    // Installed while the first host is still alive: the latest one installed gives the answer.
    // Both are destroyed at the end of the block.
    DesktopHost offline({});
    offline.install();
    EXPECT_FALSE(AdmobHelper::isInternetConnected());
  }
  EXPECT_FALSE(AdmobHelper::isInternetConnected());
}

TEST_F(DesktopHostTest, SharingTracesThePicturePath) {
  DesktopHost host({});
  host.install();
  AdmobHelper::ShareImageJNI();
  ASSERT_EQ(named("share").size(), 1u);
  // SetUp made dir the writable folder, so the expected path is built from it.
  EXPECT_EQ(named("share")[0].get("path"), (dir / "RenderedImage.jpg").string());
}

TEST_F(DesktopHostTest, FlagsAreParsed) {
  using Banner = DesktopHostOptions::Banner;
  struct Case {
    std::vector<std::string> args;
    bool ok, online, adReady, openLinks;
    Banner banner;
  };
  const Case cases[] = {
      {{}, true, false, false, false, Banner::Unreported},
      {{"--online"}, true, true, false, false, Banner::Unreported},
      {{"--online", "--offline"}, true, false, false, false, Banner::Unreported},
      {{"--ad-ready"}, true, false, true, false, Banner::Unreported},
      {{"--open-links"}, true, false, false, true, Banner::Unreported},
      {{"--host-banner", "shown"}, true, false, false, false, Banner::Shown},
      {{"--host-banner=hidden"}, true, false, false, false, Banner::Hidden},
      {{"--host-banner", "maybe"}, false, false, false, false, Banner::Unreported},
      {{"--host-banner"}, false, false, false, false, Banner::Unreported},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    Options options;
    std::string error;
    EXPECT_EQ(parseOptions(c.args, options, error), c.ok) << error;
    // After a refused command line the contents of the options are not checked.
    if (!c.ok) continue;
    EXPECT_EQ(options.host.online, c.online);
    EXPECT_EQ(options.host.adReady, c.adReady);
    EXPECT_EQ(options.host.openLinks, c.openLinks);
    EXPECT_EQ(options.host.banner, c.banner);
  }
}

}  // namespace
}  // namespace vz::runner
