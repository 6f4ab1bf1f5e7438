// Level 5 played through touches on the input queue, logic only: serving and
// the photo's timing, when a tap bites, the ninth bite's camera, the camera
// to the last screen, and what the level leaves alone (the back key, a popup
// opened before the first bite).
#include <gtest/gtest.h>

#include "engine/fx/particle_system.h"
#include "engine/platform/settings.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item.h"
#include "game/app/globals.h"
#include "game/promo/ring_alert_more_game.h"
#include "level5_fixture.h"

using namespace testing_support;

namespace {

class Level5 : public Level5Fixture {};

constexpr double kTolerance = 2.5 / 60;  // a frame or two

TEST_F(Level5, TouchesStayOffUntilTheFirstPhotoSoNoBiteComesBeforeIt) {
  EXPECT_FALSE(touchesOn());
  EXPECT_TRUE(level->plate->isVisible());
  EXPECT_TRUE(level->servedBowl->isVisible());
  // A child tapping the bowl all through serving bites nothing.
  while (now() < 2.95) biteAt();
  EXPECT_EQ(level->biteCount, 0);
  EXPECT_EQ(effectCount("eat_sound_effect.mp3"), 0u);
  EXPECT_TRUE(photoTimes().empty());
  EXPECT_EQ(level->bakedMacaroni->opacity(), 255);

  ASSERT_TRUE(waitUntilServed());
  ASSERT_EQ(photoTimes().size(), 1u);
  EXPECT_NEAR(photoTimes()[0], 3.0, kTolerance);
  EXPECT_NEAR(now() - photoTimes()[0], 0.1, kTolerance);
  // The plate is in the middle and the bowl one scaled unit right of it.
  EXPECT_FLOAT_EQ(level->plate->position().x, 384);
  EXPECT_FLOAT_EQ(level->plate->position().y, 400);
  EXPECT_FLOAT_EQ(level->servedBowl->position().x, 385);
  EXPECT_FLOAT_EQ(level->servedBowl->position().y, 434);
  EXPECT_EQ(host.count("showAd"), 1u);
  EXPECT_FALSE(AdManage);

  biteAt();
  EXPECT_EQ(level->biteCount, 1);
  EXPECT_EQ(effectCount("eat_sound_effect.mp3"), 1u);
  EXPECT_EQ(level->bakedMacaroni->opacity(), 0);  // the real bowl beneath is empty
  EXPECT_FALSE(level->servePrompt->isVisible());
  auto crumbs = findAll<vz::ParticleSystem>(level);
  ASSERT_FALSE(crumbs.empty());
  EXPECT_EQ(crumbs.back()->parent(), level);
  EXPECT_EQ(crumbs.back()->localZOrder(), 14);
}

TEST_F(Level5, TheDishIsPhotographedEveryFivePointOneSecondsUntilTheFirstBite) {
  step(13.5);
  auto times = photoTimes();
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[1] - times[0], 5.1, kTolerance);
  EXPECT_NEAR(times[2] - times[1], 5.1, kTolerance);
  EXPECT_FALSE(level->servePrompt->isVisible());  // the sign shows in the first cycle only
  biteAt();
  step(20);
  EXPECT_EQ(photoTimes().size(), 3u);
}

TEST_F(Level5, TheNinthBiteBringsTheCameraOnceAndATenthChangesNothing) {
  ASSERT_TRUE(waitUntilServed());
  tap({700, 150});  // beside the bowl: no bite
  EXPECT_EQ(level->biteCount, 0);
  for (int n = 1; n <= 8; ++n) {
    biteAt(0.1f * n, 0.85f);
    step(0.3);
  }
  EXPECT_EQ(level->biteCount, 8);
  EXPECT_FALSE(level->nextButton->isEnabled());
  EXPECT_FALSE(cameraShown());
  EXPECT_TRUE(touchesOn());

  biteAt();
  EXPECT_EQ(level->biteCount, 9);
  EXPECT_FALSE(touchesOn());
  EXPECT_TRUE(level->nextButton->isEnabled());
  EXPECT_FALSE(cameraShown());
  step(1.4);
  EXPECT_FALSE(cameraShown());
  ASSERT_TRUE(waitUntil([&] { return cameraShown() && touchesOn(); }, 0.3));
  EXPECT_EQ(effectCount("particle.mp3"), 2u);  // the full-screen sparkle and the stars

  biteAt(0.3f, 0.9f);
  step(2);
  EXPECT_EQ(level->biteCount, 10);
  EXPECT_EQ(effectCount("eat_sound_effect.mp3"), 10u);
  EXPECT_EQ(effectCount("particle.mp3"), 2u);
  EXPECT_TRUE(touchesOn());
}

TEST_F(Level5, ACameraTappedTwiceLeadsToTheLastScreenOnce) {
  ASSERT_TRUE(waitUntilServed());
  for (int n = 0; n < 9; ++n) biteAt();
  ASSERT_TRUE(waitUntil([&] { return cameraShown() && touchesOn(); }, 3));
  clearTrace();
  audio->clearCalls();
  tapOn(level->nextButton);
  tapOn(level->nextButton);
  EXPECT_EQ(effectCount("camera.mp3"), 1u);
  EXPECT_EQ(traced("sound_stop_all").size(), 1u);
  step(0.7);  // pressed for 0.4 s, then fading out for 0.5 s
  EXPECT_GT(level->nextButton->opacity(), 0);
  EXPECT_LT(level->nextButton->opacity(), 255);
  step(1.5);
  auto scenes = traced("scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].get("name"), "LastScreen");
}

TEST_F(Level5, TheBackKeyDoesNothing) {
  ASSERT_TRUE(waitUntilServed());
  audio->clearCalls();
  size_t children = level->children().size();
  backKey();
  step(0.5);
  EXPECT_EQ(AlertIndexEx, 0);
  EXPECT_TRUE(effects().empty());
  EXPECT_TRUE(touchesOn());
  EXPECT_EQ(level->children().size(), children);  // no popup was added
}

TEST_F(Level5, TheMusicToggleShowsTheStoredSettingWhenTheLevelOpens) {
  for (bool on : {false, true}) {
    vz::Settings::shared().setBool("isSound", on);
    ScreenManager::onVizedavere_Level5();
    step(0.6);
    auto* opened = runningScreen<Vizedavere_Level5>();
    ASSERT_NE(opened, nullptr);
    auto* picture = dynamic_cast<vz::Sprite*>(opened->soundButton->normalImage());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->texture()->name(), on ? "BT_Sound.png" : "BT_Mute.png");
  }
}

// The capture cycle that goes on until the first bite must not hand the
// touches back while a popup opened from the menu bar is up.
TEST_F(Level5, APopupOpenedBeforeTheFirstBiteKeepsTheTouchesThroughLaterPhotos) {
  host.online = true;
  isLoadMoreGames = true;
  isLoadedAllImageFromServer = 1;  // the list is in: the popup builds at once
  ASSERT_TRUE(waitUntilServed());
  tapOn(level->moreGamesButton);
  ASSERT_TRUE(waitUntil([&] { return !findAll<RingAlert_MoreGame>(level).empty(); }, 1));
  EXPECT_FALSE(touchesOn());
  step(6);  // the second photo is taken under the popup
  EXPECT_EQ(photoTimes().size(), 2u);
  EXPECT_FALSE(touchesOn());
  biteAt();
  EXPECT_EQ(level->biteCount, 0);
}

// A child who does not eat is shown again, after each pause of a few
// seconds, a hand tapping the bowl and hears the voice; one who keeps eating
// never is; after the ninth bite it stops.
TEST_F(Level5, ThePromptComesBackAfterEachPauseUntilTheNinthBite) {
  ASSERT_TRUE(waitUntilServed());
  vz::Sprite* hand = level->tapHand;
  auto voices = [&] { return effectCount(Vizedavere_Level5::kPromptVoice); };
  EXPECT_FALSE(hand->isVisible());
  // Never a bite: again and again.
  step(Vizedavere_Level5::kPromptAfter + 0.1);
  EXPECT_TRUE(hand->isVisible());
  EXPECT_GT(hand->numberOfRunningActions(), 0u);  // it taps
  EXPECT_EQ(voices(), 1u);
  // Its finger is on the bowl.
  vz::Vec2 finger = hand->convertToWorldSpace({45, 181});
  EXPECT_TRUE(level->servedBowl->boundingBox().containsPoint(finger));
  step(2 * Vizedavere_Level5::kPromptAfter);
  EXPECT_EQ(voices(), 3u);
  // A bite hides it; a child eating every two seconds hears nothing more.
  biteAt();
  EXPECT_FALSE(hand->isVisible());
  for (int i = 0; i < 5; ++i) {
    step(2.0);
    biteAt(0.3f + 0.1f * static_cast<float>(i));
  }
  EXPECT_EQ(voices(), 3u);
  EXPECT_FALSE(hand->isVisible());
  // A pause after six bites: it comes back.
  step(Vizedavere_Level5::kPromptAfter + 0.1);
  EXPECT_EQ(voices(), 4u);
  EXPECT_TRUE(hand->isVisible());
  // The ninth bite: the camera, and no prompt ever again.
  for (int i = 0; i < 3; ++i) biteAt(0.5f, 0.8f);
  EXPECT_EQ(level->biteCount, 9);
  EXPECT_FALSE(hand->isVisible());
  step(4 * Vizedavere_Level5::kPromptAfter);
  EXPECT_EQ(voices(), 4u);
  EXPECT_FALSE(hand->isVisible());
  EXPECT_TRUE(cameraShown());
}

// While a popup from the menu has the touches, the prompt keeps quiet.
TEST_F(Level5, ThePromptWaitsWhileAPopupHasTheTouches) {
  ASSERT_TRUE(waitUntilServed());
  level->TouchStatus(false);
  step(3 * Vizedavere_Level5::kPromptAfter);
  EXPECT_EQ(effectCount(Vizedavere_Level5::kPromptVoice), 0u);
  level->TouchStatus(true);
  step(Vizedavere_Level5::kPromptAfter + 0.1);
  EXPECT_EQ(effectCount(Vizedavere_Level5::kPromptVoice), 1u);
}

}  // namespace
