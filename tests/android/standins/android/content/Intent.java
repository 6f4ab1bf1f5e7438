// Test stand-in for the platform type of the same name: keeps what it is told.
package android.content;

import android.net.Uri;

public class Intent {
  public static final String ACTION_VIEW = "android.intent.action.VIEW";
  public static final String ACTION_SEND = "android.intent.action.SEND";
  public static final String ACTION_CHOOSER = "android.intent.action.CHOOSER";
  public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
  public static final int FLAG_GRANT_READ_URI_PERMISSION = 1;

  public final String action;
  public final Uri data;
  public String type;
  public Uri stream;
  public int flags;
  public Intent target; // of a chooser

  public Intent(String action) {
    this(action, null);
  }
  public Intent(String action, Uri uri) {
    this.action = action;
    this.data = uri;
  }
  public Intent setType(String type) {
    this.type = type;
    return this;
  }
  public Intent putExtra(String name, Uri value) {
    if (EXTRA_STREAM.equals(name))
      stream = value;
    return this;
  }
  public Intent addFlags(int flags) {
    this.flags |= flags;
    return this;
  }
  public static Intent createChooser(Intent target, CharSequence title) {
    Intent chooser = new Intent(ACTION_CHOOSER);
    chooser.target = target;
    return chooser;
  }
}
