// Test stand-in for the platform type of the same name: the version the
// host believes it runs on (a test may change it).
package android.os;

public class Build {
  public static class VERSION {
    public static int SDK_INT = 36;
  }
}
