// Bounding boxes and coordinate conversion under scale, rotation and anchor.
#include <gtest/gtest.h>

#include "../director_fixture.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"

namespace vz {
namespace {

using NodeTransformTest = testing::DirectorTest;

void expectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.minX(), want.minX(), 1e-3f);
  EXPECT_NEAR(got.minY(), want.minY(), 1e-3f);
  EXPECT_NEAR(got.size.width, want.size.width, 1e-3f);
  EXPECT_NEAR(got.size.height, want.size.height, 1e-3f);
}

void expectPoint(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST_F(NodeTransformTest, BoundingBoxIsTheTransformedContentInParentCoordinates) {
  struct Case {
    const char* what;
    Vec2 anchor;
    float sx, sy, rotation;
    Rect box;
  } cases[] = {
      {"plain node, anchor at the lower left", {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
      {"centred anchor", {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
      {"scaled about the anchor", {0.5f, 0.5f}, 2, 0.5f, 0, {100, 287.5f, 200, 25}},
      {"quarter turn about the centre", {0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
      // Clockwise about the lower left: the box hangs below the position.
      {"quarter turn about the lower left", {0, 0}, 1, 1, 90, {200, 200, 50, 100}},
      {"mirrored", {1, 0}, -1, 1, 0, {200, 300, 100, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint(c.anchor);
    n->setPosition(200, 300);
    n->setScale(c.sx, c.sy);
    n->setRotation(c.rotation);
    expectRect(n->boundingBox(), c.box);
    n->setVisible(false);  // hidden nodes keep their box
    expectRect(n->boundingBox(), c.box);
  }
}

TEST_F(NodeTransformTest, NegativeRotationTipsTheTopToTheLeft) {
  // A jug standing on its bottom centre, tipped to -60 degrees to pour.
  auto jug = Node::create();
  jug->setContentSize({40, 100});
  jug->setAnchorPoint({0.5f, 0});
  jug->setPosition(300, 200);
  jug->setRotation(-60);
  Vec2 top = jug->convertToWorldSpace({20, 100});
  EXPECT_LT(top.x, 300 - 80);
  EXPECT_NEAR(top.y, 200 + 50, 1e-3f);
}

TEST_F(NodeTransformTest, ConversionFollowsParentScaleRotationAndAnchor) {
  auto scene = runScene();
  auto parent = Node::create();
  parent->setContentSize({200, 100});
  parent->setAnchorPoint({0.5f, 0.5f});
  parent->setPosition(400, 500);
  parent->setScale(2);
  parent->setRotation(90);
  scene->addChild(parent);
  auto child = Node::create();
  child->setContentSize({10, 10});
  child->setPosition(150, 50);  // in the parent's own unscaled pixels
  parent->addChild(child);

  // The child's origin is 50 right of the parent's centre; scaled by 2 and
  // turned clockwise a quarter it lands 100 below the centre.
  expectPoint(child->convertToWorldSpace({0, 0}), {400, 400});
  expectPoint(parent->convertToNodeSpace({400, 400}), {150, 50});
  expectPoint(child->convertToNodeSpace(child->convertToWorldSpace({3, 7})), {3, 7});
  // A point of the world inside the child's box maps into its content rect.
  Vec2 inParent = parent->convertToNodeSpace({405, 395});
  EXPECT_TRUE(child->boundingBox().containsPoint(inParent));
}

TEST_F(NodeTransformTest, LayerCoversTheScreenAndZoomsAboutItsCentre) {
  director().setVisibleSize({768, 1024});
  auto layer = Layer::create();
  EXPECT_EQ(layer->contentSize(), (Size{768, 1024}));
  EXPECT_EQ(layer->position(), (Vec2{0, 0}));
  expectRect(layer->boundingBox(), {0, 0, 768, 1024});
  layer->setScale(0.5f);
  expectRect(layer->boundingBox(), {192, 256, 384, 512});
  layer->setScale(0);
  expectPoint(layer->convertToWorldSpace({0, 0}), {384, 512});
  // A zero scale cannot be undone: conversion back falls to identity, no NaN.
  Vec2 back = layer->convertToNodeSpace({10, 10});
  EXPECT_FALSE(std::isnan(back.x));
}

TEST_F(NodeTransformTest, ChangingAnAncestorMovesTheWorldPosition) {
  auto a = Node::create();
  auto b = Node::create();
  a->addChild(b);
  b->setPosition(10, 0);
  expectPoint(b->convertToWorldSpace({0, 0}), {10, 0});
  a->setPosition(100, 100);
  expectPoint(b->convertToWorldSpace({0, 0}), {110, 100});
  a->setScale(3);
  expectPoint(b->convertToWorldSpace({0, 0}), {130, 100});
}

}  // namespace
}  // namespace vz
