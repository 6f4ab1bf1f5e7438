// Which links the host opens, and the store's web page for a store link on
// a device without the store app. Plain Java, so it is checked on any JVM.
package org.vizedavere.game;

import java.util.Locale;

final class HostLinks {
  private HostLinks() {}

  // http and https links with a host, and market links; nothing with spaces
  // or control characters, and nothing that does not start with its scheme.
  static boolean isOpenable(String link) {
    if (link == null)
      return false;
    for (int i = 0; i < link.length(); i++) {
      char c = link.charAt(i);
      if (c <= 0x20 || c == 0x7f)
        return false;
    }
    int colon = link.indexOf(':');
    if (colon <= 0)
      return false;
    String scheme = link.substring(0, colon).toLowerCase(Locale.ROOT);
    String rest = link.substring(colon + 1);
    if (scheme.equals("market"))
      return !rest.isEmpty();
    if (!scheme.equals("http") && !scheme.equals("https"))
      return false;
    return rest.length() > 2 && rest.startsWith("//") && rest.charAt(2) != '/';
  }

  // "market://details?id=X" -> the store's web page of app X; null otherwise.
  static String storeWebPage(String link) {
    String prefix = "market://details?";
    if (link == null || !link.regionMatches(true, 0, prefix, 0, prefix.length()))
      return null;
    return "https://play.google.com/store/apps/details?" + link.substring(prefix.length());
  }
}
