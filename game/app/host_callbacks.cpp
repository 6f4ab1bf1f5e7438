/*
 * Receives the host's calls, traces them, and then acts in one of two ways: atomic flags are set
 * on the calling thread, while work on settings, the message box or the director is posted to the
 * main thread. Only initGameViaNative calls straight back into the host.
 */
#include "game/app/host_callbacks.h"

#include "engine/base/main_thread.h"
#include "engine/base/trace.h"
#include "engine/platform/message_box.h"
#include "engine/platform/settings.h"
#include "engine/scene/director.h"
#include "game/app/admob_helper.h"
#include "game/app/build_settings.h"
#include "game/app/globals.h"
#include "game/app/settings_keys.h"

namespace host_callbacks {
namespace {
void traced(const char* method) { vz::trace::emit("host_native", {{"call", method}}); }
}  // namespace

void initGameViaNative() {
  traced("initGameViaNative");
  // Six texts are passed because the loadApp signature takes six strings; the last two are empty.
  AdmobHelper::loadApp(build_settings::kAdmobAppId, build_settings::kAdmobUnit1,
                       build_settings::kAdmobUnit2, build_settings::kAdmobUnit3, "", "");
}

void AvailAd() {
  traced("AvailAd");
  isAvail = true;
}

void NotAvailAd() {
  traced("NotAvailAd");
  isAvail = false;
}

void ShowBannerAd() {
  traced("ShowBannerAd");
  IsBannerShow = false;
}

void HideBannerAd() {
  traced("HideBannerAd");
  IsBannerShow = true;
}

void myCppFunction() {
  traced("myCppFunction");
  // The index is a plain int, so it is read inside the task, on the main thread, with the value it
  // has then.
  vz::MainThreadQueue::post([] {
    vz::Settings::shared().setBool(settings_keys::playVideo(requestVideoItemIndex), true);
  });
}

void myInternetMessage() {
  traced("myInternetMessage");
  vz::MainThreadQueue::post([] { vz::showMessageBox("No Ad to show", ""); });
}

void endGame() {
  traced("endGame");
  vz::MainThreadQueue::post([] { vz::Director::shared().end(); });
}

}  // namespace host_callbacks
