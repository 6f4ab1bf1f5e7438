// Settings of the build in one place: the host's class paths, the
// advertisement identifiers, the promotion service and the links the game
// opens. The class paths, identifiers and service address come from CMake
// cache variables (cmake/BuildSettings.cmake); the links are ours to set here.
#pragma once

namespace build_settings {

// Slash-separated Java class paths of the host.
extern const char* const kHostActivityClass;
extern const char* const kFeedbackClass;

// Handed to the host's loadApp, in this order.
extern const char* const kAdmobAppId;
extern const char* const kAdmobUnit1;
extern const char* const kAdmobUnit2;
extern const char* const kAdmobUnit3;

// Every link out asks for a grown-up first (the parents' gate); off for a
// host that gates links itself.
extern const bool kParentsGate;

// Scheme and host of the promotion web service.
extern const char* const kPromoBaseUrl;

// Store pages (placeholders until the release values are known).
extern const char* const kDeveloperPageLink;
extern const char* const kThisGameStoreLink;

// The maker's pages of the social panel.
extern const char* const kFacebookPage;
extern const char* const kTwitterPage;
extern const char* const kYoutubeChannel;  // carries sub_confirmation=1
extern const char* const kPrivacyPolicyPage;

// Store pages of the maker's three other games on the in-house banners 1 to 3
// ("banner_ad_vlt1.png" to "banner_ad_vlt3.png"): each the game its picture shows.
extern const char* const kOtherGameLinks[3];

}  // namespace build_settings
