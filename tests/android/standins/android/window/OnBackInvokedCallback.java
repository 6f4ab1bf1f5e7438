// Test stand-in for the platform type of the same name.
package android.window;

public interface OnBackInvokedCallback {
  void onBackInvoked();
}
