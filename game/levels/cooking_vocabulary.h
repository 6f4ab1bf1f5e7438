// The words every cooking level speaks: tool tags, the shared task codes and
// sound index, particle kinds, hint hands and hint modes.
#pragma once

namespace cooking {

// Tool tags: 10 = may be touched now (the hint gives it), 9 = used.
constexpr int kToolUsable = 10;
constexpr int kToolUsed = 9;

// DelayTask codes the frame runs itself (the intro code is the level's).
constexpr int kCompletionTask = 15;
// A picture swap code the levels share: the tool of the step gets its
// normal picture back.
constexpr int kNormalPictureTask = 2;

// DelaySound index that stops every sound effect.
constexpr int kStopAllSounds = 99;

// DelayParticle kinds.
enum ParticleKindId : int {
  kSparkle = 1,            // "success.plist" with "particle.mp3"
  kStars = 2,              // around the Next button
  kFullScreenSparkle = 3,  // over the whole background
  kSteam = 4,
};

// Which hint hand shows a hint.
enum class Hand {
  None,       // no hand (the hint stays hidden)
  Pointing,   // hintHands[1], "the hint hand"
  Tapping,    // animatedHand, the two-frame tap hint
  OwnPicture  // a picture of the level shown through its opacity
};

// How ArrowMove animates a hand.
enum class HintMode {
  Sway = 1,          // sideways by 60 * scaleX
  Bob = 2,           // up and down by 10 units
  SwayVertical = 3,  // up and down by 60 * scaleMin, pausing at the start
  Tap = 4,           // the tap hand's two frames
};

}  // namespace cooking
