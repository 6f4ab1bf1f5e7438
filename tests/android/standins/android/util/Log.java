// Test stand-in for the platform type of the same name: keeps the lines.
package android.util;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

public final class Log {
  public static final List<String> lines = Collections.synchronizedList(new ArrayList<>());

  public static int i(String tag, String msg) {
    return keep("I", tag, msg);
  }
  public static int w(String tag, String msg) {
    return keep("W", tag, msg);
  }
  public static int e(String tag, String msg) {
    return keep("E", tag, msg);
  }

  private static int keep(String level, String tag, String msg) {
    lines.add(level + "/" + tag + ": " + msg);
    return 0;
  }
}
