/*
 * Fixes the values of the build's constants. The VZ_ macros must be defined when this is compiled:
 * VZ_PARENTS_GATE as something that converts to bool, the others as C strings.
 */
#include "game/app/build_settings.h"

namespace build_settings {

// Copied into AppActivityClassName in globals.cpp while the program starts; a string literal here
// is in place before that copy, whatever order the files initialise in.
const char* const kHostActivityClass = VZ_HOST_ACTIVITY_CLASS;
const char* const kFeedbackClass = VZ_FEEDBACK_CLASS;

const char* const kAdmobAppId = VZ_ADMOB_APP_ID;
const char* const kAdmobUnit1 = VZ_ADMOB_UNIT_1;
const char* const kAdmobUnit2 = VZ_ADMOB_UNIT_2;
const char* const kAdmobUnit3 = VZ_ADMOB_UNIT_3;

const char* const kPromoBaseUrl = VZ_PROMO_BASE_URL;

const bool kParentsGate = VZ_PARENTS_GATE;

const char* const kDeveloperPageLink = "market://search?q=pub:Vizedavere+Studio";
const char* const kThisGameStoreLink = "market://details?id=org.vizedavere.game";

const char* const kFacebookPage = "https://vizedavere.example/facebook";
const char* const kTwitterPage = "https://vizedavere.example/twitter";
const char* const kYoutubeChannel = "https://vizedavere.example/youtube?sub_confirmation=1";
const char* const kPrivacyPolicyPage = "https://vizedavere.example/privacy";

// Banner n has its link at index n - 1, so entries must not be reordered alone.
const char* const kOtherGameLinks[3] = {
    "market://details?id=org.vizedavere.pizzachef",   // PIZZA CHEF
    "market://details?id=org.vizedavere.cupcakefun",  // CUPCAKE FUN
    "market://details?id=org.vizedavere.icecream",    // ICE CREAM
};

}  // namespace build_settings
