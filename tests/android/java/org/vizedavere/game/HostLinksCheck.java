// Which links the host activity opens, and the web page a store link falls
// back to, on this JVM (the class is plain Java).
package org.vizedavere.game;

public class HostLinksCheck {
  public static void main(String[] args) {
    String[][] cases = {
        // link, opened?, store web page ("" = none)
        {"https://example.org/privacy", "yes", ""},
        {"http://example.org", "yes", ""},
        {"HTTPS://example.org", "yes", ""},
        {"market://details?id=org.example.game", "yes",
            "https://play.google.com/store/apps/details?id=org.example.game"},
        {"market://dev?id=123", "yes", ""},
        {"https:///nohost", "no", ""},
        {"https:/one-slash", "no", ""},
        {"javascript:alert(1)", "no", ""},
        {"file:///data/data/org.vizedavere.game/files/settings.json", "no", ""},
        {"intent://scan/#Intent;scheme=zxing;end", "no", ""},
        {"https://example.org/a b", "no", ""},
        {"https://example.org/\n", "no", ""},
        {" https://example.org", "no", ""},
        {"market:", "no", ""},
        {"", "no", ""},
    };
    int failures = 0;
    for (String[] c : cases) {
      boolean opened = HostLinks.isOpenable(c[0]);
      String web = HostLinks.storeWebPage(c[0]);
      if (opened != c[1].equals("yes") || !(web == null ? "" : web).equals(c[2])) {
        failures++;
        System.out.println("FAILED: '" + c[0] + "' opened " + opened + ", web page " + web);
      }
    }
    if (HostLinks.isOpenable(null) || HostLinks.storeWebPage(null) != null) {
      failures++;
      System.out.println("FAILED: null link");
    }
    System.out.println(failures == 0 ? "host links passed" : failures + " link checks failed");
    System.exit(failures == 0 ? 0 : 1);
  }
}
