// The host activity: SDL's activity gives the game its screen, its frame
// loop (SDL_main on SDL's own thread), touches, keys, pause and resume, and
// reads its packaged assets. The static methods below are the ones the
// game's bridge calls, on the game's thread; the native ones are the game's.
package org.vizedavere.game;

import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.net.ConnectivityManager;
import android.net.Network;
import android.net.NetworkCapabilities;
import android.net.Uri;
import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import android.view.KeyEvent;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;
import androidx.core.content.FileProvider;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import org.libsdl.app.SDLActivity;

public class AppActivity extends SDLActivity {
  static final String TAG = "Vizedavere";
  // The dish photo the game writes in its writable directory (the files folder).
  static final String SHARED_PICTURE = "RenderedImage.jpg";

  private static volatile AppActivity current;
  private static volatile String checkScreen = "";

  // The back key and the back gesture go to the game, which asks whether to
  // leave. From Android 13 the platform delivers them through this callback
  // (from Android 16 always, the key no longer arrives as a key event); the
  // game sees them as the back key, as on older versions.
  private final OnBackInvokedCallback backToGame = () -> {
    onNativeKeyDown(KeyEvent.KEYCODE_BACK);
    onNativeKeyUp(KeyEvent.KEYCODE_BACK);
  };

  @Override
  protected String[] getLibraries() {
    // SDL first; the game's library last: SDL's activity runs its SDL_main.
    return new String[] {"SDL2", "vizedavere_native"};
  }

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    current = this;
    super.onCreate(savedInstanceState);
    if (Build.VERSION.SDK_INT >= 33)
      getOnBackInvokedDispatcher().registerOnBackInvokedCallback(
          OnBackInvokedDispatcher.PRIORITY_DEFAULT, backToGame);
    try {
      initGameViaNative(); // the game hands over its advertisement ids (loadApp)
    } catch (UnsatisfiedLinkError e) {
      Log.e(TAG, "the game's library is not loaded: " + e);
    }
  }

  @Override
  protected void onDestroy() {
    if (Build.VERSION.SDK_INT >= 33)
      getOnBackInvokedDispatcher().unregisterOnBackInvokedCallback(backToGame);
    super.onDestroy(); // SDL ends the game's loop; the game has saved what it keeps
    current = null;
    // The game's state lives for the process: once the player has really
    // left (the game ended itself, or the task was closed), a new start is a
    // new process. An activity the system only re-creates keeps the process.
    if (isFinishing())
      System.exit(0);
  }

  // --- Advertisements -------------------------------------------------------
  // This host has no ad network: every call is answered "no advertisement"
  // and logged. A studio plugs its network in here: load and show the
  // interstitials, report the banner with ShowBannerAd/HideBannerAd and a
  // ready advertisement with AvailAd/NotAvailAd.

  public static void loadApp(
      String appId, String unit1, String unit2, String unit3, String e, String f) {
    Log.i(TAG,
        "no advertisement network: ad ids " + appId + ", " + unit1 + ", " + unit2 + ", " + unit3);
  }

  public static void showAd() {
    noAdvertisement("showAd");
    HideBannerAd(); // no banner of the host's: the game may show its own
  }

  public static void hideAd() {
    noAdvertisement("hideAd");
    HideBannerAd();
  }

  public static void isAvailAd() {
    noAdvertisement("isAvailAd");
    NotAvailAd();
  }

  public static void setValueForCheckScreen(String screen) {
    checkScreen = screen == null ? "" : screen;
  }

  public static void loadAdmob() {
    noAdvertisement("loadAdmob");
    // Asked for on closing: the app closes once the advertisement is over.
    if ("closeApp".equals(checkScreen))
      Feedback.endGame();
    checkScreen = "";
  }

  public static void loadChartboost() {
    noAdvertisement("loadChartboost");
  }

  private static void noAdvertisement(String call) {
    Log.i(TAG, "no advertisement: " + call);
  }

  // --- Links, sharing, connectivity -----------------------------------------

  // Store and web links. The game asks its parents' gate before it calls this.
  public static void showMoreApps(String link) {
    final AppActivity activity = current;
    if (activity == null)
      return;
    if (!HostLinks.isOpenable(link)) {
      Log.w(TAG, "not opening '" + link + "' (only http, https and market links)");
      return;
    }
    activity.runOnUiThread(() -> activity.openLink(link));
  }

  // The dish photo through the share sheet: a copy in the cache's "shared"
  // folder, the only place the file provider serves, read-only to the app
  // the player picks.
  public static void ShareImageJNI() {
    final AppActivity activity = current;
    if (activity == null)
      return;
    final Uri picture = activity.sharedCopy(); // on the game's thread, right after it wrote it
    if (picture != null)
      activity.runOnUiThread(() -> activity.openShareSheet(picture));
  }

  public static boolean isConnected() {
    AppActivity activity = current;
    if (activity == null)
      return false;
    try {
      ConnectivityManager connectivity =
          (ConnectivityManager) activity.getSystemService(Context.CONNECTIVITY_SERVICE);
      if (connectivity == null)
        return false;
      Network network = connectivity.getActiveNetwork();
      if (network == null)
        return false;
      NetworkCapabilities caps = connectivity.getNetworkCapabilities(network);
      return caps != null && caps.hasCapability(NetworkCapabilities.NET_CAPABILITY_INTERNET);
    } catch (RuntimeException e) {
      Log.w(TAG, "cannot ask for the connection: " + e);
      return false;
    }
  }

  private void openLink(String link) {
    try {
      startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(link)));
    } catch (ActivityNotFoundException e) {
      String web = HostLinks.storeWebPage(link);
      if (web == null) {
        Log.w(TAG, "nothing here opens " + link);
        return;
      }
      try {
        startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(web)));
      } catch (ActivityNotFoundException again) {
        Log.w(TAG, "nothing here opens " + link + " nor " + web);
      }
    }
  }

  private Uri sharedCopy() {
    File source = new File(getFilesDir(), SHARED_PICTURE);
    File folder = new File(getCacheDir(), "shared");
    if (!source.isFile() || (!folder.isDirectory() && !folder.mkdirs())) {
      Log.w(TAG, "no picture to share");
      return null;
    }
    File copy = new File(folder, SHARED_PICTURE);
    try (InputStream in = new FileInputStream(source);
         OutputStream out = new FileOutputStream(copy)) {
      byte[] buffer = new byte[64 * 1024];
      for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
    } catch (IOException e) {
      Log.w(TAG, "cannot copy the picture to share: " + e);
      return null;
    }
    return FileProvider.getUriForFile(this, getPackageName() + ".pictures", copy);
  }

  private void openShareSheet(Uri picture) {
    Intent send = new Intent(Intent.ACTION_SEND)
                      .setType("image/jpeg")
                      .putExtra(Intent.EXTRA_STREAM, picture)
                      .addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
    try {
      startActivity(Intent.createChooser(send, null));
    } catch (ActivityNotFoundException e) {
      Log.w(TAG, "nothing here shares a picture");
    }
  }

  // --- The game's native methods --------------------------------------------
  public static native void initGameViaNative();
  public static native void AvailAd();
  public static native void NotAvailAd();
  public static native void ShowBannerAd();
  public static native void HideBannerAd();
  public static native void myCppFunction();
  public static native void myInternetMessage();
}
