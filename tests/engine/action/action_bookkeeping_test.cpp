// The action manager's records of many nodes and actions: start order
// across nodes, lookups after removals, who keeps a node alive, and steps
// that are also held elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../director_fixture.h"
#include "engine/action/actions.h"
#include "engine/scene/action_manager.h"
#include "engine/scene/node.h"

namespace vz {
namespace {

class ActionBookkeepingTest : public testing::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    scene = runScene();
  }
  // The scene holds the node too, so a test may drop the returned Ref without ending it.
  Ref<Node> child() {
    auto n = Node::create();
    scene->addChild(n);
    return n;
  }
  // A sequence that waits `after` seconds and then notes `what`.
  act::Finite noteAfter(float after, std::string what) {
    return act::sequence(
        {act::delay(after), act::callback([this, what] { notes.push_back(what); })});
  }
  Ref<Scene> scene;
  std::vector<std::string> notes;
};

// Three nodes start six notes of 0.1 s in turn. b1 goes before the first frame and c2 halfway; the
// rest must fire in start order across nodes, so c1 comes before a2.
TEST_F(ActionBookkeepingTest, ActionsOfManyNodesKeepTheirStartOrderThroughRemovals) {
  auto a = child(), b = child(), c = child();
  a->runAction(noteAfter(0.1f, "a1"));
  Action* b1 = b->runAction(noteAfter(0.1f, "b1"));
  c->runAction(noteAfter(0.1f, "c1"));
  a->runAction(noteAfter(0.1f, "a2"));
  Action* c2 = c->runAction(noteAfter(0.1f, "c2"));
  b->runAction(noteAfter(0.1f, "b2"));
  // Removals between frames and inside one leave the others in order.
  b->stopAction(b1);
  frame(0.05f);
  c->stopAction(c2);
  for (int i = 0; i < 20; ++i) child()->runAction(act::moveBy(1, {1, 0}));
  frame(0.05f);
  EXPECT_EQ(notes, (std::vector<std::string>{"a1", "c1", "a2", "b2"}));
}

TEST_F(ActionBookkeepingTest, EachNodeFindsItsOwnActionsAfterOthersAreGone) {
  std::vector<Ref<Node>> nodes;
  for (int i = 0; i < 50; ++i) {
    nodes.push_back(child());
    nodes[i]->runAction(act::repeatForever(act::rotateBy(1, 10)));
  }
  // A second pass, so each tagged action starts after the first actions of all fifty nodes.
  for (int i = 0; i < 50; ++i) {
    auto tagged = act::repeatForever(act::moveBy(1, {1, 0}));
    tagged->setTag(i);
    nodes[i]->runAction(tagged);
  }
  // Every even node loses its first action, every third its tagged one.
  for (int i = 0; i < 50; i += 2) nodes[i]->stopActionByTag(kNoTag);
  for (int i = 0; i < 50; i += 3) nodes[i]->stopActionByTag(i);
  frame(0.1f);
  for (int i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    // Node 0 keeps neither action, 1 both, 2 the move and 3 the rotation. After 0.1 s a kept move
    // of 1 a second stands at 0.1, and a kept turn of 10 degrees a second at 1.
    const bool firstLeft = i % 2 != 0, taggedLeft = i % 3 != 0;
    EXPECT_EQ(nodes[i]->numberOfRunningActions(), size_t{firstLeft} + size_t{taggedLeft});
    EXPECT_EQ(nodes[i]->getActionByTag(i) != nullptr, taggedLeft);
    EXPECT_NEAR(nodes[i]->position().x, taggedLeft ? 0.1f : 0, 1e-5);
    EXPECT_NEAR(nodes[i]->rotation(), firstLeft ? 1 : 0, 1e-4);
  }
  // Pausing one node holds its actions only.
  nodes[1]->pause();
  frame(0.1f);
  EXPECT_NEAR(nodes[1]->position().x, 0.1f, 1e-5);
  EXPECT_NEAR(nodes[5]->position().x, 0.2f, 1e-5);
  nodes[1]->resume();
  frame(0.1f);
  // The paused 0.1 s is not made up: after three frames node 1 has moved for two.
  EXPECT_NEAR(nodes[1]->position().x, 0.2f, 1e-5);
}

TEST_F(ActionBookkeepingTest, AParentlessNodeLivesWhileItsActionRuns) {
  auto node = Node::create();
  director().actionManager().addAction(act::moveBy(0.5f, {10, 0}), node.get());
  WeakRef<Node> gone = node;
  // Drops the test's own hold, leaving the manager's record of the running move to keep the node.
  node.reset();
  frame(0.25f);
  ASSERT_FALSE(gone.expired());
  EXPECT_FLOAT_EQ(gone.lock()->position().x, 5);
  frame(0.25f);  // the move ends: the manager lets go
  EXPECT_TRUE(gone.expired());
}

TEST_F(ActionBookkeepingTest, ANodeWithActionsLivesUntilTheyStopWhoeverLetsGoOfIt) {
  struct Case {
    const char* how;
    // Each case gives up both the test's Ref to the node and the parent's; the parameters are
    // references so that it can reset the test's own variables.
    void (*letGo)(Ref<Node>& parent, Ref<Node>& node);
  } cases[] = {{"removed without clean-up",
                [](Ref<Node>&, Ref<Node>& node) {
                  node->removeFromParent(false);
                  node.reset();
                }},
               {"all children removed without clean-up",
                [](Ref<Node>& parent, Ref<Node>& node) {
                  parent->removeAllChildren(false);
                  node.reset();
                }},
               {"its parent died", [](Ref<Node>& parent, Ref<Node>& node) {
                  node.reset();
                  parent->removeFromParent(false);
                  parent.reset();
                }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    auto parent = child();
    auto node = Node::create();
    parent->addChild(node);
    // Repeats for ever, so the node cannot be released by its action simply ending.
    node->runAction(act::repeatForever(act::moveBy(0.5f, {10, 0})));
    WeakRef<Node> gone = node;
    c.letGo(parent, node);
    frame(0.25f);
    ASSERT_FALSE(gone.expired());
    // The Ref from lock() keeps the node alive through its own stopAllActions(); it goes at the
    // end of this statement, and the node with it.
    gone.lock()->stopAllActions();
    EXPECT_TRUE(gone.expired());
  }
}

TEST_F(ActionBookkeepingTest, StepsTheCallerAlsoHoldsRunAsThemselves) {
  auto n = child();
  auto move = act::moveBy(0.5f, {10, 0});
  auto cycle = act::sequence({act::rotateBy(0.5f, 90), act::rotateBy(0.5f, -90)});
  n->runAction(act::sequence({act::delay(0.25f), move}));
  auto other = child();
  other->runAction(act::repeatForever(cycle));
  // At 0.5 s the delay is over and move is halfway, so the held object itself must have n as its
  // target; cycle has just finished its first turn.
  frame(0.5f);
  EXPECT_EQ(move->target(), n.get());
  EXPECT_EQ(cycle->target(), other.get());
  EXPECT_FLOAT_EQ(other->rotation(), 90);
  frame(0.25f);
  // At 0.75 s move has ended and let go of its target, and the turn back is halfway: 90 - 45 = 45.
  EXPECT_EQ(move->target(), nullptr);
  EXPECT_FLOAT_EQ(n->position().x, 10);
  EXPECT_NEAR(other->rotation(), 45, 1e-4);
}

}  // namespace
}  // namespace vz
