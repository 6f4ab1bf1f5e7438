// Test stand-in for SDL's activity (the members the host uses).
package org.libsdl.app;

import android.app.Activity;

public class SDLActivity extends Activity {
  // The key codes SDL was handed, in order: down as the code, up as minus it.
  public static final java.util.List<Integer> keys = new java.util.ArrayList<>();

  public static void onNativeKeyDown(int keycode) {
    keys.add(keycode);
  }
  public static void onNativeKeyUp(int keycode) {
    keys.add(-keycode);
  }

  protected String[] getLibraries() {
    return new String[0];
  }
}
