// The tree: child order, drawing, entering and leaving, removal with clean-up.
#include <gtest/gtest.h>

#include "../director_fixture.h"
#include "engine/action/actions.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/node.h"
#include "recording_renderer.h"

namespace vz {
namespace {

using testing::LabelledNode;
using testing::RecordingRenderer;
using NodeTreeTest = testing::DirectorTest;

// Draws the tree once into a fresh recorder. Only LabelledNode writes its name there, so plain
// nodes leave no entry.
std::vector<std::string> drawnNames(Node& root) {
  RecordingRenderer r;
  r.drawFrame(root);
  return r.drawn;
}

TEST_F(NodeTreeTest, ChildrenDrawByZThenOrderOfAddition) {
  auto root = make<LabelledNode>("root");
  root->addChild(make<LabelledNode>("a"), 1);
  auto b = make<LabelledNode>("b");
  root->addChild(b, 0);
  root->addChild(make<LabelledNode>("c"), 1);
  root->addChild(make<LabelledNode>("below"), -1);
  root->addChild(make<LabelledNode>("d"), 0);
  // A child with negative z is drawn before its parent and the others after it. Within equal z the
  // order of addition counts: b before d at 0, then a before c at 1.
  EXPECT_EQ(drawnNames(*root), (std::vector<std::string>{"below", "root", "b", "d", "a", "c"}));

  // Reordering puts the child last among its new equals.
  root->reorderChild(b.get(), 1);
  // Although b was added before c, its move to z 1 places it behind both a and c.
  EXPECT_EQ(drawnNames(*root), (std::vector<std::string>{"below", "root", "d", "a", "c", "b"}));
}

TEST_F(NodeTreeTest, HiddenNodeHidesItsSubtreeButNotItsSiblings) {
  auto root = make<LabelledNode>("root");
  auto box = make<LabelledNode>("box");
  box->addChild(make<LabelledNode>("inside"));
  root->addChild(box);
  root->addChild(make<LabelledNode>("sibling"));
  box->setVisible(false);
  EXPECT_EQ(drawnNames(*root), (std::vector<std::string>{"root", "sibling"}));
}

TEST_F(NodeTreeTest, OpacityIsTheNodesOwn) {
  // An invisible tap zone holding a visible picture.
  auto zone = Node::create();
  auto picture = Node::create();
  zone->addChild(picture);
  // Opacity is not passed down: the zone at 0 leaves its child at 255. A tap zone can thus be made
  // invisible without hiding what it holds.
  zone->setOpacity(0);
  EXPECT_EQ(picture->opacity(), 255);
  EXPECT_EQ(drawnNames(*zone).size(), 0u);  // plain nodes draw nothing themselves
}

TEST_F(NodeTreeTest, DrawOrderPutsGlobalZFirstAndKeepsTreeOrderForTies) {
  auto root = make<LabelledNode>("root");
  auto a = make<LabelledNode>("a");
  auto b = make<LabelledNode>("b");
  auto sparkle = make<LabelledNode>("sparkle");
  a->addChild(sparkle);
  root->addChild(a);
  root->addChild(b);
  // In tree order sparkle comes right after its parent a. Its global z of 1 lifts it past b, while
  // the other three share the default and must keep their tree order, so the sorting has to be
  // stable.
  sparkle->setGlobalZOrder(1);
  std::vector<std::string> names;
  for (Node* n : nodesInDrawOrder(*root)) names.push_back(n->name());
  EXPECT_EQ(names, (std::vector<std::string>{"root", "a", "b", "sparkle"}));
}

TEST_F(NodeTreeTest, AddingToARunningParentEntersAtOnceAndRemovingExits) {
  auto scene = runScene();
  auto parent = Node::create();
  auto child = Node::create();
  parent->addChild(child);
  // Having a parent is not enough to be running; the topmost node must be in a running scene.
  // Adding the parent below then brings in the whole subtree, and removing it takes the subtree
  // out again.
  EXPECT_FALSE(child->isRunning());
  scene->addChild(parent);
  EXPECT_TRUE(parent->isRunning());
  EXPECT_TRUE(child->isRunning());
  parent->removeFromParent();
  EXPECT_FALSE(child->isRunning());
  EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(NodeTreeTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
  auto scene = runScene();
  auto n = Node::create();
  n->runAction(act::moveBy(1, {100, 0}));
  // Half of the action's duration passes while the node is outside the scene. This time must not
  // be used up: after entering, another 0.5 s of the 1 s move gives 50, not 100.
  frame(0.5f);
  EXPECT_EQ(n->position().x, 0);
  scene->addChild(n);
  frame(0.5f);
  EXPECT_FLOAT_EQ(n->position().x, 50);
}

TEST_F(NodeTreeTest, RemovalWithCleanupStopsTheSubtreesActionsTimersAndListeners) {
  auto scene = runScene();
  auto parent = Node::create();
  auto child = Node::create();
  parent->addChild(child);
  scene->addChild(parent);
  int fired = 0, touched = 0;
  child->runAction(act::repeatForever(act::moveBy(1, {1, 0})));
  child->schedule([&](float) { ++fired; }, "tick");
  auto listener = TouchListener::create();
  listener->onBegan = [&](const Touches&) { ++touched; };
  director().eventDispatcher().addTouchListener(listener, child.get());
  // One frame with everything in place, so the action and the timer are known to work before the
  // removal is tested.
  frame(0.1f);
  EXPECT_EQ(child->numberOfRunningActions(), 1u);

  // The clean-up is asked of the parent but checked on the child, so it has to go down the whole
  // subtree.
  parent->removeFromParent(true);
  EXPECT_EQ(child->numberOfRunningActions(), 0u);
  EXPECT_FALSE(child->isScheduled("tick"));
  // The timer has already fired in the first frame, so the later check compares with this count
  // and not with 0. No touch was sent before the removal, so touched can be compared with 0.
  int firedBefore = fired;
  scene->addChild(parent);  // back in the scene: nothing comes back to life
  director().eventDispatcher().queueTouch(TouchPhase::Began, 0, {1, 1});
  frame(0.1f);
  EXPECT_EQ(fired, firedBefore);
  EXPECT_EQ(touched, 0);
}

TEST_F(NodeTreeTest, TimersAndListenersGivenWhilePausedOrAwayWaitForTheNode) {
  // Each node gets its first timer and listener only after it paused or
  // left the scene.
  auto scene = runScene();
  // The callbacks below keep a pointer to their Probe, so the probes stay in named variables and
  // are not moved while frames run.
  struct Probe {
    Ref<Node> node;
    int fired = 0, touched = 0;
  };
  Probe paused{Node::create()}, away{Node::create()}, pausedAway{Node::create()};
  // All three nodes enter the scene and live through a frame first, so pausing and leaving act on
  // nodes that were really running.
  for (Probe* p : {&paused, &away, &pausedAway}) scene->addChild(p->node);
  frame(0.1f);
  paused.node->pause();
  // Removed without clean-up, which leaves the node able to carry on when it returns.
  away.node->removeFromParent(false);
  pausedAway.node->pause();
  pausedAway.node->removeFromParent(false);
  for (Probe* p : {&paused, &away, &pausedAway}) {
    p->node->schedule([p](float) { ++p->fired; }, "tick");
    auto listener = TouchListener::create();
    listener->onBegan = [p](const Touches&) { ++p->touched; };
    director().eventDispatcher().addTouchListener(listener, p->node.get());
  }
  auto touchAndFrame = [&] {
    director().eventDispatcher().queueTouch(TouchPhase::Began, 0, {1, 1});
    director().eventDispatcher().queueTouch(TouchPhase::Ended, 0, {1, 1});
    frame(0.1f);
  };
  touchAndFrame();
  scene->addChild(away.node);
  scene->addChild(pausedAway.node);  // back, but still paused
  touchAndFrame();
  // Covers both rounds: the first with two nodes away, the second with pausedAway back in the
  // scene. Entering must not undo a pause that was asked for explicitly.
  EXPECT_EQ(paused.fired + paused.touched + pausedAway.fired + pausedAway.touched, 0);
  // One firing and one touch out of two rounds: the round spent outside the scene is not made up
  // on return.
  EXPECT_EQ(away.fired, 1);
  EXPECT_EQ(away.touched, 1);
  paused.node->resume();
  pausedAway.node->resume();
  touchAndFrame();
  for (Probe* p : {&paused, &pausedAway}) {
    // Again exactly 1: the frames and touches that passed during the pause are lost, not delivered
    // on resume.
    EXPECT_EQ(p->fired, 1);
    EXPECT_EQ(p->touched, 1);
  }
}

TEST_F(NodeTreeTest, MovingToAnotherParentKeepsActionsRunning) {
  auto scene = runScene();
  auto a = Node::create();
  auto b = Node::create();
  auto n = Node::create();
  scene->addChild(a);
  scene->addChild(b);
  a->addChild(n);
  n->runAction(act::moveBy(1, {100, 0}));
  frame(0.5f);
  // The node already has a parent, so addChild() takes it from a and gives it to b in one step.
  // The action goes on from 50 and reaches 100, which a clean-up on the way would have prevented.
  b->addChild(n);  // moved, not cleaned up
  EXPECT_EQ(n->parent(), b.get());
  EXPECT_EQ(a->childCount(), 0u);
  frame(0.5f);
  EXPECT_FLOAT_EQ(n->position().x, 100);
}

TEST_F(NodeTreeTest, ChildrenByTagAndRemoveByTag) {
  auto root = Node::create();
  root->addChild(Node::create(), 0, 500);
  // A second child with another tag shows that the removal takes the matching one and leaves the
  // rest.
  root->addChild(Node::create(), 0, 7);
  ASSERT_NE(root->getChildByTag(500), nullptr);
  root->removeChildByTag(500);
  EXPECT_EQ(root->getChildByTag(500), nullptr);
  EXPECT_EQ(root->childCount(), 1u);
}

TEST_F(NodeTreeTest, AChildCannotBecomeItsOwnAncestor) {
  auto a = Node::create();
  auto b = Node::create();
  a->addChild(b);
  // The call has to be refused and leave the tree as it was. Accepting it would close a loop
  // between a and b, and a walk down the tree would not end.
  b->addChild(a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->childCount(), 0u);
}

}  // namespace
}  // namespace vz
