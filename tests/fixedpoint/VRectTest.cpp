/*
 * Pins an integer rectangle stored as a corner and a size, where the size may be negative. Point
 * and overlap tests take the rectangle as it stands unless a flag asks them to allow for inverted
 * axes. The edge setters change one side and keep the opposite one, so later checks in a test
 * depend on the earlier setters. Text, hash and equality are fixed to exact values.
 */
#include "fixedpoint/VRect.h"

#include <gtest/gtest.h>

namespace coil {
namespace {

TEST(VRect, ContainsIsHalfOpen) {
  const VRect r(0, 0, 10, 10);
  const struct {
    VInt2 p;
    bool inside;
  } cases[] = {{{0, 0}, true}, {{10, 5}, false}, {{9, 9}, true}, {{5, 10}, false}, {{-1, 5}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
    // The z of a VInt3 is ignored, and for positive sizes the inverse flag changes nothing.
    EXPECT_EQ(r.Contains(VInt3(c.p.x, c.p.y, 99)), c.inside) << c.p;
    EXPECT_EQ(r.Contains(VInt3(c.p.x, c.p.y, 0), true), c.inside) << c.p;
  }
}

TEST(VRect, ContainsWithInverseCountsNegativeSizesFromTheFarEdge) {
  // Each axis runs from 10 down to 6. With the flag, the stored corner 10 is inside and the far
  // edge 6 is outside, so the open end follows the sign of the size. Without it no point can
  // match.
  const VRect r(10, 10, -4, -4);
  const struct {
    VInt3 p;
    bool inverse;
    bool plain;
  } cases[] = {
      {{8, 8, 0}, true, false}, {{10, 10, 0}, true, false}, {{6, 6, 0}, false, false}, {{11, 8, 0}, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(r.Contains(c.p, true), c.inverse) << c.p;
    EXPECT_EQ(r.Contains(c.p, false), c.plain) << c.p;
  }
  // One axis inverted, the other ordinary.
  EXPECT_TRUE(VRect(10, 0, -4, 4).Contains(VInt3(8, 0, 0), true));
  EXPECT_FALSE(VRect(10, 0, -4, 4).Contains(VInt3(8, 4, 0), true));
}

TEST(VRect, EdgesAndCentre) {
  VRect r(2, 3, 10, 10);
  EXPECT_EQ(r.xMax(), 12);
  EXPECT_EQ(r.yMax(), 13);
  EXPECT_EQ(r.center(), VInt2(7, 8));
  // Moving the left edge keeps xMax at 12, so the width shrinks from 10 to 7.
  r.setXMin(5);
  EXPECT_EQ(r, VRect(5, 3, 7, 10));
  r.setYMin(0);
  EXPECT_EQ(r, VRect(5, 0, 7, 13));
  r.setXMax(20);
  EXPECT_EQ(r.width(), 15);
  r.setYMax(1);
  EXPECT_EQ(r.height(), 1);
  r.setMin({0, 0});
  EXPECT_EQ(r, VRect(0, 0, 20, 1));
  r.setMax({4, 6});
  EXPECT_EQ(r, VRect(0, 0, 4, 6));
  // Half the size (4, 6) is taken off the new centre, which puts the corner at (-2, -3).
  r.setCenter({0, 0});
  EXPECT_EQ(r, VRect(-2, -3, 4, 6));
  EXPECT_EQ(r.center(), VInt2(0, 0));
  r.setPosition({1, 1});
  r.setSize({3, 5});
  EXPECT_EQ(r, VRect(1, 1, 3, 5));
  EXPECT_EQ(r.position(), VInt2(1, 1));
  EXPECT_EQ(r.size(), VInt2(3, 5));
  EXPECT_EQ(r.min(), VInt2(1, 1));
  EXPECT_EQ(r.max(), VInt2(4, 6));
  // Halving rounds down, not towards zero: -5 gives -3 and 5 gives 2.
  EXPECT_EQ(VRect(0, 0, -5, 5).center(), VInt2(-3, 2));
  r.Set(9, 8, 7, 6);
  EXPECT_EQ(VRect(r), VRect(9, 8, 7, 6));
}

TEST(VRect, OrderingAndOverlap) {
  EXPECT_EQ(VRect::MinMaxRect(1, 2, 5, 7), VRect(1, 2, 4, 5));
  EXPECT_EQ(VRect::OrderMinMax(VRect(10, 10, -4, -6)), VRect(6, 4, 4, 6));
  EXPECT_EQ(VRect::OrderMinMax(VRect(1, 2, 3, 4)), VRect(1, 2, 3, 4));
  const VRect a(0, 0, 10, 10);
  EXPECT_TRUE(a.Overlaps(VRect(9, 9, 5, 5)));
  EXPECT_FALSE(a.Overlaps(VRect(10, 0, 5, 5)));
  EXPECT_FALSE(a.Overlaps(VRect(0, -5, 5, 5)));
  const VRect inverted(10, 10, -10, -10);
  // Unordered, this rectangle has its minimum at 10 and its maximum at 0, so nothing can overlap
  // it until the flag puts the edges in order.
  EXPECT_FALSE(inverted.Overlaps(VRect(5, 5, 1, 1)));
  EXPECT_TRUE(inverted.Overlaps(VRect(5, 5, 1, 1), true));
  EXPECT_TRUE(VRect(5, 5, 1, 1).Overlaps(inverted, true));
}

TEST(VRect, TextHashAndEquality) {
  EXPECT_EQ(VRect(1, 2, 3, 4).ToString(), "(x:1, y:2, width:3, height:4)");
  EXPECT_EQ(VRect(1, 2, 3, 4).GetHashCode(), 1 ^ (3 << 2) ^ (2 >> 2) ^ (4 >> 1));
  // Right shifts keep the sign: -1 ^ (-2 << 2) is -1 ^ -8 = 7, and the other two terms are both -2
  // and cancel out.
  EXPECT_EQ(VRect(-1, -8, -2, -3).GetHashCode(), 7);
  EXPECT_TRUE(VRect(1, 2, 3, 4) == VRect(1, 2, 3, 4));
  EXPECT_TRUE(VRect(1, 2, 3, 4) != VRect(1, 2, 3, 5));
  EXPECT_TRUE(VRect(1, 2, 3, 4).Equals(VRect(1, 2, 3, 4)));
}

}  // namespace
}  // namespace coil
