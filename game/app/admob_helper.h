// Calls from the game to the host application (advertisements, store pages,
// sharing, the connection test). Each call looks the host method up anew; a
// host that lacks it makes the call a no-op and isInternetConnected false.
// Main thread. Every call is traced as `host` (method, args; answer).
#pragma once

#include <string>

class AdmobHelper {
 public:
  static void showAd();
  static void hideAd();
  static void loadAdmob();
  static void loadChartBoost();
  // The host answers later through AvailAd or NotAvailAd.
  static void isAvailAd();
  // Tells the host which screen asks; "closeApp" = close after the advertisement.
  static void setValueForCheckScreen(const std::string& screen);
  // The host opens the store link.
  static void showMoreApps(const std::string& link);
  // The AdMob app id, three ad-unit ids and two empty texts (initGameViaNative).
  static void loadApp(const std::string& a, const std::string& b, const std::string& c,
                      const std::string& d, const std::string& e, const std::string& f);
  // The poster picture is written; the host shares it.
  static void ShareImageJNI();
  static bool isInternetConnected();
};
