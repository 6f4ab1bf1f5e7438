// What the runner watches from frame to frame, whoever plays: each new
// screen (how long the switch to it took, the memory the screen before it
// peaked at) and screens that show no way on. Traced, and summed up in the
// runner's summary line.
//
// A way on is something a child can see to do: a popup's close button, Next
// or the camera, the play button, a knob's turn hint, a tool the game has
// made usable, the served dish once photographed (bite it), the poster's
// home button. While the game moves on by itself (loading, pouring,
// boiling, baking) it shows none, but its steps begin, its sounds start or
// its meters move. A screen that for more than kStuckAfter seconds of game
// time shows no way on and does not move on by itself is stuck: traced once
// ("stuck") until either comes again.
#pragma once

#include <string>

namespace vz::runner {

class ScreenWatch {
 public:
  ScreenWatch();
  ~ScreenWatch();
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  // After each frame has been drawn, at its game time.
  void afterFrame(double gameTime);
  // The work time of that frame.
  void frameDone(double workSeconds);
  // The last screen's figures (its memory peak) at the end of the run.
  void ended();

  // "peak resident 131.2 MB, slowest switch 27.4 ms (Vizedavere_Level2),
  // longest without a way on 6.1 s (Vizedavere_Level1), stuck 0"
  std::string summary() const;
  double longestWithoutWayOn() const { return longestGap_; }
  unsigned stuckScreens() const { return stuck_; }

  static constexpr double kStuckAfter = 10;  // game seconds
  static constexpr double kLookEvery = 0.25;

 private:
  void screenChanged(double gameTime);
  void switchDone();
  // Traces the current screen's peak and present memory (`memory`) and
  // what its frames cost (`screen_load`).
  void reportMemory();
  // Adds the frame just drawn to the current screen's load.
  void countFrame();

  // What a screen's frames drew: how many were kept (the screen rested),
  // the pixels filled and blended, in screens (the most in one frame and
  // their sums over the drawn frames), and the most bytes of textures the
  // cache held.
  struct Load {
    unsigned frames = 0, kept = 0;
    double filled = 0, blended = 0;
    double filledSum = 0, blendedSum = 0;
    double textureMb = 0;
  };
  Load load_;
  unsigned frames_ = 0, keptFrames_ = 0;
  double mostFilled_ = 0, mostBlended_ = 0, mostTextureMb_ = 0;
  std::string mostFilledScene_, mostBlendedScene_, mostTextureScene_;

  int listener_ = -1;
  std::string pendingScene_;  // named by the trace in this frame
  std::string scene_;         // the screen now running
  // The switch: the frame that built the new screen, then the longest frame
  // of the fade that follows (its first frame drawn shows there).
  bool switchFrame_ = false;
  double switchStart_ = 0, switchBuildMs_ = 0, switchLongestMs_ = 0;
  bool inSwitch_ = false;
  double slowestSwitchMs_ = 0;
  std::string slowestSwitch_;
  double peakMb_ = 0;
  // Way on.
  double lastLook_ = -1;
  double wayOnSince_ = 0;  // the last game time a way on was seen or the game moved on
  bool movedOn_ = false;   // since the last look
  float meters_ = -1;      // the sum of the meters' percentages at the last look
  bool reported_ = false;
  double longestGap_ = 0;
  std::string longestGapScene_;
  unsigned stuck_ = 0;
};

// True when the running screen shows a way on (see above).
bool wayOnShown();
// The sum of the percentages of the meters on screen (loading, cooking).
float metersOnScreen();

}  // namespace vz::runner
