// The game's global state: every screen and popup talks through these. They
// live for the process; each is declared once here with its initial value in
// globals.cpp. Only the main thread touches them, except isAvail and
// IsBannerShow, which the host writes from its own thread (hence atomic).
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>

namespace vz {
class Texture;
}

// Entries of the more-games list and the other promotion arrays.
inline constexpr int kWebListSize = 100;
using WebTextList = std::array<std::string, kWebListSize>;
using WebPictureList = std::array<std::shared_ptr<vz::Texture>, kWebListSize>;

// --- Screens and popups ----------------------------------------------------
// The popup handshake: a popup that closes sets RingIndex to this, and the
// screen under it, polling every frame, resumes and sets it back to 0.
inline constexpr int kPopupClosed = 20;
extern int LevelNumber;          // cooking level being played, 1 to 5
extern int indexScene;           // 0 the title screen, 1 any other screen
extern int RingIndex;            // kPopupClosed = a popup closed, resume; 0 = nothing pending
extern int AlertIndex;           // web poster popup: 201 title, 202 last screen, 0 idle
extern int AlertIndexEx;         // alert popup: 3 social, 31 story, 51 exit question, 0 idle
extern int AlertIndex_MoreGame;  // more-games popup: 200 open, 0 idle
extern float loading_Rate;       // base step of the title screen's loading bar

// --- Promotion -------------------------------------------------------------
extern bool isSplash;                   // the title screen runs; promotion pictures may land
extern int isWebPosterLoaded;           // 1 shown, 2 popup closed, 3 noted by the title
extern bool isLoadMoreGames;            // the more-games list opened from the title screen
extern int isLoadedAllImageFromServer;  // 1 once every list icon is in
extern bool isNewGameTextureLoaded;     // the featured game's icon has arrived
extern std::shared_ptr<vz::Texture> webNewGameTexture;
extern int CallCount;  // entries of the list whose icons are fetched
extern WebTextList webStrIconURL;
extern WebTextList webStrMoregameURL;
extern WebTextList webStrName;
extern WebPictureList webTexture;
extern std::string webPosterURL;
extern std::string webPosterGameLink;
extern WebTextList webStrIconURL1;  // only element 1: the featured game's icon address
extern WebTextList webStrMoregameURL1;
extern std::string webIconLink_Stable;  // the featured game's store link

// --- Host and advertisements -------------------------------------------------
extern std::atomic<bool> isAvail;         // the host has an advertisement ready
extern std::atomic<bool> IsBannerShow;    // true = the host's banner is hidden
extern bool AdManage;                     // true on title/last screen/alert, false in levels
extern int requestVideoItemIndex;         // the item the rewarded video marks
extern std::string AppActivityClassName;  // host class every host method is looked up on
extern bool ParentsGateOn;                // links out ask for a grown-up first (build setting)
extern int GateWrongInARow;               // the parents' gate's wrong answers in a row
extern double GateRestUntil;              // game time the gate rests until after three wrong

// --- Device and in-house banner ---------------------------------------------
extern int deviceOrientation;  // 1 landscape, 2 portrait, 0 before launch
extern int BannerNo;
extern int BannerSec;
extern int WhichGame;
