// Compile-only stand-in for the platform type of the same name.
package android.content;

import android.net.Uri;

public class Intent {
  public static final String ACTION_VIEW = "android.intent.action.VIEW";
  public static final String ACTION_SEND = "android.intent.action.SEND";
  public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
  public static final int FLAG_GRANT_READ_URI_PERMISSION = 1;

  public Intent(String action) {}
  public Intent(String action, Uri uri) {}
  public Intent setType(String type) { return this; }
  public Intent putExtra(String name, Uri value) { return this; }
  public Intent addFlags(int flags) { return this; }
  public static Intent createChooser(Intent target, CharSequence title) { return target; }
}
