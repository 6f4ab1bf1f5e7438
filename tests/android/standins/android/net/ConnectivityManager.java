// Compile-only stand-in for the platform type of the same name.
package android.net;

public class ConnectivityManager {
  public Network getActiveNetwork() { return null; }
  public NetworkCapabilities getNetworkCapabilities(Network network) { return null; }
}
