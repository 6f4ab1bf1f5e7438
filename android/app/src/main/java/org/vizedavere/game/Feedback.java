// The feedback class: the host ends the game through it (after the
// advertisement that was asked for on closing, or from a screen of its own).
package org.vizedavere.game;

public class Feedback {
  // Ends the game's frame loop: SDL's activity then closes.
  public static native void endGame();
}
