/*
 * Defines the state shared by screens and popups with its values at launch; the host class name
 * and the parents' gate switch are copied from the build settings.
 */
#include "game/app/globals.h"

#include "game/app/build_settings.h"

int LevelNumber = 0;
int indexScene = 0;
int RingIndex = 0;
int AlertIndex = 0;
int AlertIndexEx = 0;
int AlertIndex_MoreGame = 0;
float loading_Rate = 0.2f;

bool isSplash = true;
// Starts at the last of its three stages, so at launch no poster counts as shown or just closed.
int isWebPosterLoaded = 3;
bool isLoadMoreGames = false;
int isLoadedAllImageFromServer = 0;
bool isNewGameTextureLoaded = false;
std::shared_ptr<vz::Texture> webNewGameTexture;
// Must stay within kWebListSize (100), the length of the list arrays.
int CallCount = 16;
WebTextList webStrIconURL;
WebTextList webStrMoregameURL;
WebTextList webStrName;
WebPictureList webTexture;
std::string webPosterURL;
std::string webPosterGameLink;
WebTextList webStrIconURL1;
WebTextList webStrMoregameURL1;
std::string webIconLink_Stable;

std::atomic<bool> isAvail{false};
std::atomic<bool> IsBannerShow{false};
bool AdManage = false;
int requestVideoItemIndex = 1;
std::string AppActivityClassName = build_settings::kHostActivityClass;
bool ParentsGateOn = build_settings::kParentsGate;
int GateWrongInARow = 0;
double GateRestUntil = 0;

int deviceOrientation = 0;
int BannerNo = 1;
int BannerSec = 0;
int WhichGame = 0;
