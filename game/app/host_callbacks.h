// What the host's native calls do in the game. The JNI exports (android/)
// and the desktop host call these; they may run on the host's own thread.
// Flags are written at once (atomics); a stored setting, the message box and
// the end of the game are handed to the main thread, which applies them in
// its next frame. Each call is traced as `host_native` (method).
#pragma once

namespace host_callbacks {

void initGameViaNative();  // loadApp with the advertisement identifiers
void AvailAd();            // isAvail = true
void NotAvailAd();         // isAvail = false
void ShowBannerAd();       // IsBannerShow = false: the host shows its banner
void HideBannerAd();       // IsBannerShow = true: the in-house banner may show
void myCppFunction();      // the rewarded video was watched
void myInternetMessage();  // message box "No Ad to show"
void endGame();            // the game closes

}  // namespace host_callbacks
