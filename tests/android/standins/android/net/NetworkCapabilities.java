// Test stand-in for the platform type of the same name.
package android.net;

public final class NetworkCapabilities {
  public static final int NET_CAPABILITY_INTERNET = 12;
  public boolean internet;
  public boolean hasCapability(int capability) {
    return capability == NET_CAPABILITY_INTERNET && internet;
  }
}
