/*
 * Answers the game's host calls from fixed options and starts an outside program for links. After
 * install(), callVoid and callBool pick a reply by method name, and callVoid sends its replies
 * back through host_callbacks. A link from showMoreApps comes round through openURL to openLink,
 * which filters it, starts the opener and keeps its process id. Those ids are collected at the
 * next link, in waitForOpeners or in the destructor.
 */
#include "runner/desktop_host.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"
#include "engine/platform/open_url.h"
#include "game/app/host_callbacks.h"

extern char** environ;

namespace vz::runner {
namespace {

// Unreported matches neither test, so by default the game hears nothing about the banner.
void reportBanner(DesktopHostOptions::Banner banner) {
  if (banner == DesktopHostOptions::Banner::Shown) host_callbacks::ShowBannerAd();
  if (banner == DesktopHostOptions::Banner::Hidden) host_callbacks::HideBannerAd();
}

std::string lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool parseBannerReport(const std::string& value, DesktopHostOptions::Banner& banner) {
  if (value == "shown") {
    banner = DesktopHostOptions::Banner::Shown;
  } else if (value == "hidden") {
    banner = DesktopHostOptions::Banner::Hidden;
  } else {
    return false;
  }
  return true;
}

bool isOpenableLink(std::string_view url) {
  // Read as unsigned char, bytes from 0x80 up pass this test; as signed char they would be
  // negative and count as control characters.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme = lowercase(url.substr(0, colon));
  for (char c : scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '.' && c != '-') {
      return false;
    }
  }
  std::string_view rest = url.substr(colon + 1);
  if (scheme == "market") return !rest.empty();
  if (scheme != "http" && scheme != "https") return false;
  return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
}

DesktopHost::DesktopHost(DesktopHostOptions options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
  if (installed_) {
    // Another back end may have been set since install(), and that one must stay.
    if (hostBackend() == this) setHostBackend(nullptr);
    // The handler holds a plain this pointer, so it must not outlive the object.
    setOpenURLHandler({});
  }
  reapFinishedOpeners();
}

void DesktopHost::install() {
  setHostBackend(this);
  setOpenURLHandler([this](const std::string& url) { openLink(url); });
  installed_ = true;
}

void DesktopHost::callVoid(const HostMethod& method, const std::vector<std::string>& args) {
  std::string_view name = method.name;
  if (name == host_methods::kShowAd.name || name == host_methods::kHideAd.name) {
    reportBanner(options_.banner);
  } else if (name == host_methods::kIsAvailAd.name) {
    options_.adReady ? host_callbacks::AvailAd() : host_callbacks::NotAvailAd();
  } else if (name == host_methods::kShowMoreApps.name) {
    openURL(args.empty() ? "" : args[0]);
  } else if (name == host_methods::kSetValueForCheckScreen.name) {
    checkScreen_ = args.empty() ? "" : args[0];
  } else if (name == host_methods::kLoadAdmob.name) {
    // The advertisement is over at once; asked for on closing, the host then
    // closes the app, as the Android host's feedback class does.
    if (checkScreen_ == "closeApp") host_callbacks::endGame();
    checkScreen_.clear();
  } else if (name == host_methods::kShareImageJNI.name) {
    std::string path = files::writablePath("RenderedImage.jpg");
    trace::emit("share", {{"path", path}});
    std::printf("share: %s\n", path.c_str());
    std::fflush(stdout);
  }
  // loadChartboost and loadApp: the desktop has no advertisement networks;
  // the call is traced as `host`.
}

bool DesktopHost::callBool(const HostMethod& method) {
  return std::string_view(method.name) == host_methods::kIsConnected.name && options_.online;
}

void DesktopHost::openLink(const std::string& url) {
  // Keeps finished openers from piling up as zombies during a long run, even when this link is
  // then refused.
  reapFinishedOpeners();
  if (!options_.openLinks) return;
  if (!isOpenableLink(url)) {
    log("desktop host: not opening '%s' (only http, https and market links)", url.c_str());
    return;
  }
  // An argument vector, no shell: the link reaches the opener as one argument.
  std::vector<char*> argv = {options_.opener.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp looks the opener up in PATH and returns the error number itself, hence
  // strerror(rc) and not errno.
  int rc = posix_spawnp(&pid, options_.opener.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    log("desktop host: cannot start %s: %s", options_.opener.c_str(), std::strerror(rc));
    return;
  }
  openers_.push_back(pid);
}

void DesktopHost::waitForOpeners() {
  for (pid_t pid : openers_) {
    // A signal can interrupt the wait with EINTR; the loop then waits again for the same process.
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  openers_.clear();
}

void DesktopHost::reapFinishedOpeners() {
  // With WNOHANG, waitpid gives 0 while the child still runs, so only those ids stay; a finished
  // child or an error such as ECHILD drops the id.
  std::erase_if(openers_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace vz::runner
