/*
 * Checks rectangle containment and intersection, and affine transforms, against results worked out
 * by hand. The rectangle tests walk small tables of cases, while the transform tests send points
 * or rectangles through products, inverses and applyToRect. Results that pass through sines or
 * square roots are compared within a tolerance, whole-number ones exactly.
 */
#include "engine/base/math.h"

#include <gtest/gtest.h>

namespace vz {
namespace {

void expectNear(Vec2 a, Vec2 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

TEST(RectTest, ContainsPointIncludesItsEdges) {
  // The last two numbers are a size, so the far corner is (10+30, 20+40) = (40, 60).
  const Rect r{10, 20, 30, 40};
  struct Case {
    Vec2 p;
    bool inside;
  } cases[] = {
      {{10, 20}, true},      {{40, 60}, true},       {{10, 60}, true},      {{25, 40}, true},
      {{9.999f, 30}, false}, {{40.001f, 30}, false}, {{20, 19.99f}, false}, {{20, 60.01f}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(RectTest, IntersectsWhenOverlappingOrTouching) {
  const Rect r{0, 0, 10, 10};
  struct Case {
    Rect other;
    bool meets;
  } cases[] = {
      {{5, 5, 10, 10}, true},     {{10, 0, 5, 5}, true},    {{0, 10, 5, 5}, true},
      {{2, 2, 1, 1}, true},       {{-5, -5, 30, 30}, true}, {{10.01f, 0, 5, 5}, false},
      {{0, -6, 5, 5.99f}, false}, {{-20, 20, 5, 5}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r.intersectsRect(c.other), c.meets) << c.other.minX() << "," << c.other.minY();
    // Asked the other way round too, since meeting must not depend on which rectangle is the
    // receiver.
    EXPECT_EQ(c.other.intersectsRect(r), c.meets);
  }
}

TEST(AffineTest, InverseUndoesRotationScaleAndTranslation) {
  float c = std::cos(degToRad(30)), s = std::sin(degToRad(30));
  Affine t{2 * c, -2 * s, 0.5f * s, 0.5f * c, 100, -40};
  Affine round = t * t.inverse();
  for (Vec2 p : {Vec2{0, 0}, Vec2{13, -7}, Vec2{300, 500}}) {
    expectNear(round.apply(p), p);
    expectNear(t.inverse().apply(t.apply(p)), p);
  }
}

TEST(AffineTest, SingularTransformInvertsToIdentity) {
  // The determinant is 0, so no true inverse exists; the (5, 5) translation must not leak into the
  // result either.
  Affine flat{0, 0, 0, 0, 5, 5};  // a node scaled to 0
  EXPECT_EQ(flat.inverse().apply({3, 4}), (Vec2{3, 4}));
}

TEST(AffineTest, ComposesRightToLeft) {
  Affine move{1, 0, 0, 1, 10, 0};
  Affine twice{2, 0, 0, 2, 0, 0};
  // The right factor acts first: (1, 1) doubles to (2, 2), then moves to (12, 2). Swapped, it
  // moves to (11, 1), then doubles to (22, 2).
  EXPECT_EQ((move * twice).apply({1, 1}), (Vec2{12, 2}));
  EXPECT_EQ((twice * move).apply({1, 1}), (Vec2{22, 2}));
}

TEST(AffineTest, ApplyToRectGivesTheAxisAlignedBoxOfTheCorners) {
  // A quarter turn maps (x, y) to (y, -x).
  Affine quarter{0, -1, 1, 0, 0, 0};
  Rect box = quarter.applyToRect({0, 0, 100, 50});
  EXPECT_EQ(box, (Rect{0, -100, 50, 100}));
  float h = std::sqrt(0.5f);
  Affine eighth{h, -h, h, h, 0, 0};
  // The corners lie 2h (about 1.414) from the centre, so the turned square spans -2h to 2h on both
  // axes.
  Rect diamond = eighth.applyToRect({-1, -1, 2, 2});
  EXPECT_NEAR(diamond.minX(), -2 * h, 1e-5f);
  EXPECT_NEAR(diamond.size.width, 4 * h, 1e-5f);
  EXPECT_NEAR(diamond.size.height, 4 * h, 1e-5f);
}

}  // namespace
}  // namespace vz
