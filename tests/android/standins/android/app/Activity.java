// Compile-only stand-in for the platform type of the same name.
package android.app;

import android.content.Context;
import android.content.Intent;
import android.os.Bundle;
import java.io.File;

public class Activity extends Context {
  protected void onCreate(Bundle savedInstanceState) {}
  protected void onDestroy() {}
  public final void runOnUiThread(Runnable action) {}
  @Override public Object getSystemService(String name) { return null; }
  @Override public File getFilesDir() { return null; }
  @Override public File getCacheDir() { return null; }
  @Override public String getPackageName() { return null; }
  @Override public void startActivity(Intent intent) {}
}
