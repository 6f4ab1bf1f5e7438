// Test stand-in for the platform type of the same name: keeps the callbacks
// registered, so a test can press back as the platform would.
package android.window;

import java.util.ArrayList;
import java.util.List;

public class OnBackInvokedDispatcher {
  public static final int PRIORITY_DEFAULT = 0;
  public final List<OnBackInvokedCallback> callbacks = new ArrayList<>();

  public void registerOnBackInvokedCallback(int priority, OnBackInvokedCallback callback) {
    callbacks.add(callback);
  }
  public void unregisterOnBackInvokedCallback(OnBackInvokedCallback callback) {
    callbacks.remove(callback);
  }
  public void pressBack() {
    if (!callbacks.isEmpty())
      callbacks.get(callbacks.size() - 1).onBackInvoked();
  }
}
