// The last screen as a player meets it: the poster with the dish photo read
// back (and our own picture of the dish when there is none to read), its
// shape on tall screens, the four buttons each acting once per press, the
// cached web poster's offer, the back key; and, drawn, the share picture
// that replaces the photo's file before the host is asked.
#include "game/screens/last_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "game/app/build_settings.h"
#include "game/app/dish_photo.h"
#include "game/app/globals.h"
#include "game/app/screen_manager.h"
#include "game/promo/ring_alert.h"
#include "game/promo/ring_alert_more_game.h"
#include "support/drawn_director.h"
#include "support/game_fixture.h"
#include "support/hostile_files.h"
#include "support/scene_query.h"

using namespace testing_support;
using testing_support::Hostile;

namespace {

// A photo of one colour, as Level 5 would leave it.
void writePhoto(int w, int h, vz::Color4B colour) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(vz::Image(w, h, colour).encode(vz::ImageFormat::Jpeg, bytes));
  ASSERT_TRUE(vz::files::writeFileAtomic(dish_photo::path(), bytes));
}

std::vector<uint8_t> photoBytes() {
  std::vector<uint8_t> bytes;
  vz::files::readFile(dish_photo::path(), bytes);
  return bytes;
}

class Last : public GameFixture {
 protected:
  // Opens the screen as Level 5's camera does, past the fade.
  void open() {
    ScreenManager::onLastScreen();
    screen = runningScreen<LastScreen>();
    ASSERT_NE(screen, nullptr);
    step(0.6);
    ASSERT_TRUE(waitForPictures());  // the photo, read and decoded off the main thread
  }
  bool touchesOn() const { return screen->touchListener->isEnabled(); }
  vz::Vec2 at(const vz::Node* button) const { return screenCentre(button); }
  // Two taps 2 frames apart: the second lands in the press animation.
  void doubleTap(const vz::Node* button) {
    tap(at(button));
    tap(at(button));
  }
  size_t scenes(const std::string& name) const {
    size_t n = 0;
    for (const auto& e : traced("scene")) n += e.get("name") == name;
    return n;
  }
  const vz::Texture& photo() const { return *screen->posterPhoto->texture(); }

  LastScreen* screen = nullptr;
};

TEST_F(Last, ThePosterSpinsInWithTheDishPhotoReadBackAndTheTitleOnIt) {
  writePhoto(768, 1024, {200, 40, 40, 255});
  open();
  EXPECT_EQ(indexScene, 1);
  EXPECT_TRUE(AdManage);
  EXPECT_GE(host.count("hideAd"), 1u);
  EXPECT_EQ(host.count("showAd"), 0u);
  EXPECT_EQ(photo().name(), dish_photo::kFileName);
  EXPECT_EQ(photo().width(), 768);
  vz::Color4B red = photo().pendingPixels().pixel(100, 100);
  EXPECT_NEAR(red.r, 200, 12);
  EXPECT_NEAR(red.g, 40, 12);
  // The whole photo fills the frame picture's rectangle, behind the frame.
  EXPECT_EQ(screen->posterPhoto->contentSize(), screen->posterFrame->contentSize());
  EXPECT_EQ(screen->posterPhoto->localZOrder(), -1);
  EXPECT_FLOAT_EQ(screen->posterFrame->scaleX(), 0.95f);
  EXPECT_FLOAT_EQ(screen->posterFrame->scaleY(), 0.95f);
  EXPECT_NEAR(std::fmod(screen->posterFrame->rotation(), 360.0f), 0, 0.01);
  auto titles = findAll<vz::Sprite>(screen->posterPhoto);
  ASSERT_EQ(titles.size(), 2u);  // the photo and the title on it
  EXPECT_EQ(titles[1]->texture()->name(), "title.png");
  EXPECT_FLOAT_EQ(titles[1]->scaleX(), 0.75f);
  // The buttons' row, left to right.
  for (auto [button, x] : {std::pair{screen->moreGamesButton, 204.0f},
                           {screen->homeButton, 324.0f},
                           {screen->shareButton, 444.0f},
                           {screen->rateButton, 564.0f}}) {
    EXPECT_FLOAT_EQ(button->position().x, x);
    EXPECT_FLOAT_EQ(button->position().y, 60);
  }
}

TEST_F(Last, AMissingOrUnreadablePhotoShowsOurPictureOfTheDishAndIsLogged) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;  // empty: no file
    bool write;
  };
  std::vector<uint8_t> jpeg;
  vz::Image(64, 64, {0, 0, 255, 255}).encode(vz::ImageFormat::Jpeg, jpeg);
  const Case cases[] = {
      {"no file", {}, false},
      {"an empty file", {}, true},
      {"not a picture", {'h', 'e', 'l', 'l', 'o'}, true},
      {"a JPEG cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 40), true},
  };
  for (const Case& c : cases) {
    vz::files::removeFile(dish_photo::path());
    if (c.write) {
      ASSERT_TRUE(vz::files::writeFileAtomic(dish_photo::path(), c.bytes));
    }
    clearTrace();
    open();
    EXPECT_EQ(photo().name(), LastScreen::kStandInPhoto) << c.what;
    EXPECT_FALSE(photo().isPlaceholder()) << c.what;
    EXPECT_TRUE(traced("missing_asset").empty()) << c.what;
    bool logged = false;
    for (const auto& e : traced("log")) logged |= e.get("msg").find("dish photo") == 0;
    EXPECT_TRUE(logged) << c.what;
  }
}

// A JPEG of `w` x `h` with detail all over (so that a third of the file
// holds only part of the picture).
std::vector<uint8_t> detailedJpeg(int w, int h) {
  vz::Image image(w, h, {0, 0, 0, 255});
  uint32_t x = 12345;
  for (int y = 0; y < h; ++y)
    for (int i = 0; i < w; ++i) {
      x = x * 1103515245u + 12345u;
      image.setPixel(i, y, {static_cast<uint8_t>(x >> 24), static_cast<uint8_t>(x >> 16), 90, 255});
    }
  std::vector<uint8_t> bytes;
  image.encode(vz::ImageFormat::Jpeg, bytes);
  return bytes;
}

// The same JPEG as it claims to be `w` x `h` (its frame header rewritten).
std::vector<uint8_t> claimingSize(std::vector<uint8_t> jpeg, int w, int h) {
  for (size_t i = 0; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
      jpeg[i + 5] = static_cast<uint8_t>(h >> 8), jpeg[i + 6] = static_cast<uint8_t>(h);
      jpeg[i + 7] = static_cast<uint8_t>(w >> 8), jpeg[i + 8] = static_cast<uint8_t>(w);
      break;
    }
  return jpeg;
}

// Whatever stands where the photo should be, the screen opens at once and
// shows our own picture of the dish, and says so in the log; nothing from
// the file is read or decoded on the main thread.
TEST_F(Last, AHostilePhotoFileShowsOurPictureOfTheDishAtOnce) {
  const std::vector<uint8_t> good = detailedJpeg(256, 256);
  const bool root = ::geteuid() == 0;
  for (const auto& c : kHostileFiles) {
    SCOPED_TRACE(c.what);
    plantHostile(c.kind, dish_photo::path(), good, vz::files::kMaxPictureBytes + 1);
    clearTrace();
    const auto began = std::chrono::steady_clock::now();
    open();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_LT(seconds, 3);
    if (c.kind == Hostile::Unreadable && root) continue;  // root reads it: the photo shows
    EXPECT_EQ(photo().name(), LastScreen::kStandInPhoto);
    EXPECT_TRUE(screen->posterPhoto->isVisible());
    bool logged = false;
    for (const auto& e : traced("log")) logged |= e.get("msg").find("dish photo") == 0;
    EXPECT_TRUE(logged);
  }
  std::filesystem::remove_all(std::filesystem::path(dish_photo::path()).parent_path().string() +
                              "-outside");
  // A photo that claims to be 8000 x 8000: refused by its header, quickly.
  vz::files::removeFile(dish_photo::path());
  ASSERT_TRUE(vz::files::writeFileAtomic(dish_photo::path(), claimingSize(good, 8000, 8000)));
  open();
  EXPECT_EQ(photo().name(), LastScreen::kStandInPhoto);
  // And the whole file again: the photo itself.
  ASSERT_TRUE(vz::files::writeFileAtomic(dish_photo::path(), good));
  open();
  EXPECT_EQ(photo().name(), dish_photo::kFileName);
}

// When the picture to share cannot be written, the host is not asked to
// share (a stale photo, or none): the button says no with a beep and a shake.
TEST_F(Last, ShareWithNoPictureOnDiskTellsThePlayerSoftlyAndAsksNoOne) {
  writePhoto(768, 1024, {200, 40, 40, 255});
  open();
  // A directory where the picture goes: every save of it fails.
  vz::files::removeFile(dish_photo::path());
  std::filesystem::create_directory(dish_photo::path());
  tap(at(screen->shareButton));
  step(1);
  EXPECT_EQ(host.count("ShareImageJNI"), 0u);
  EXPECT_TRUE(gateAsked().empty());
  EXPECT_EQ(effectCount("beep.mp3"), 1u);
  bool logged = false;
  for (const auto& e : traced("log"))
    logged |= e.get("msg").find("could not be saved; nothing is shared") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_TRUE(touchesOn());
  EXPECT_NEAR(screen->shareButton->rotation(), 0, 0.01);  // the shake is over
  std::filesystem::remove(dish_photo::path());
  // Once it can be written again, share goes on to the parents' gate.
  tap(at(screen->shareButton));
  step(1);
  EXPECT_EQ(gateAsked().size(), 1u);
}

// The photo keeps its shape on every screen: the frame scales evenly, the
// photo is cut to the frame's shape (a tall photo keeps its middle, the
// design area the dish was laid out in) and the buttons stay on the frame's
// bottom border.
TEST_F(Last, OnTallerScreensThePosterAndThePhotoKeepTheirShape) {
  for (vz::Size size :
       {vz::Size{768, 1024}, vz::Size{1080, 1920}, vz::Size{1080, 2340}, vz::Size{1536, 2048}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    vz::Director::shared().setVisibleSize(size);
    writePhoto(static_cast<int>(size.width), static_cast<int>(size.height), {90, 90, 90, 255});
    open();
    vz::Sprite& frame = *screen->posterFrame;
    EXPECT_FLOAT_EQ(frame.scaleX(), frame.scaleY());
    EXPECT_LE(frame.boundingBox().size.width, size.width);
    EXPECT_LE(frame.boundingBox().size.height, size.height);
    vz::Rect crop = screen->posterPhoto->textureRect();
    vz::Size shown = screen->posterPhoto->contentSize();
    EXPECT_NEAR(crop.size.width / crop.size.height, shown.width / shown.height, 0.002);
    EXPECT_FLOAT_EQ(crop.origin.y + crop.size.height / 2, size.height / 2);  // its middle
    vz::Rect box = frame.boundingBox();
    float border = 194 * frame.scaleY();  // the frame's wide bottom border
    for (auto* button :
         {screen->moreGamesButton, screen->homeButton, screen->shareButton, screen->rateButton}) {
      EXPECT_GT(button->position().y, box.minY());
      EXPECT_LT(button->position().y, box.minY() + border);
    }
  }
}

// Each link out asks the parents' gate once for a double tap; passed, it
// makes its one host call.
TEST_F(Last, EachButtonActsOncePerPressBehindTheParentsGate) {
  struct Case {
    const char* button;
    bool online;
    const char* hostCall;  // the one call the press makes, or null
    std::string link;      // what the gate guards
  };
  const Case cases[] = {
      {"rate", false, "showMoreApps", build_settings::kThisGameStoreLink},
      {"more games online", true, "showMoreApps", build_settings::kDeveloperPageLink},
      {"more games offline", false, nullptr, ""},
      {"share", false, "ShareImageJNI", "share"},
  };
  for (const Case& c : cases) {
    host.online = c.online;
    open();
    vz::MenuItemImage* button = std::string(c.button) == "rate"    ? screen->rateButton
                                : std::string(c.button) == "share" ? screen->shareButton
                                                                   : screen->moreGamesButton;
    host.clear();
    audio->clearCalls();
    clearTrace();
    doubleTap(button);
    step(1);
    EXPECT_EQ(effectCount("button.mp3"), 1u) << c.button;
    EXPECT_EQ(host.count("showMoreApps") + host.count("ShareImageJNI"), 0u) << c.button;
    if (!c.hostCall) {
      EXPECT_TRUE(gateAsked().empty()) << c.button;
      continue;
    }
    EXPECT_EQ(gateAsked(), std::vector<std::string>{c.link}) << c.button;
    ASSERT_TRUE(passParentsGate()) << c.button;
    for (const char* call : {"showMoreApps", "ShareImageJNI"}) {
      bool expected = std::string(c.hostCall) == call;
      EXPECT_EQ(host.count(call), expected ? 1u : 0u) << c.button << " " << call;
    }
    if (std::string(c.hostCall) == "showMoreApps") {
      EXPECT_EQ(host.argsOfLast(c.hostCall), std::vector<std::string>{c.link}) << c.button;
    }
    EXPECT_TRUE(touchesOn()) << c.button;
  }
}

TEST_F(Last, HomeTappedTwiceGoesToTheTitleOnce) {
  open();
  clearTrace();
  doubleTap(screen->homeButton);
  step(1);
  EXPECT_EQ(traced("scene").size(), 1u);
  EXPECT_EQ(scenes("Splash"), 1u);
}

TEST_F(Last, MoreGamesOpensTheListWhenItHasBeenLoaded) {
  host.online = true;
  isLoadMoreGames = true;
  isLoadedAllImageFromServer = 1;
  open();
  tap(at(screen->moreGamesButton));
  step(0.5);
  auto lists = findAll<RingAlert_MoreGame>(screen);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0]->tag(), 1001);
  EXPECT_EQ(lists[0]->localZOrder(), 101);
  EXPECT_FALSE(touchesOn());
  EXPECT_EQ(host.count("showMoreApps"), 0u);
}

TEST_F(Last, TheCachedWebPosterIsOfferedAfterPointEightSecondsOtherwiseTheHostLoadsAnAd) {
  struct Case {
    const char* what;
    int last;     // stored lastPosterWas
    bool cached;  // its cache flag
    bool offered;
  };
  const Case cases[] = {
      {"first run: no poster yet", 0, false, false},
      {"poster 3 closed but not cached", 3, false, false},
      {"poster 3 cached", 3, true, true},
  };
  std::vector<uint8_t> poster;
  ASSERT_TRUE(vz::files::readFile(vz::files::fullPathFor("web_posterPortrait.png"), poster));
  for (const Case& c : cases) {
    auto& settings = vz::Settings::shared();
    settings.setInt("lastPosterWas", c.last);
    settings.setBool("isWebPosterLoadedInCache3", c.cached);
    vz::files::writeFileAtomic(vz::files::writablePath("webPoster3.png"), poster);
    ScreenManager::onLastScreen();
    screen = runningScreen<LastScreen>();
    ASSERT_NE(screen, nullptr);
    host.clear();
    step(0.75);
    EXPECT_TRUE(findAll<RingAlert>(screen).empty()) << c.what;
    EXPECT_EQ(host.count("loadChartboost"), 0u) << c.what;
    step(0.1);
    auto popups = findAll<RingAlert>(screen);
    EXPECT_EQ(popups.size(), c.offered ? 1u : 0u) << c.what;
    EXPECT_EQ(host.count("loadChartboost"), c.offered ? 0u : 1u) << c.what;
    EXPECT_EQ(touchesOn(), !c.offered) << c.what;
    if (!c.offered) continue;
    EXPECT_EQ(popups[0]->tag(), 102);
    EXPECT_EQ(popups[0]->localZOrder(), 102);
    EXPECT_EQ(AlertIndex, 202);
    // Closing it hands the touches back (once the cached poster is decoded
    // and has dropped in).
    ASSERT_TRUE(waitForPictures());
    step(1.5);
    tap(screenCentre(popups[0]->closeButton));
    step(1.5);
    EXPECT_TRUE(findAll<RingAlert>(screen).empty());
    EXPECT_TRUE(touchesOn());
    EXPECT_EQ(AlertIndex, 0);
  }
}

TEST_F(Last, TheBackKeyDoesNothing) {
  open();
  clearTrace();
  audio->clearCalls();
  backKey();
  step(1);
  EXPECT_EQ(AlertIndexEx, 0);
  EXPECT_TRUE(effects().empty());
  EXPECT_TRUE(traced("scene").empty());
  EXPECT_TRUE(touchesOn());
}

// A host that looks at the shared file the moment it is asked to share it.
class SharingHost : public FakeHost {
 public:
  void callVoid(const HostMethod& method, const std::vector<std::string>& args) override {
    if (std::string(method.name) == "ShareImageJNI") sharedFile = photoBytes();
    FakeHost::callVoid(method, args);
  }
  std::vector<uint8_t> sharedFile;
};

class LastDrawn : public Last {
 protected:
  void SetUp() override {
    Last::SetUp();
    ASSERT_TRUE(DrawnDirector::available()) << "no GL context";
    drawn_.install();
    setHostBackend(&sharing_);
  }
  void TearDown() override {
    Last::TearDown();
    drawn_.remove();
  }
  DrawnDirector drawn_;
  SharingHost sharing_;
};

TEST_F(LastDrawn, ShareReplacesThePhotosFileWithThePosterBeforeTheHostIsAskedAndTheScreenKeepsIt) {
  const vz::Color4B dish{30, 160, 60, 255};
  writePhoto(768, 1024, dish);
  const auto before = photoBytes();
  open();
  const vz::Texture* shown = &photo();
  tap(at(screen->shareButton));
  step(1);
  EXPECT_EQ(sharing_.count("ShareImageJNI"), 0u);  // a grown-up says yes first
  ASSERT_TRUE(passParentsGate());
  ASSERT_EQ(sharing_.count("ShareImageJNI"), 1u);
  ASSERT_FALSE(sharing_.sharedFile.empty());
  EXPECT_NE(sharing_.sharedFile, before);
  vz::Image shared;
  ASSERT_TRUE(shared.decode(sharing_.sharedFile));
  EXPECT_EQ(vz::detectImageFormat(sharing_.sharedFile.data(), sharing_.sharedFile.size()),
            vz::ImageFormat::Jpeg);
  EXPECT_EQ(shared.width(), 768);
  EXPECT_EQ(shared.height(), 1024);
  // The poster is in it: the photo in the frame's window, the white border
  // where the buttons were (they are left out).
  auto near = [](vz::Color4B a, vz::Color4B b) {
    return std::abs(a.r - b.r) < 20 && std::abs(a.g - b.g) < 20 && std::abs(a.b - b.b) < 20;
  };
  EXPECT_TRUE(near(shared.pixel(384, 700), dish));  // in the window, under the title
  vz::Vec2 share = at(screen->shareButton);
  EXPECT_TRUE(near(shared.pixel(static_cast<int>(share.x), 1023 - static_cast<int>(share.y)),
                   {255, 255, 255, 255}));
  // The poster on screen keeps the picture it had.
  EXPECT_EQ(&photo(), shown);
  EXPECT_EQ(photo().name(), dish_photo::kFileName);
  EXPECT_TRUE(screen->menuBar->isVisible());
}

}  // namespace
