/*
 * Drives one button through real touch events and counts how often its click callback runs. The
 * fixture places the button in a running scene, and each touch helper queues an event and advances
 * a frame, so its effect can be checked on the next line. Clicks, highlight and picture scale are
 * then compared with what the gesture should give. The later tests cover a callback that destroys
 * its own button and the order in which overlapping listeners hear a finger.
 */
#include "engine/ui/button.h"

#include <functional>

#include "engine/event/event_dispatcher.h"
#include "ui_fixture.h"

namespace vz {
namespace {

class ButtonTest : public test::UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    button_ = Button::create("web_close.png");
    button_->setPosition({300, 300});
    button_->setClickCallback([this](Node* sender) {
      ++clicks_;
      EXPECT_EQ(sender, button_.get());
    });
    scene_->addChild(button_);
    frame();
    // The size comes from the loaded picture, so tests derive their touch points from it instead
    // of fixing pixel values.
    size_ = button_->contentSize();
  }
  Vec2 centre() const { return {300, 300}; }
  // The anchor is the centre, so this lies half a width past the right edge: with a width of 80
  // the edge is at 340 and this point at 380.
  Vec2 outside() const { return {300 + size_.width, 300}; }

  Ref<Button> button_;
  int clicks_ = 0;
  Size size_;
};

TEST_F(ButtonTest, ContentSizeIsThePicturesAndAnchorTheCentre) {
  EXPECT_GT(size_.width, 0);
  EXPECT_EQ(size_, button_->normalImage()->contentSize());
  EXPECT_EQ(button_->anchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(ButtonTest, Gestures) {
  struct Case {
    const char* what;
    std::function<void(ButtonTest&)> gesture;
    int clicks;
  };
  const Case cases[] = {
      {"tap", [](ButtonTest& t) { t.tap(t.centre()); }, 1},
      {"release outside",
       [](ButtonTest& t) {
         t.down(t.centre());
         t.move(t.outside());
         // The highlight must go as soon as the finger leaves, before the release.
         EXPECT_FALSE(t.button_->isHighlighted());
         t.up(t.outside());
       },
       0},
      {"back inside",
       [](ButtonTest& t) {
         t.down(t.centre());
         t.move(t.outside());
         t.move(t.centre());
         t.up(t.centre());
       },
       1},
      {"touch disabled",
       [](ButtonTest& t) {
         t.button_->setTouchEnabled(false);
         t.tap(t.centre());
       },
       0},
      {"disabled",
       [](ButtonTest& t) {
         t.button_->setEnabled(false);
         t.tap(t.centre());
       },
       0},
      {"touch disabled while pressed",
       [](ButtonTest& t) {
         t.down(t.centre());
         t.button_->setTouchEnabled(false);
         // Enabling touch again before the release must not revive the press that disabling it
         // dropped, so the release gives no click.
         t.button_->setTouchEnabled(true);
         t.up(t.centre());
       },
       0},
      {"hidden parent",
       [](ButtonTest& t) {
         t.scene_->setVisible(false);
         t.tap(t.centre());
       },
       0},
      {"cancelled",
       [](ButtonTest& t) {
         t.down(t.centre());
         t.touch(TouchPhase::Cancelled, t.centre());
       },
       0},
      {"parent zoomed to nothing",
       [](ButtonTest& t) {
         // A popup at scale 0 (before its zoom in): no point is on the
         // button, not even where it would be if it were not scaled.
         t.scene_->setScale(0);
         t.tap({t.size_.width / 2, t.size_.height / 2});
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one button and one scene, so whatever a gesture may have switched off or
    // scaled is restored here; otherwise a disabled button would make the later cases fail.
    clicks_ = 0;
    button_->setTouchEnabled(true);
    button_->setEnabled(true);
    scene_->setVisible(true);
    scene_->setScale(1);
    c.gesture(*this);
    EXPECT_EQ(clicks_, c.clicks);
    EXPECT_FALSE(button_->isHighlighted());
  }
}

TEST_F(ButtonTest, PressZoomGrowsThePictureOnly) {
  button_->setPressedActionEnabled(true);
  button_->setZoomScale(0.01f);
  down(centre());
  // The zoom is added to the normal scale: 1 + 0.01 = 1.01.
  EXPECT_FLOAT_EQ(button_->normalImage()->scale(), 1.01f);
  EXPECT_FLOAT_EQ(button_->scale(), 1);  // the touch area stays
  up(centre());
  EXPECT_FLOAT_EQ(button_->normalImage()->scale(), 1);

  button_->setPressedActionEnabled(false);
  down(centre());
  EXPECT_FLOAT_EQ(button_->normalImage()->scale(), 1);
  up(centre());
}

TEST_F(ButtonTest, ClickMayRemoveTheButton) {
  button_->setClickCallback([this](Node*) {
    // The scene's reference goes here and the test's on the next line, while the button's own
    // callback is still running. The button has to outlive that call even though nobody outside
    // holds it.
    button_->removeFromParent();
    button_.reset();  // the last reference the test holds
  });
  tap(centre());
  EXPECT_EQ(button_, nullptr);
  EXPECT_EQ(scene_->childCount(), 0u);
  tap(centre());  // nothing left to hear it
}

TEST_F(ButtonTest, APressedButtonTakesTheFingerFromListenersUnderIt) {
  // A screen's handler (a layer under the button) and one drawn above it.
  struct Heard {
    int began = 0, ended = 0;
  };
  Heard under, over;
  auto listen = [](Heard& h) {
    auto l = TouchListener::create();
    l->onBegan = [&h](const Touches&) { ++h.began; };
    l->onEnded = [&h](const Touches&) { ++h.ended; };
    return l;
  };
  auto below = Node::create();
  auto above = Node::create();
  scene_->addChild(below, -1);
  scene_->addChild(above, 1);
  auto& events = Director::shared().eventDispatcher();
  // The listeners keep references to the local counters, so no touch may be delivered once the
  // test body has ended.
  events.addTouchListener(listen(under), below.get());
  events.addTouchListener(listen(over), above.get());
  frame();

  tap(centre());
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(under.began + under.ended, 0);
  EXPECT_EQ(over.began, 1);
  EXPECT_EQ(over.ended, 1);

  tap(outside());  // beside the button everyone hears it
  EXPECT_EQ(under.began, 1);
  EXPECT_EQ(under.ended, 1);

  button_->setTouchEnabled(false);  // a decoration takes nothing
  tap(centre());
  // One from the tap beside the button and one from this tap; the first tap never reached the
  // lower layer.
  EXPECT_EQ(under.began, 2);
  EXPECT_EQ(clicks_, 1);
}

}  // namespace
}  // namespace vz
