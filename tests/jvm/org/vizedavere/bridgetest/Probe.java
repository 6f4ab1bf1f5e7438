// Test-only view into the loaded library: drives its calls to the host and
// reads back what the host's native calls changed.
package org.vizedavere.bridgetest;

public class Probe {
  // Runs the tasks handed to the game's main thread, as one frame would.
  public static native void drainMainThread();
  public static native boolean isAvail();
  public static native boolean isBannerShow();
  public static native boolean settingBool(String key);
  // Every message box shown so far, one trace line each.
  public static native String messageBoxes();
  public static native boolean shouldEnd();
  // Runs the library's host operation `op` (with `arg` where it takes one).
  public static native void call(String op, String arg);
  // The same from a thread the JVM has never seen.
  public static native void callOnNewThread(String op, String arg);
  public static native boolean isConnected();
  public static native void setHostClass(String classPath);
}
