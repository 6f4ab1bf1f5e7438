// Compile-only stand-in for the platform type of the same name.
package android.net;

public abstract class Uri {
  public static Uri parse(String text) { return null; }
}
