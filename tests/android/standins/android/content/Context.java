// Test stand-in for the platform type of the same name.
package android.content;

import java.io.File;

public abstract class Context {
  public static final String CONNECTIVITY_SERVICE = "connectivity";
  public abstract Object getSystemService(String name);
  public abstract File getFilesDir();
  public abstract File getCacheDir();
  public abstract String getPackageName();
  public abstract void startActivity(Intent intent);
}
