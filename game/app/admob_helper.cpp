/*
 * Passes the game's requests to whichever backend is installed and records them in the trace. The
 * void requests share callHost, which turns their arguments into a list in signature order; the
 * connection test takes its own path because it needs an answer. Nothing is kept between calls.
 */
#include "game/app/admob_helper.h"

#include <vector>

#include "engine/base/trace.h"
#include "game/app/host_backend.h"

namespace {

// Builds a JSON array of quoted strings for the trace: arguments a and b give ["a","b"], and no
// arguments give [].
std::string argsAsJson(const std::vector<std::string>& args) {
  std::string json = "[";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) json += ",";
    json += vz::trace::jsonQuote(args[i]);
  }
  return json + "]";
}

// Traces before looking for a backend, so the request is recorded even when none is installed.
void callHost(const HostMethod& method, const std::vector<std::string>& args = {}) {
  vz::trace::emit("host", {{"call", method.name}, {"args", argsAsJson(args)}});
  if (HostBackend* backend = hostBackend()) backend->callVoid(method, args);
}

}  // namespace

void AdmobHelper::showAd() { callHost(host_methods::kShowAd); }
void AdmobHelper::hideAd() { callHost(host_methods::kHideAd); }
void AdmobHelper::loadAdmob() { callHost(host_methods::kLoadAdmob); }
void AdmobHelper::loadChartBoost() { callHost(host_methods::kLoadChartboost); }
void AdmobHelper::isAvailAd() { callHost(host_methods::kIsAvailAd); }

void AdmobHelper::setValueForCheckScreen(const std::string& screen) {
  callHost(host_methods::kSetValueForCheckScreen, {screen});
}

void AdmobHelper::showMoreApps(const std::string& link) {
  callHost(host_methods::kShowMoreApps, {link});
}

void AdmobHelper::loadApp(const std::string& a, const std::string& b, const std::string& c,
                          const std::string& d, const std::string& e, const std::string& f) {
  callHost(host_methods::kLoadApp, {a, b, c, d, e, f});
}

void AdmobHelper::ShareImageJNI() { callHost(host_methods::kShareImageJNI); }

bool AdmobHelper::isInternetConnected() {
  HostBackend* backend = hostBackend();
  // Without a backend the && stops before the call and the answer is false.
  bool connected = backend && backend->callBool(host_methods::kIsConnected);
  vz::trace::emit(
      "host", {{"call", host_methods::kIsConnected.name}, {"args", "[]"}, {"answer", connected}});
  return connected;
}
