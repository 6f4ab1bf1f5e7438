// A node may remove itself, or its parent, from inside its own action
// callback, timer or touch handler (run these under AddressSanitizer).
#include <gtest/gtest.h>

#include "../director_fixture.h"
#include "engine/action/actions.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/node.h"

namespace vz {
namespace {

class SelfRemovalTest : public testing::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    scene = runScene();
    popup = Node::create();
    button = Node::create();
    popup->addChild(button);
    scene->addChild(popup);
    gonePopup = popup;
    goneButton = button;
  }
  // Only the scene holds the popup now.
  void letGo() {
    popup.reset();
    button.reset();
  }
  Ref<Scene> scene;
  Ref<Node> popup, button;
  WeakRef<Node> gonePopup, goneButton;
};

TEST_F(SelfRemovalTest, FromItsOwnActionCallback) {
  Node* b = button.get();
  int after = 0;
  button->runAction(act::sequence({act::delay(0.1f), act::callback([b] {
                                     b->parent()->removeFromParent();
                                     b->setPosition(1, 1);  // still alive during the call
                                   }),
                                   act::callback([&after] { ++after; })}));
  letGo();
  frame(0.2f);
  EXPECT_TRUE(gonePopup.expired());
  EXPECT_TRUE(goneButton.expired());
  EXPECT_EQ(after, 0);
  frame(0.2f);
}

TEST_F(SelfRemovalTest, FromItsOwnTimer) {
  Node* b = button.get();
  int fired = 0;
  button->schedule(
      [b, &fired](float) {
        ++fired;
        b->removeFromParent();
        b->setVisible(false);
      },
      "close", 0.1f);
  letGo();
  frame(1.0f);  // would catch up ten times
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(goneButton.expired());
  EXPECT_FALSE(gonePopup.expired());
}

TEST_F(SelfRemovalTest, FromItsOwnOneShotAndAnotherNodesTimer) {
  Node* p = popup.get();
  popup->scheduleOnce([p](float) { p->removeFromParent(); }, 0.1f, "close");
  int buttonTicks = 0;
  button->schedule([&](float) { ++buttonTicks; }, "tick");  // later in the same frame
  letGo();
  frame(0.2f);
  EXPECT_TRUE(gonePopup.expired());
  EXPECT_EQ(buttonTicks, 0);
}

TEST_F(SelfRemovalTest, FromItsOwnTouchHandler) {
  auto l = TouchListener::create();
  Node* b = button.get();
  l->onBegan = [b](const Touches&) {
    b->parent()->removeFromParent();
    b->setTag(9);
  };
  director().eventDispatcher().addTouchListener(l, button.get());
  letGo();
  director().eventDispatcher().queueTouch(TouchPhase::Began, 0, {1, 1});
  director().eventDispatcher().queueTouch(TouchPhase::Ended, 0, {1, 1});
  frame(0.016f);
  EXPECT_TRUE(gonePopup.expired());
}

TEST_F(SelfRemovalTest, RemovingWithoutCleanupKeepsANodeWithActionsAlive) {
  popup->runAction(act::moveBy(1, {10, 0}));
  popup->removeFromParent(false);
  letGo();
  EXPECT_FALSE(gonePopup.expired());  // the action manager still holds it
  director().reset();
  EXPECT_TRUE(gonePopup.expired());
}

}  // namespace
}  // namespace vz
