// In-process fixture for game tests: a 768 x 1024 screen with no drawing,
// the built assets, a fresh writable folder, the recording audio back end, a
// fake host, the globals at their launch values, and helpers that drive the
// frame loop and inject touches through the engine's input queue.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/recording/recording_audio.h"
#include "engine/base/math.h"
#include "engine/base/trace.h"
#include "game/app/host_backend.h"

namespace testing_support {

// A host that records every call and answers isConnected as told.
class FakeHost : public HostBackend {
 public:
  void callVoid(const HostMethod& method, const std::vector<std::string>& args) override;
  bool callBool(const HostMethod& method) override;
  size_t count(const std::string& method) const;
  std::vector<std::string> argsOfLast(const std::string& method) const;
  void clear() { calls.clear(); }

  struct Call {
    std::string method;
    std::vector<std::string> args;
  };
  std::vector<Call> calls;
  bool online = false;
};

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs frames of `dt` for `seconds` of game time.
  void step(double seconds, double dt = 1.0 / 60.0);
  void frames(int n, double dt = 1.0 / 60.0);
  // Runs frames (sleeping a little between them) until every picture queued
  // for decoding off the main thread has been answered; false if that takes
  // longer than `maxRealSeconds` of real time.
  bool waitForPictures(double maxRealSeconds = 10);
  // A tap: down, one frame, up, one frame.
  void tap(vz::Vec2 at, int finger = 0);
  // One finger's touch (0 = the first finger, as the mouse), one frame.
  void touchDown(vz::Vec2 at, int finger = 0);
  void touchMove(vz::Vec2 at, int finger = 0);
  void touchUp(vz::Vec2 at, int finger = 0);
  void backKey();

  // The grown-up's way through the parents' gate that is up: a moment to read
  // the question, then its digits typed on the pad, which opens its link.
  // False when no gate is up.
  bool passParentsGate();
  // The links the parents' gate has been asked to open, in order.
  std::vector<std::string> gateAsked() const;

  // Trace events seen since SetUp (or the last clearTrace).
  std::vector<vz::trace::Event> traced(const std::string& ev) const;
  // Events of any of these kinds, in the order they happened.
  std::vector<vz::trace::Event> traced(std::initializer_list<std::string> evs) const;
  void clearTrace() { trace_.clear(); }
  // Files of the sound effects played since the last clearCalls, in order.
  std::vector<std::string> effects() const { return audio->effectsPlayed(); }
  size_t effectCount(const std::string& file) const;

  vz::RecordingAudio* audio = nullptr;
  FakeHost host;
  std::string dataDir;

 private:
  std::vector<vz::trace::Event> trace_;
  int listener_ = 0;
};

// Sets every global back to its launch value.
void resetGlobals();

}  // namespace testing_support
