// Test stand-in for the platform type of the same name: runs work for the
// UI thread at once, keeps the activities it was asked to start (refusing
// links of the schemes in `nothingOpens`), and has folders of its own.
package android.app;

import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.net.ConnectivityManager;
import android.os.Bundle;
import android.window.OnBackInvokedDispatcher;
import java.io.File;
import java.util.ArrayList;
import java.util.List;

public class Activity extends Context {
  public static final List<Intent> started = new ArrayList<>();
  public static final List<String> nothingOpens = new ArrayList<>();
  public static File home = new File(".");
  public static ConnectivityManager connectivity = new ConnectivityManager();

  public final OnBackInvokedDispatcher backDispatcher = new OnBackInvokedDispatcher();
  public boolean finishing = false;

  protected void onCreate(Bundle savedInstanceState) {}
  public OnBackInvokedDispatcher getOnBackInvokedDispatcher() {
    return backDispatcher;
  }
  public boolean isFinishing() {
    return finishing;
  }
  protected void onDestroy() {}
  public final void runOnUiThread(Runnable action) {
    action.run();
  }
  @Override
  public Object getSystemService(String name) {
    return CONNECTIVITY_SERVICE.equals(name) ? connectivity : null;
  }
  @Override
  public File getFilesDir() {
    return new File(home, "files");
  }
  @Override
  public File getCacheDir() {
    return new File(home, "cache");
  }
  @Override
  public String getPackageName() {
    return "org.vizedavere.game";
  }
  @Override
  public void startActivity(Intent intent) {
    if (intent.data != null && nothingOpens.contains(intent.data.getScheme()))
      throw new ActivityNotFoundException();
    started.add(intent);
  }
}
