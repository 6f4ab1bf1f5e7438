// Test stand-in for the platform type of the same name (its back key code).
package android.view;

public class KeyEvent {
  public static final int KEYCODE_BACK = 4;
}
