// Keeps the banner strip (and the host's banner) off while a popup is up:
// the strip lies above every popup and would cover it. The screen's own
// AdManage comes back when the popup ends, so a level's strip shows again.
#pragma once

#include "game/app/admob_helper.h"
#include "game/app/globals.h"

class BannerStripHold {
 public:
  void begin() {
    AdmobHelper::hideAd();
    screenAdManage_ = AdManage;
    AdManage = true;
  }
  void end() const { AdManage = screenAdManage_; }

 private:
  bool screenAdManage_ = false;  // AdManage of the screen below
};
