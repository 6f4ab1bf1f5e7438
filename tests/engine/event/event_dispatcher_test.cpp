// Touch and key delivery: order, gating, non-swallowing, tracking.
#include "engine/event/event_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../director_fixture.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"

namespace vz {
namespace {

// Each test starts with a reset director running one empty scene. Input is queued first and
// reaches the handlers when a frame runs, so a test queues, runs a frame and then looks at what
// was recorded. `heard` keeps the names in order of delivery.
class EventTest : public testing::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    scene = runScene();
  }
  EventDispatcher& events() { return director().eventDispatcher(); }
  // A listener on `node` that notes its name for every touch began.
  Ref<TouchListener> listen(const Ref<Node>& node, const std::string& name) {
    auto l = TouchListener::create();
    // The name is captured by value because the handler runs long after listen() has returned.
    l->onBegan = [this, name](const Touches&) { heard.push_back(name); };
    events().addTouchListener(l, node.get());
    return l;
  }
  Ref<Node> child(const Ref<Node>& parent, int z = 0) {
    auto n = Node::create();
    parent->addChild(n, z);
    return n;
  }
  // Press and release go into the same frame. Only the press shows up in `heard`, as listen() sets
  // no handler for the release.
  void tap(Vec2 p = {10, 10}) {
    events().queueTouch(TouchPhase::Began, 0, p);
    events().queueTouch(TouchPhase::Ended, 0, p);
    frame(1.0f / 60);
  }
  Ref<Scene> scene;
  std::vector<std::string> heard;
};

TEST_F(EventTest, TheNodeDrawnOnTopHearsFirstAndNobodySwallows) {
  auto screen = child(scene);
  auto banner = child(screen, 105);
  auto popup = child(screen, 101);
  auto under = child(screen, -1);
  auto sparkle = child(under);
  sparkle->setGlobalZOrder(1);  // drawn above everything
  auto laterTie = child(screen, 101);
  listen(screen, "screen");
  listen(banner, "banner");
  listen(popup, "popup");
  listen(under, "under");
  listen(sparkle, "sparkle");
  listen(laterTie, "laterTie");
  tap();
  // The order is the drawing order reversed. Sparkle's global z beats everything although its
  // parent is at -1; banner (105) comes before the two at 101, where the later child is on top;
  // under's negative z puts it behind its own parent, screen.
  EXPECT_EQ(heard, (std::vector<std::string>{"sparkle", "banner", "laterTie", "popup", "screen",
                                             "under"}));
}

TEST_F(EventTest, OnlyEnabledListenersOfRunningUnpausedNodesHear) {
  auto on = child(scene);
  auto disabled = child(scene);
  auto paused = child(scene);
  auto offstage = Node::create();  // never added to the scene
  listen(on, "on");
  listen(disabled, "disabled")->setEnabled(false);
  listen(paused, "paused");
  listen(offstage, "offstage");
  paused->pause();
  tap();
  EXPECT_EQ(heard, (std::vector<std::string>{"on"}));

  heard.clear();
  // The switch covers the whole dispatcher. A tap made while it is off is lost and not kept for
  // later: after it is on again each name is heard once, not twice.
  events().setEnabled(false);
  tap();
  EXPECT_TRUE(heard.empty());
  events().setEnabled(true);
  paused->resume();
  tap();
  // The resumed node was added after "on" with the same z, so it is on top and hears first. The
  // disabled listener stays silent, as turning the dispatcher on does not enable it.
  EXPECT_EQ(heard, (std::vector<std::string>{"paused", "on"}));
}

TEST_F(EventTest, AHandlerThatSwitchesAnotherListenerOffTakesEffectAtOnce) {
  // A screen turning its touches off while a popup opens.
  auto popup = child(scene, 1);
  auto screen = child(scene);
  auto screenListener = listen(screen, "screen");
  auto l = TouchListener::create();
  // The popup has the higher z and hears first. The screen's listener must therefore be checked
  // when its turn comes, not when the event starts, or it would still hear this touch.
  l->onBegan = [&](const Touches&) { screenListener->setEnabled(false); };
  events().addTouchListener(l, popup.get());
  tap();
  EXPECT_TRUE(heard.empty());
}

TEST_F(EventTest, TouchesCarryPreviousAndStartLocations) {
  auto n = child(scene);
  std::vector<Touch> seen;
  auto l = TouchListener::create();
  auto keep = [&](const Touches& t) { seen.insert(seen.end(), t.begin(), t.end()); };
  // One handler serves all three phases, so `seen` holds the touches in delivery order: began,
  // moved, moved, ended.
  l->onBegan = l->onMoved = l->onEnded = keep;
  events().addTouchListener(l, n.get());
  events().queueTouch(TouchPhase::Began, 3, {10, 10});
  events().queueTouch(TouchPhase::Moved, 3, {20, 15});
  frame(0.016f);
  events().queueTouch(TouchPhase::Moved, 3, {30, 20});
  events().queueTouch(TouchPhase::Ended, 3, {31, 21});
  events().queueTouch(TouchPhase::Moved, 9, {1, 1});  // never began: dropped
  frame(0.016f);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1].previousLocation, (Vec2{10, 10}));
  // The previous location carries over from the frame before: (20, 15) was the last point of the
  // first frame.
  EXPECT_EQ(seen[2].previousLocation, (Vec2{20, 15}));
  EXPECT_EQ(seen[3].location, (Vec2{31, 21}));
  EXPECT_EQ(seen[3].startLocation, (Vec2{10, 10}));
  EXPECT_EQ(seen[3].id, 3);
}

TEST_F(EventTest, FingersMovingTogetherArriveInOneEvent) {
  auto n = child(scene);
  std::vector<size_t> sizes;
  auto l = TouchListener::create();
  l->onBegan = l->onMoved = [&](const Touches& t) { sizes.push_back(t.size()); };
  events().addTouchListener(l, n.get());
  events().queueTouch(TouchPhase::Began, 0, {1, 1});
  events().queueTouch(TouchPhase::Began, 1, {2, 2});
  events().queueTouch(TouchPhase::Moved, 0, {3, 3});
  events().queueTouch(TouchPhase::Moved, 1, {4, 4});
  events().queueTouch(TouchPhase::Moved, 0, {5, 5});
  frame(0.016f);
  // Two presses make one event and the next two moves another. The last move is finger 0 again,
  // which is already in that event, so it gets an event of its own and no position is lost.
  EXPECT_EQ(sizes, (std::vector<size_t>{2, 2, 1}));
}

TEST_F(EventTest, KeyReleaseReachesKeyboardListeners) {
  auto n = child(scene);
  std::vector<std::string> keys;
  auto k = KeyboardListener::create();
  k->onKeyPressed = [&](KeyCode c) { keys.push_back(c == KeyCode::Back ? "down back" : "down"); };
  k->onKeyReleased = [&](KeyCode c) { keys.push_back(c == KeyCode::Back ? "up back" : "up"); };
  events().addKeyboardListener(k, n.get());
  // The flag tells release from press: false arrives as "down back", true as "up back".
  events().queueKey(KeyCode::Back, false);
  events().queueKey(KeyCode::Back, true);
  frame(0.016f);
  EXPECT_EQ(keys, (std::vector<std::string>{"down back", "up back"}));
}

// A modal layer on top claims the back key: the screen under it does not
// hear that press or release, and hears the next key once nobody claims it.
TEST_F(EventTest, AClaimedKeyStopsAtTheListenerThatClaimedIt) {
  auto screen = child(scene);
  auto modal = child(scene, 10);
  std::vector<std::string> keys;
  bool claiming = true;
  auto top = KeyboardListener::create();
  top->onKeyReleased = [&](KeyCode) {
    keys.push_back("modal");
    if (claiming) events().claimKey(top.get());
  };
  // Press and release share the handler, so each of them is claimed separately.
  top->onKeyPressed = top->onKeyReleased;
  auto under = KeyboardListener::create();
  under->onKeyReleased = [&](KeyCode) { keys.push_back("screen"); };
  under->onKeyPressed = under->onKeyReleased;
  // The screen registers before the modal, which shows that z order and not registration order
  // decides who hears first.
  events().addKeyboardListener(under, screen.get());
  events().addKeyboardListener(top, modal.get());
  events().queueKey(KeyCode::Back, false);
  events().queueKey(KeyCode::Back, true);
  frame(0.016f);
  EXPECT_EQ(keys, (std::vector<std::string>{"modal", "modal"}));
  claiming = false;
  // A claim that lingered from here would keep "screen" from hearing the next key.
  events().claimKey(top.get());  // outside a delivery: no effect
  events().queueKey(KeyCode::Back, true);
  frame(0.016f);
  EXPECT_EQ(keys, (std::vector<std::string>{"modal", "modal", "modal", "screen"}));
}

TEST_F(EventTest, AHandlerMayRemoveItsOwnNode) {
  auto popup = child(scene, 1);
  auto below = child(scene);
  listen(below, "below");
  auto l = TouchListener::create();
  // The capture is a plain pointer on purpose: the test still holds `l`, so a Ref in its handler
  // would keep the popup alive and the expiry check below would fail.
  l->onBegan = [p = popup.get()](const Touches&) { p->removeFromParent(); };
  events().addTouchListener(l, popup.get());
  WeakRef<Node> gone = popup;
  // Gives up the test's own reference, so that leaving the scene can destroy the popup in the
  // middle of the delivery.
  popup.reset();
  tap();
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(heard, (std::vector<std::string>{"below"}));
}

TEST_F(EventTest, ListenersAddedDuringAnEventHearTheNextOne) {
  auto n = child(scene);
  auto l = TouchListener::create();
  l->onBegan = [&](const Touches&) {
    // The empty check adds the late listener once, during the first tap. It shares the node with
    // the first one and hears after it on the second tap.
    if (heard.empty()) listen(n, "late");
    heard.push_back("first");
  };
  events().addTouchListener(l, n.get());
  tap();
  tap();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "late"}));
}

// A handler may hold the last reference to a node that is no longer in the
// scene (a popup keeping its picture). Dropping the listener with its node
// then destroys that node while the dispatcher is tidying its list.
TEST_F(EventTest, DroppingAListenerMayDestroyTheNodesItsHandlerHeld) {
  auto popup = child(scene);
  listen(child(scene), "other");  // other registrations before and after the popup's
  auto held = Node::create();
  // The held node has a registration of its own, so its end concerns the dispatcher's list as
  // well.
  listen(held, "held");
  auto l = TouchListener::create();
  l->onBegan = [held](const Touches&) {};
  events().addTouchListener(l, popup.get());
  listen(child(scene), "another");
  WeakRef<Node> heldGone = held;
  // After these two resets the handler's capture is what keeps the held node alive, and the test
  // no longer holds the listener either.
  held.reset();
  l.reset();
  popup->removeFromParent();
  // Checked before any frame runs: the listener and what it captured have to go with
  // removeFromParent() itself, not at the next delivery.
  EXPECT_TRUE(heldGone.expired());
  tap();
  EXPECT_EQ(heard, (std::vector<std::string>{"another", "other"}));
}

}  // namespace
}  // namespace vz
