// The desktop stand-in for the Android host: answers the game's host calls
// as the runner's flags say (runner/options.cpp), and opens links in the
// user's browser only when asked to.
//
//   --online / --offline        isConnected answers true / false (default offline)
//   --host-banner shown|hidden  after each showAd/hideAd, report the host's
//                               banner shown (ShowBannerAd) or hidden (HideBannerAd)
//   --ad-ready                  isAvailAd answers AvailAd (otherwise NotAvailAd)
//   --open-links                open store and web links with xdg-open
//
// loadAdmob after setValueForCheckScreen("closeApp") ends the game, as the
// host closes the app after that advertisement.
//
// showMoreApps goes through the platform's open-URL (traced `open_url`);
// ShareImageJNI is traced `share` and prints the picture's path.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/app/host_backend.h"

namespace vz::runner {

struct DesktopHostOptions {
  enum class Banner { Unreported, Shown, Hidden };
  bool online = false;
  Banner banner = Banner::Unreported;
  bool adReady = false;
  bool openLinks = false;
  std::string opener = "xdg-open";  // started without a shell, the link its only argument
};

// "shown" or "hidden" (the value of --host-banner); false for anything else.
bool parseBannerReport(const std::string& value, DesktopHostOptions::Banner& banner);

// True for links the desktop may hand to the browser: http://, https:// with
// a host, or market:, and nothing a shell or an option parser could misread
// (no spaces or control characters; it starts with the scheme).
bool isOpenableLink(std::string_view url);

class DesktopHost : public HostBackend {
 public:
  explicit DesktopHost(DesktopHostOptions options);
  // Removes itself as the host and the link opener if installed.
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Becomes the game's host back end and the platform's open-URL handler.
  void install();

  void callVoid(const HostMethod& method, const std::vector<std::string>& args) override;
  bool callBool(const HostMethod& method) override;

  // The open-URL handler: opens the link with the opener if allowed.
  void openLink(const std::string& url);
  // Waits for every opener started so far (tests; exit).
  void waitForOpeners();

 private:
  void reapFinishedOpeners();

  DesktopHostOptions options_;
  bool installed_ = false;
  std::string checkScreen_;  // the last setValueForCheckScreen
  std::vector<pid_t> openers_;
};

}  // namespace vz::runner
