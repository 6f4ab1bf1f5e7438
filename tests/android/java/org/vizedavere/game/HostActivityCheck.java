// The host activity's bridge methods answering the game's library in a real
// JVM: the library (loaded as on a device, its JNI_OnLoad finding this very
// class) calls them by name and signature through the bridge probe, and the
// platform stand-ins record what a device would have been asked to do.
// Arguments: the library's path, the probe's path, a scratch folder.
package org.vizedavere.game;

import android.app.Activity;
import android.content.Intent;
import android.net.Network;
import android.net.NetworkCapabilities;
import android.util.Log;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.util.Arrays;
import java.util.List;
import org.vizedavere.bridgetest.Probe;

public class HostActivityCheck {
  private static int failures = 0;

  private static void check(boolean ok, String what) {
    if (!ok) {
      failures++;
      System.out.println("FAILED: " + what);
    }
  }

  private static boolean logged(String text) {
    synchronized (Log.lines) {
      for (String line : Log.lines) {
        if (line.contains(text))
          return true;
      }
    }
    return false;
  }

  private static void removeAll(File file) {
    File[] children = file.listFiles();
    if (children != null) {
      for (File child : children) removeAll(child);
    }
    file.delete();
  }

  // The activities started since the last look.
  private static List<Intent> started() {
    List<Intent> out = List.copyOf(Activity.started);
    Activity.started.clear();
    return out;
  }

  public static void main(String[] args) throws IOException {
    System.load(args[0]);
    System.load(args[1]);
    Activity.home = new File(args[2]);
    removeAll(Activity.home); // a fresh install
    check(
        new File(Activity.home, "files").mkdirs() || new File(Activity.home, "files").isDirectory(),
        "a files folder");

    AppActivity activity = new AppActivity();
    check(Arrays.asList(activity.getLibraries()).equals(List.of("SDL2", "vizedavere_native")),
        "SDL, then the game's library");
    activity.onCreate(null);
    check(logged("no advertisement network: ad ids ca-app-pub-"), "onCreate hands over the ad ids");

    // Back (key or gesture) under predictive back reaches the game as the back key.
    activity.backDispatcher.pressBack();
    check(org.libsdl.app.SDLActivity.keys.equals(List.of(4, -4)),
        "back reaches the game as the back key, down then up");

    // Links: opened with an intent; a store link falls back to the store's
    // web page where nothing opens it; anything else is not opened.
    Probe.call("showMoreApps", "https://example.org/page");
    List<Intent> views = started();
    check(views.size() == 1 && views.get(0).action.equals(Intent.ACTION_VIEW)
            && views.get(0).data.toString().equals("https://example.org/page"),
        "a web link opens with an intent");
    Activity.nothingOpens.add("market");
    Probe.call("showMoreApps", "market://details?id=org.example.game");
    views = started();
    check(views.size() == 1
            && views.get(0).data.toString().equals(
                "https://play.google.com/store/apps/details?id=org.example.game"),
        "a store link without the store app opens the store's web page: " + views);
    Probe.call("showMoreApps", "javascript:alert(1)");
    check(started().isEmpty() && logged("not opening 'javascript:alert(1)'"),
        "other links stay shut");

    // Connectivity: the active network with internet, nothing else.
    check(!Probe.isConnected(), "no network: offline");
    Activity.connectivity.active = new Network();
    Activity.connectivity.capabilities = new NetworkCapabilities();
    check(!Probe.isConnected(), "a network without internet: offline");
    Activity.connectivity.capabilities.internet = true;
    check(Probe.isConnected(), "a network with internet: online");

    // Advertisements: none here, so none is ready and the game's own banner may show.
    AppActivity.AvailAd();
    Probe.call("isAvailAd", "");
    check(!Probe.isAvail(), "isAvailAd answers NotAvailAd");
    AppActivity.ShowBannerAd();
    Probe.call("showAd", "");
    check(Probe.isBannerShow(), "showAd reports the host's banner hidden");
    check(logged("no advertisement: showAd") && logged("no advertisement: isAvailAd"), "logged");

    // Sharing: a copy of the dish photo, served read-only, through the chooser.
    Probe.call("ShareImageJNI", "");
    check(started().isEmpty() && logged("no picture to share"), "no photo, nothing to share");
    byte[] photo = {(byte) 0xff, (byte) 0xd8, 1, 2, 3};
    Files.write(new File(Activity.home, "files/" + AppActivity.SHARED_PICTURE).toPath(), photo);
    Probe.call("ShareImageJNI", "");
    List<Intent> shares = started();
    File copy = new File(Activity.home, "cache/shared/" + AppActivity.SHARED_PICTURE);
    check(shares.size() == 1 && shares.get(0).action.equals(Intent.ACTION_CHOOSER), "a chooser");
    if (shares.size() == 1 && shares.get(0).target != null) {
      Intent send = shares.get(0).target;
      check(
          send.action.equals(Intent.ACTION_SEND) && "image/jpeg".equals(send.type), "sends a JPEG");
      check(send.stream != null
              && send.stream.toString().equals(
                  "content://org.vizedavere.game.pictures" + copy.getAbsolutePath()),
          "the served copy: " + send.stream);
      check((send.flags & Intent.FLAG_GRANT_READ_URI_PERMISSION) != 0, "read permission granted");
    }
    check(copy.isFile() && Arrays.equals(Files.readAllBytes(copy.toPath()), photo), "a whole copy");

    // An advertisement asked for on closing ends the game; one asked for
    // otherwise does not.
    Probe.call("loadAdmob", "");
    Probe.drainMainThread();
    check(!Probe.shouldEnd(), "loadAdmob alone leaves the game running");
    Probe.call("setValueForCheckScreen", "closeApp");
    Probe.call("loadAdmob", "");
    Probe.drainMainThread();
    check(Probe.shouldEnd(), "loadAdmob after closeApp ends the game");

    System.out.println(
        failures == 0 ? "host activity test passed" : failures + " host checks failed");
    System.exit(failures == 0 ? 0 : 1);
  }
}
