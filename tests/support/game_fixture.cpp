/*
 * Runs the game inside the test process, one frame at a time, on fakes that record what it does.
 * SetUp puts the process-wide state (director, settings, audio, host, globals) into a known
 * condition and starts collecting trace events; TearDown takes the fakes away again. In between,
 * input is queued on the director's dispatcher and a frame is run after it. Tests then read the
 * outcome from the trace, the recorded sounds and the host's calls.
 */
#include "support/game_fixture.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/render/image_saver.h"
#include "engine/render/picture_decoder.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/gate/parents_gate.h"
#include "game/screen_registry.h"
#include "support/game_run.h"

namespace testing_support {

void FakeHost::callVoid(const HostMethod& method, const std::vector<std::string>& args) {
  calls.push_back({method.name, args});
}

// Any method other than isConnected is answered with false, whatever `online` says.
bool FakeHost::callBool(const HostMethod& method) {
  calls.push_back({method.name, {}});
  return std::string(method.name) == "isConnected" && online;
}

size_t FakeHost::count(const std::string& method) const {
  size_t n = 0;
  for (const auto& c : calls) n += c.method == method;
  return n;
}

// Searches from the newest call back. An empty result means either no such call or a last call
// without arguments; count() tells the two apart.
std::vector<std::string> FakeHost::argsOfLast(const std::string& method) const {
  for (auto it = calls.rbegin(); it != calls.rend(); ++it)
    if (it->method == method) return it->args;
  return {};
}

// These globals outlive a test, so one that is missing here keeps its value into the next test.
void resetGlobals() {
  LevelNumber = 0;
  indexScene = 0;
  RingIndex = 0;
  AlertIndex = 0;
  AlertIndexEx = 0;
  AlertIndex_MoreGame = 0;
  loading_Rate = 0.2f;
  isSplash = true;
  isWebPosterLoaded = 3;
  isLoadMoreGames = false;
  isLoadedAllImageFromServer = 0;
  isNewGameTextureLoaded = false;
  webNewGameTexture.reset();
  for (auto* list :
       {&webStrIconURL, &webStrMoregameURL, &webStrName, &webStrIconURL1, &webStrMoregameURL1})
    list->fill("");
  webTexture.fill(nullptr);
  webPosterURL.clear();
  webPosterGameLink.clear();
  webIconLink_Stable.clear();
  isAvail = false;
  IsBannerShow = false;
  AdManage = false;
  ParentsGateOn = true;
  GateWrongInARow = 0;
  GateRestUntil = 0;
  deviceOrientation = 2;
  BannerNo = 1;
  BannerSec = 0;
  WhichGame = 0;
}

namespace {
// A picture every screen shows: there when the asset build has run.
constexpr const char* kAssetMarker = "BT_Home.png";
}  // namespace

void GameFixture::SetUp() {
  vz::setLogToStderr(false);
  auto& director = vz::Director::shared();
  director.reset();
  director.setVisibleSize({768, 1024});
  vz::files::clearSearchPaths();
  vz::files::addSearchPath(VZ_TEST_ASSET_DIR);
  // Without the built assets the screens are made of placeholders and the
  // tests would only fail further on, each in its own way.
  ASSERT_FALSE(vz::files::fullPathFor(kAssetMarker).empty())
      << "the built assets are missing from " << VZ_TEST_ASSET_DIR << " (no " << kAssetMarker
      << "): build the assets target first";
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dataDir = freshDir(std::string(info->test_suite_name()) + "_" + info->name());
  vz::files::setWritableDir(dataDir);
  // Load comes after the clear, so no value set in memory by an earlier test survives.
  vz::Settings::shared().clearInMemory();
  vz::Settings::shared().load();
  auto recording = std::make_unique<vz::RecordingAudio>();
  // The raw pointer is taken before ownership moves to the engine. It is good only while that back
  // end is installed, so TearDown nulls it.
  audio = recording.get();
  vz::setAudioBackend(std::move(recording));
  host = FakeHost{};
  // The engine side now holds the address of a fixture member, which TearDown must withdraw before
  // the fixture is destroyed.
  setHostBackend(&host);
  resetGlobals();
  installScreenRegistry();
  // Registered last, so events of the set-up itself stay out of trace_. The callback captures
  // `this` and must be removed in TearDown.
  listener_ = vz::trace::addListener([this](const vz::trace::Event& e) { trace_.push_back(e); });
}

// The director is reset while host, audio and listener are still in place, so screens that go away
// can still reach them.
void GameFixture::TearDown() {
  vz::ImageSaver::shared().finish();  // nothing of this test is written into the next
  vz::Director::shared().reset();
  vz::MainThreadQueue::clear();
  vz::trace::removeListener(listener_);
  setHostBackend(nullptr);
  vz::setAudioBackend(nullptr);
  audio = nullptr;
  vz::Settings::shared().clearInMemory();
}

void GameFixture::step(double seconds, double dt) {
  // Rounds to the nearest whole frame: 0.1 s at 1/60 is 6 frames even if the division lands just
  // under 6, and 0.005 s is none.
  int n = static_cast<int>(seconds / dt + 0.5);
  frames(n, dt);
}

void GameFixture::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) vz::Director::shared().frame(static_cast<float>(dt));
}

// The deadline is real time, but each pass also moves game time on by one frame. With nothing
// pending it returns true without running a frame.
bool GameFixture::waitForPictures(double maxRealSeconds) {
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(maxRealSeconds));
  while (vz::PictureDecoder::shared().pending() > 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    frames(1);
  }
  return true;
}

void GameFixture::touchDown(vz::Vec2 at, int finger) {
  vz::Director::shared().eventDispatcher().queueTouch(vz::TouchPhase::Began, finger, at);
  frames(1);
}
void GameFixture::touchMove(vz::Vec2 at, int finger) {
  vz::Director::shared().eventDispatcher().queueTouch(vz::TouchPhase::Moved, finger, at);
  frames(1);
}
void GameFixture::touchUp(vz::Vec2 at, int finger) {
  vz::Director::shared().eventDispatcher().queueTouch(vz::TouchPhase::Ended, finger, at);
  frames(1);
}
// Down and up fall in separate frames, so a tap costs two frames of game time.
void GameFixture::tap(vz::Vec2 at, int finger) {
  touchDown(at, finger);
  touchUp(at, finger);
}
void GameFixture::backKey() {
  // Only the press is queued; no release follows.
  vz::Director::shared().eventDispatcher().queueKey(vz::KeyCode::Back, true);
  frames(1);
}

bool GameFixture::passParentsGate() {
  ParentsGate* gate = ParentsGate::shown();
  if (!gate) return false;
  step(0.5);
  for (char digit : gate->question().answer()) {
    // The gate may go away between digits, so the pointer is compared with the one shown before it
    // is used again.
    if (ParentsGate::shown() != gate) return false;
    tap(gate->keyOnScreen(digit - '0'));
    step(0.1);
  }
  // A closed gate is not enough, since it could have gone without being passed; the newest gate
  // event must say so too.
  return ParentsGate::shown() == nullptr && !traced("gate").empty() &&
         traced("gate").back().get("op") == "passed";
}

std::vector<std::string> GameFixture::gateAsked() const {
  std::vector<std::string> links;
  for (const auto& e : traced("gate"))
    if (e.get("op") == "shown") links.push_back(e.get("link"));
  return links;
}

std::vector<vz::trace::Event> GameFixture::traced(const std::string& ev) const {
  std::vector<vz::trace::Event> out;
  for (const auto& e : trace_)
    if (e.ev == ev) out.push_back(e);
  return out;
}

// The trace is the outer loop, which keeps events of different kinds in the order they happened. A
// kind listed twice would return its events twice.
std::vector<vz::trace::Event> GameFixture::traced(std::initializer_list<std::string> evs) const {
  std::vector<vz::trace::Event> out;
  for (const auto& e : trace_)
    for (const auto& ev : evs)
      if (e.ev == ev) out.push_back(e);
  return out;
}

// Each comparison adds 1 or 0; the file name must match in full.
size_t GameFixture::effectCount(const std::string& file) const {
  size_t n = 0;
  for (const auto& f : audio->effectsPlayed()) n += f == file;
  return n;
}

}  // namespace testing_support
