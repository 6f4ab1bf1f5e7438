/*
 * Follows the run through two calls a frame: afterFrame(), then frameDone() with the same frame's
 * work time. A trace listener only notes the new scene's name and signs of movement; afterFrame()
 * acts on them, closing the old screen's figures before it starts the new one's, and looks for a
 * way on at intervals. frameDone() times the switch. ended() must come before summary(), or the
 * last screen's load and memory are left out.
 */
#include "runner/screen_watch.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/trace.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/progress_bar.h"
#include "runner/memory_use.h"
#include "runner/scene_look.h"
#include "runner/screen_targets.h"

namespace vz::runner {

bool wayOnShown() {
  using namespace targets;
  if (findShowing(kCloseButtons) || findButton(kNextButtons) || findShowing(kPlayButtons) ||
      findShowing(kTurnHints) || findTagged(kUsableTags))
    return true;
  // All three must be on screen together; the plate or bowl alone is no way on.
  if (findShowing(kServingPlate) && findShowing(kServedBowl) && findDrawingSurface()) return true;
  return findShowing(kPoster) && findButton(kHomeButton);
}

float metersOnScreen() {
  float sum = 0;
  for (Node* n : nodesOnScreen())
    if (auto* meter = dynamic_cast<ProgressBar*>(n)) sum += meter->percentage();
  return sum;
}

ScreenWatch::ScreenWatch() {
  // The listener holds `this`, so the destructor has to remove it and the class cannot be copied.
  listener_ = trace::addListener([this](const trace::Event& e) {
    if (e.ev == "scene") pendingScene_ = e.get("name");
    // The game moving on by itself.
    if (e.ev == "level_step" || e.ev == "sound") movedOn_ = true;
  });
  memory::resetPeak();
}

ScreenWatch::~ScreenWatch() { trace::removeListener(listener_); }

void ScreenWatch::screenChanged(double t) {
  // The screen before this one peaked at what the process has held since
  // it began (its switch included).
  if (!scene_.empty()) {
    reportMemory();
    memory::resetPeak();
  }
  // This and the memory report trace under scene_, so both must run before the new name replaces
  // it.
  if (inSwitch_) switchDone();  // a switch during the fade of the one before
  scene_ = pendingScene_;
  pendingScene_.clear();
  switchFrame_ = inSwitch_ = true;
  switchStart_ = t;
  switchBuildMs_ = switchLongestMs_ = 0;
  // The new screen starts with no gap, so time spent stuck on the old one is not held against it.
  wayOnSince_ = t;
  reported_ = false;
}

void ScreenWatch::switchDone() {
  inSwitch_ = false;
  // A build frame of 20 ms followed by fade frames of 5, 9 and 6 ms gives 29 ms.
  double ms = switchBuildMs_ + switchLongestMs_;
  trace::emit("switch", {{"scene", scene_},
                         {"build_ms", switchBuildMs_},
                         {"first_drawn_ms", switchLongestMs_},
                         {"ms", ms}});
  if (ms > slowestSwitchMs_) {
    slowestSwitchMs_ = ms;
    slowestSwitch_ = scene_;
  }
}

void ScreenWatch::countFrame() {
  ++load_.frames;
  ++frames_;
  load_.textureMb = std::max(load_.textureMb, TextureCache::shared().bytes() / 1048576.0);
  Renderer* renderer = Director::shared().renderer();
  // Without a renderer or a framebuffer size the frame is still counted, but there is no screen
  // area to divide by.
  if (!renderer || renderer->framebufferWidth() <= 0 || renderer->framebufferHeight() <= 0) return;
  const RenderStats& s = renderer->lastFrameStats();
  if (s.keptFrames) {
    ++load_.kept;
    ++keptFrames_;
  }
  const double screen =
      static_cast<double>(renderer->framebufferWidth()) * renderer->framebufferHeight();
  // Kept frames stay out of the sums because the means divide by drawn frames only.
  if (s.keptFrames) return;
  // On a 1000 by 500 framebuffer, 1,000,000 filled pixels are 2.0 screens.
  load_.filled = std::max(load_.filled, s.filledPixels / screen);
  load_.blended = std::max(load_.blended, s.blendedPixels / screen);
  load_.filledSum += s.filledPixels / screen;
  load_.blendedSum += s.blendedPixels / screen;
}

void ScreenWatch::afterFrame(double t) {
  // Runs before the count, so the frame that brought the new scene belongs to the new screen.
  if (!pendingScene_.empty()) screenChanged(t);
  countFrame();
  if (t - lastLook_ < kLookEvery) return;
  lastLook_ = t;
  float meters = metersOnScreen();
  // meters_ starts at -1, so a first sum of 0 already counts as movement.
  bool metersMoved = meters != meters_;
  meters_ = meters;
  bool movedOn = movedOn_ || metersMoved;
  // Cleared only at a look, so a sound between two looks is not lost.
  movedOn_ = false;
  if (movedOn || wayOnShown()) {
    wayOnSince_ = t;
    reported_ = false;
    return;
  }
  double gap = t - wayOnSince_;
  if (gap > longestGap_) {
    longestGap_ = gap;
    longestGapScene_ = scene_;
  }
  // With a way on last seen at 12.0 s, a look at 22.0 s is not yet stuck, but one at 22.25 s is.
  // reported_ then holds back repeats.
  if (gap > kStuckAfter && !reported_) {
    reported_ = true;
    ++stuck_;
    trace::emit("stuck", {{"scene", scene_}, {"since", wayOnSince_}});
  }
}

void ScreenWatch::frameDone(double workSeconds) {
  if (!inSwitch_) return;
  double ms = 1000 * workSeconds;
  // The first call after screenChanged() is for the frame that built the screen; later ones
  // compete for the longest.
  if (switchFrame_) {
    switchBuildMs_ = ms;
    switchFrame_ = false;
    return;
  }
  switchLongestMs_ = std::max(switchLongestMs_, ms);
  if (!Director::shared().isInTransition()) switchDone();
}

void ScreenWatch::ended() {
  if (inSwitch_) switchDone();
  if (!scene_.empty()) reportMemory();
}

void ScreenWatch::reportMemory() {
  // If every frame was kept the divisor would be 0; the sums are 0 then too, so the means come out
  // as 0.
  const double drawn = std::max(1u, load_.frames - load_.kept);
  trace::emit("screen_load", {{"scene", scene_},
                              {"frames", load_.frames},
                              {"kept_frames", load_.kept},
                              {"filled_screens", load_.filled},
                              {"blended_screens", load_.blended},
                              {"filled_mean", load_.filledSum / drawn},
                              {"blended_mean", load_.blendedSum / drawn},
                              {"texture_mb", load_.textureMb}});
  auto most = [this](double value, double& best, std::string& where) {
    // On a tie the earlier screen keeps the record.
    if (value <= best) return;
    best = value;
    where = scene_;
  };
  most(load_.filled, mostFilled_, mostFilledScene_);
  most(load_.blended, mostBlended_, mostBlendedScene_);
  most(load_.textureMb, mostTextureMb_, mostTextureScene_);
  load_ = {};
  double peak = memory::peakResidentMb();
  peakMb_ = std::max(peakMb_, peak);
  trace::emit("memory", {{"scene", scene_},
                         {"peak_mb", peak},
                         {"rss_mb", memory::residentMb()},
                         {"anon_mb", memory::anonymousMb()}});
}

std::string ScreenWatch::summary() const {
  // The pointer is into a member string, which outlives the snprintf call below.
  auto name = [](const std::string& scene) { return scene.empty() ? "-" : scene.c_str(); };
  char line[640];
  std::snprintf(line, sizeof line,
                "peak resident %.1f MB, slowest switch %.1f ms (%s), longest without a way on "
                "%.1f s (%s), stuck %u, kept frames %u of %u, most filled %.2f screens (%s), "
                "most blended %.2f screens (%s), most textures %.1f MB (%s)",
                peakMb_, slowestSwitchMs_, name(slowestSwitch_), longestGap_,
                name(longestGapScene_), stuck_, keptFrames_, frames_, mostFilled_,
                name(mostFilledScene_), mostBlended_, name(mostBlendedScene_), mostTextureMb_,
                name(mostTextureScene_));
  return line;
}

}  // namespace vz::runner
