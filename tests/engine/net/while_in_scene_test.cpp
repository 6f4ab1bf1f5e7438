#include "engine/net/while_in_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/loopback_server.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace vz::net {
namespace {

// Answers bound to a node: delivered while it is on the running scene,
// dropped once it has been removed (or released) before the answer came.
TEST(WhileInScene, AnswersReachOnlyNodesStillInTheScene) {
  test::LoopbackServer server;
  Director::shared().reset();
  Ref<Scene> scene = Scene::create();
  Director::shared().runWithScene(scene);
  Director::shared().frame(0);
  Ref<Node> stays = Node::create(), removed = Node::create(), released = Node::create();
  for (const Ref<Node>& node : {stays, removed, released}) scene->addChild(node);
  ASSERT_TRUE(stays->isRunning());

  HttpClient client;
  int staysAnswers = 0, removedAnswers = 0, releasedAnswers = 0;
  auto count = [](int& n) { return [&n](const HttpResponse&) { ++n; }; };
  client.get({server.url("/hello"), ""}, count(staysAnswers), whileInScene(stays));
  client.get({server.url("/hello"), ""}, count(removedAnswers), whileInScene(removed));
  client.get({server.url("/hello"), ""}, count(releasedAnswers), whileInScene(released));
  removed->removeFromParent();
  released->removeFromParent();
  released.reset();

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (client.inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
    Director::shared().frame(1.0f / 60);  // delivers the answers that are in
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(client.inFlight(), 0u);
  EXPECT_EQ(staysAnswers, 1);
  EXPECT_EQ(removedAnswers, 0);
  EXPECT_EQ(releasedAnswers, 0);
  Director::shared().reset();
}

}  // namespace
}  // namespace vz::net
