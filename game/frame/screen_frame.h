// The frame every screen is built on: design-space factors, the touch
// listener and its gate, the standard menu bar with its drawer, the music
// toggle, the popup handshake poll and the back key. What differs between
// screens is a FrameProfile plus a few virtual hooks.
#pragma once

#include <string>

#include "engine/event/listeners.h"
#include "engine/scene/layer.h"
#include "game/app/design_scale.h"

namespace vz {
class Menu;
class MenuItemImage;
}  // namespace vz

struct FrameProfile {
  enum class HostCall { HideAd, ShowAd };
  enum class AdLoad { None, Admob, ChartBoost };
  HostCall hostCall = HostCall::ShowAd;
  AdLoad adLoad = AdLoad::None;
  bool adManage = false;  // value of the AdManage global for this screen
  float yShiftK = 0;      // yShift = (scaleY - scaleMin) * k
  bool backKeyOpensExit = false;
  // The exit question first asks the host whether an advertisement is ready
  // (right after the click), so that leaving can show it.
  bool exitAsksForAd = false;
};

class ScreenFrame : public vz::Layer {
 public:
  // Standard button handlers (public: menu items call them).
  virtual void onSound(vz::Node* sender);
  void onMenu(vz::Node* sender);
  virtual void onHome(vz::Node* sender);
  virtual void onMoreGame(vz::Node* sender);
  virtual void onNextLevel(vz::Node* /*sender*/) {}

  void TouchStatus(bool on);
  void enableMenu();
  void SoundChecking();
  // Every frame: consumes RingIndex kPopupClosed and turns touches back on.
  virtual void checkSchedule(float dt);

  DesignScale design;
  float yShift = 0;
  vz::Size visibleSize;
  vz::Vec2 visibleOrigin;
  vz::Ref<vz::TouchListener> touchListener;
  vz::Menu* menuBar = nullptr;
  vz::MenuItemImage* menuButton = nullptr;
  vz::MenuItemImage* soundButton = nullptr;
  vz::MenuItemImage* homeButton = nullptr;
  vz::MenuItemImage* moreGamesButton = nullptr;
  vz::MenuItemImage* nextButton = nullptr;
  bool drawerOpen = false;
  bool levelStarted = false;

 protected:
  // Steps 1-5 of building: base layer, touch listener, host call and
  // AdManage, the banner overlay, scale factors. False if the base fails.
  bool initFrame(const FrameProfile& profile);
  // Last step: the every-frame poll and the back key listener.
  void finishFrame();

  // The standard level bar (sound, home, more-games, menu, next), z 15.
  void addMenuItem(const std::string& nextPicture = "BT_Level_Next.png");
  // Adds a popup as a child after turning touches off.
  void openPopup(const vz::Ref<vz::Node>& popup, int z, int tag = vz::kNoTag);
  // Opens the exit question (back key).
  void openExitQuestion();
  // What a more-games button does after its click: online, the more-games
  // list when it has been loaded, else the maker's page in the store;
  // offline nothing.
  void openMoreGames();

  // The screen's own reactions. Each event carries one finger: while the
  // screen holds something (holdsFinger), only the finger that took it is
  // heard, and every other finger is left out of every event until it lifts.
  virtual void onTouchesBegan(const vz::Touches&) {}
  virtual void onTouchesMoved(const vz::Touches&) {}
  virtual void onTouchesEnded(const vz::Touches&) {}
  // A finger the system took away (default: nothing).
  virtual void onTouchesCancelled(const vz::Touches&) {}
  // True while a finger holds something of the screen's (a tool, a knob):
  // the finger that began it is then the only one heard.
  virtual bool holdsFinger() const { return false; }
  // After the poll consumed a popup close (RingIndex kPopupClosed).
  virtual void onPopupClosed() {}
  // Runs every frame after the poll, whatever RingIndex was.
  virtual void afterPoll() {}
  // Back key: the default opens the exit question when allowed.
  virtual void onBackKey();
  virtual bool backKeyAllowed() const;

  // The first touch of an event in this layer's coordinates.
  vz::Vec2 firstTouchInLayer(const vz::Touches& touches) const;

  bool menuBarEnabled() const;
  FrameProfile profile_;

 private:
  static constexpr int kNoFinger = -1;
  // The routing of the listener's events to the reactions above.
  void routeBegan(const vz::Touches& touches);
  void routeMoved(const vz::Touches& touches);
  void routeEnded(const vz::Touches& touches, bool cancelled);
  // The touch of the held finger in `touches`, or null.
  const vz::Touch* heldTouchIn(const vz::Touches& touches) const;
  // Forgets the held finger once the screen holds nothing.
  void forgetFingerIfLetGo();
  int heldFinger_ = kNoFinger;
};
