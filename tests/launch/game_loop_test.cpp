// The shared start-up path driven headless as a device drives it: every
// touch, key and lifecycle change goes into SDL's event queue (where SDL's
// Android activity puts them), and the loop takes it from there. From
// launch through the title's play button to Level 1, its back key, and the
// app leaving and coming back; the assets and the writable directory are
// given from outside, as a folder or as the app's package.
#include "launch/game_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"
#include "engine/scene/director.h"
#include "runner/scene_look.h"

namespace vz::launch {
namespace {

constexpr SDL_TouchID kScreen = 3;  // a touch screen, as a device's
constexpr double kDt = 1.0 / 30;

// Plays a child's part through SDL events, one step at a time: each step
// waits for its moment (a picture shown, some time passed) and then acts.
class DeviceHooks : public LoopHooks {
 public:
  struct Step {
    const char* what;
    std::function<bool(DeviceHooks&)> act;  // true when done
  };
  explicit DeviceHooks(std::vector<Step> steps) : steps_(std::move(steps)) {}

  void started(Surface& surface) override { size_ = surface.drawableSize(); }
  bool shouldStop(uint64_t frames, double) override {
    return next_ >= steps_.size() || frames > 3000;  // 100 s of game at most
  }
  void beforeFrame(double runTime, EventDispatcher&) override {
    now = runTime;
    ++frames;
    if (next_ < steps_.size() && steps_[next_].act(*this)) {
      log("test: done '%s' at %.2f s", steps_[next_].what, now);
      ++next_;
      stepStart = now;
    }
  }
  void waitInBackground() override {
    ++backgroundWaits;
    if (backgroundWaits == 5) {  // the player comes back
      push(SDL_APP_WILLENTERFOREGROUND);
      push(SDL_APP_DIDENTERFOREGROUND);
      pushWindow(SDL_WINDOWEVENT_RESTORED);
    }
  }
  const char* stuckAt() const { return next_ < steps_.size() ? steps_[next_].what : nullptr; }

  // A finger of its own taps the centre of `node`, as a device reports it.
  void tap(const Node& node) {
    Vec2 p = runner::centreOnScreen(node);
    pushFinger(SDL_FINGERDOWN, p);
    pushFinger(SDL_FINGERUP, p);
  }
  void pushFinger(Uint32 type, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = kScreen;
    e.tfinger.fingerId = 40;
    e.tfinger.x = p.x / size_.width;
    e.tfinger.y = 1 - p.y / size_.height;
    SDL_PushEvent(&e);
  }
  static void push(Uint32 type, SDL_Keycode key = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  static void pushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }

  double now = 0, stepStart = 0;
  uint64_t frames = 0;
  int backgroundWaits = 0;

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  Size size_;
};

struct AssetsFrom {
  const char* name;
  bool packaged;
};
void PrintTo(const AssetsFrom& from, std::ostream* out) { *out << from.name; }

class GameLoopTest : public ::testing::TestWithParam<AssetsFrom> {
 protected:
  void SetUp() override {
    // Logic only (no GL context), so the run stays quick under sanitizers.
    setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so", 1);
    char pattern[] = "/tmp/vz-launch-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir = pattern;
    listener = trace::addListener([this](const trace::Event& e) {
      if (e.ev == "scene") seen.push_back("scene " + e.get("name"));
      if (e.ev == "music") seen.push_back("music " + e.get("op"));
      if (e.ev == "missing_asset") seen.push_back("missing " + e.get("name"));
    });
    cwd = std::filesystem::current_path();
  }
  void TearDown() override {
    std::filesystem::current_path(cwd);
    files::clearSearchPaths();
    trace::removeListener(listener);
    unsetenv("SDL_VIDEO_EGL_DRIVER");
    std::filesystem::remove_all(dataDir);
  }
  size_t indexOf(const std::string& what, size_t from = 0) const {
    for (size_t i = from; i < seen.size(); ++i)
      if (seen[i] == what) return i;
    return std::string::npos;
  }

  std::string dataDir;
  std::filesystem::path cwd;
  int listener = 0;
  std::vector<std::string> seen;
};

TEST_P(GameLoopTest, LaunchPlayLevelOneBackKeyAndABackgroundRoundTrip) {
  LaunchConfig config;
  config.writableDir = dataDir;
  config.packagedAssets = GetParam().packaged;
  if (config.packagedAssets)
    std::filesystem::current_path(VZ_TEST_ASSET_DIR);  // the package's stand-in
  else
    config.assetDir = VZ_TEST_ASSET_DIR;
  config.surface = {1080, 2340, SurfaceKind::Offscreen};
  config.fixedDt = kDt;

  auto showing = [](const char* picture) { return runner::findShowing({picture}); };
  uint64_t framesAtBackground = 0, framesAtForeground = 0;
  DeviceHooks hooks({
      {"tap play on the title",
       [&](DeviceHooks& d) {
         if (showing("mac_story_board.png")) return true;  // Level 1's story is up
         Node* play = showing("play_btn.png");             // after the loading screen
         if (play && d.now - d.stepStart >= 1) {
           d.tap(*play);
           d.stepStart = d.now;
         }
         return false;
       }},
      {"close the story",
       [&](DeviceHooks& d) {
         if (!showing("mac_story_board.png")) return true;
         Node* close = showing("BT_Close.png");
         if (close && d.now - d.stepStart >= 1.5) {
           d.tap(*close);
           d.stepStart = d.now;
         }
         return false;
       }},
      {"press the back key",
       [&](DeviceHooks& d) {
         // Once the first step's hint is up and the level takes touches.
         if (d.now - d.stepStart < 3) return false;
         DeviceHooks::push(SDL_KEYDOWN, SDLK_AC_BACK);
         DeviceHooks::push(SDL_KEYUP, SDLK_AC_BACK);
         return true;
       }},
      {"see the exit question", [&](DeviceHooks&) { return showing("Alert_Exit.png"); }},
      {"leave the app",
       [&](DeviceHooks&) {
         DeviceHooks::pushWindow(SDL_WINDOWEVENT_MINIMIZED);
         DeviceHooks::push(SDL_APP_WILLENTERBACKGROUND);
         DeviceHooks::push(SDL_APP_DIDENTERBACKGROUND);
         framesAtBackground = Director::shared().frameCount();
         return true;
       }},
      {"come back and play on",
       [&](DeviceHooks& d) {
         if (!framesAtForeground) framesAtForeground = Director::shared().frameCount();
         return d.now - d.stepStart > 1;
       }},
  });
  RunResult result = runGame(config, hooks);
  ASSERT_TRUE(result.started) << result.error;
  EXPECT_EQ(hooks.stuckAt(), nullptr) << "stuck at: " << hooks.stuckAt() << " after "
                                      << hooks.frames << " frames, " << hooks.now << " s";

  // Title, then Level 1; the title's music, paused in the background and
  // playing again on return.
  size_t title = indexOf("scene Splash"), level = indexOf("scene Vizedavere_Level1");
  ASSERT_NE(title, std::string::npos);
  ASSERT_NE(level, std::string::npos);
  EXPECT_LT(title, level);
  size_t pause = indexOf("music pause", level);
  ASSERT_NE(pause, std::string::npos);
  size_t again = std::min(indexOf("music play", pause), indexOf("music resume", pause));
  EXPECT_NE(again, std::string::npos);

  // No frame ran in the background: the one after it came right after the
  // last one before it, with the same dt.
  EXPECT_GE(hooks.backgroundWaits, 5);
  EXPECT_EQ(framesAtForeground, framesAtBackground + 1);
  EXPECT_GT(hooks.frames, framesAtForeground);

  for (const auto& s : seen) EXPECT_NE(s.rfind("missing ", 0), 0u) << s;
  EXPECT_TRUE(std::filesystem::exists(dataDir + "/settings.json"));
}

INSTANTIATE_TEST_SUITE_P(Assets, GameLoopTest,
                         ::testing::Values(AssetsFrom{"Folder", false},
                                           AssetsFrom{"Package", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vz::launch
