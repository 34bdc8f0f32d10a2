/*
 * Checks the integer vector, segment, polygon and sector functions of IntMath, and the VLine
 * record, against exact integers. Axes, sectors and spheres use positions scaled by 1000, while
 * segments and polygons use small numbers that are easy to work by hand. Most tests walk a table
 * of rows and stream the row's input, so a failure names its case. Variables passed by reference
 * start at values that differ from the first expected answer, so a missing write shows.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "fixedpoint/IntMath.h"
#include "fixedpoint/VLine.h"

namespace coil {
namespace {

TEST(IntMathVectors, ComponentwiseDivision) {
  EXPECT_EQ(IntMath::Divide(VInt3(7, -7, 3), 2), VInt3(4, -4, 2));
  EXPECT_EQ(IntMath::Divide(VInt3(7, -7, 3), std::int64_t{2}), VInt3(4, -4, 2));
  EXPECT_EQ(IntMath::Divide(VInt2(7, -7), std::int64_t{2}), VInt2(4, -4));
  // With three arguments each component is multiplied before it is divided: 1 * 3 / 2 is 1.5 and
  // rounds to 2, where dividing first would give 3.
  EXPECT_EQ(IntMath::Divide(VInt3(1000, -1000, 1), 3, 2), VInt3(1500, -1500, 2));
  // The product 10^12 needs 64 bits, although the quotient 10^9 fits an int again.
  EXPECT_EQ(IntMath::Divide(VInt2(1000000, 1), 1000000, 1000), VInt2(1000000000, 1000));
  EXPECT_THROW(IntMath::Divide(VInt3(1, 1, 1), 0), std::domain_error);
}

TEST(IntMathVectors, TransformRoundsHalfAwayFromZero) {
  const VInt3 ax(1000, 0, 0);
  const VInt3 ay(0, 1000, 0);
  const VInt3 az(0, 0, 1000);
  EXPECT_EQ(IntMath::Transform({1500, -2500, 7}, ax, ay, az, {10, 20, 30}), VInt3(1510, -2480, 37));
  // Axes of half length bring out the rounding: 3 * 500 / 1000 is 1.5 and gives 2.
  EXPECT_EQ(IntMath::Transform({3, -3, 1}, {500, 0, 0}, {0, 500, 0}, {0, 0, 500}, VInt3::zero), VInt3(2, -2, 1));
  EXPECT_EQ(IntMath::Transform({1000, 0, 0}, ax, ay, az, VInt3::zero, {2000, 1000, 1000}), VInt3(2000, 0, 0));
  EXPECT_EQ(IntMath::Transform({3, 0, 0}, ax, ay, az, VInt3::zero, {500, 500, 500}), VInt3(2, 0, 0));
  // The frame of a forward direction: x = up x forward, y = up, z = forward.
  EXPECT_EQ(IntMath::Transform({0, 0, 1000}, {1000, 0, 0}, {5, 5, 5}), VInt3(1005, 5, 5));
  // With forward on +x, up x forward is -z, so the local x axis lands there. Swapping the operands
  // of the cross product would flip this sign.
  EXPECT_EQ(IntMath::Transform({1000, 0, 0}, {1000, 0, 0}, VInt3::zero), VInt3(0, 0, -1000));
  EXPECT_EQ(IntMath::Transform({1000, 2000, 0}, VInt3::forward, VInt3::zero, {2000, 1000, 1000}),
            VInt3(2000, 2000, 0));
}

// The angle is that of n - o in the XY plane: (2000, 2000) from (1000, 1000) leaves (1000, 1000),
// hence 45. Points that differ in z alone give 0, and the negative x axis gives 180, not -180.
TEST(IntMathVectors, AtanDegree) {
  const struct {
    VInt3 n;
    VInt3 o;
    std::int32_t degrees;
  } cases[] = {
      {{0, 1000, 0}, {0, 0, 0}, 90},   {{-1000, 0, 0}, {0, 0, 0}, 180}, {{0, -1000, 0}, {0, 0, 0}, -90},
      {{2000, 2000, 0}, {1000, 1000, 0}, 45}, {{5, 5, 5}, {5, 5, 0}, 0},  {{-1000, -1000, 0}, {0, 0, 0}, -135},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntMath::atanDegree(c.n, c.o), c.degrees) << c.n << " from " << c.o;
  }
}

// dir tells where the point projects: -1 before a, 0 between the ends, 1 at b or past it. Outside
// the span the distance goes to the nearer end, so (-4, 3) is 5 from a. A segment of zero length
// reports -1, and z is ignored.
TEST(IntMathSegments, PointToSegmentDistance) {
  const struct {
    VInt3 a;
    VInt3 b;
    VInt3 p;
    std::int32_t distance;
    std::int32_t dir;
  } cases[] = {
      {{0, 0, 0}, {10, 0, 0}, {5, 3, 0}, 3, 0},   {{0, 0, 0}, {10, 0, 0}, {-4, 3, 0}, 5, -1},
      {{0, 0, 0}, {10, 0, 0}, {14, 3, 0}, 5, 1},  {{0, 0, 0}, {10, 0, 0}, {10, 2, 0}, 2, 1},
      {{3, 3, 0}, {3, 3, 0}, {6, 7, 0}, 5, -1},    {{0, 0, 0}, {10, 10, 0}, {0, 10, 0}, 7, 0},
      {{0, 0, 0}, {10, 0, 0}, {5, 3, 900}, 3, 0},
  };
  for (const auto& c : cases) {
    std::int32_t dir = 99;
    EXPECT_EQ(IntMath::PointToSegDist(c.a, c.b, c.p, dir), c.distance) << c.p;
    EXPECT_EQ(dir, c.dir) << c.p;
  }
}

TEST(IntMathSegments, LineEquationAndPointOnSegment) {
  std::int64_t a = 0;
  std::int64_t b = 0;
  std::int64_t c = 0;
  // The second argument is a direction, not an end point. The result satisfies a * x + b * y + c =
  // 0 on the line: 4 * 1 - 3 * 2 + 2 = 0 at the start.
  IntMath::SegvecToLinegen({1, 2}, {3, 4}, a, b, c);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, -3);
  EXPECT_EQ(c, 2);
  const VInt2 src(0, 0);
  const VInt2 vec(10, 0);
  EXPECT_TRUE(IntMath::IsPointOnSegment(src, vec, 5, 0));
  EXPECT_TRUE(IntMath::IsPointOnSegment(src, vec, 10, 0));
  EXPECT_TRUE(IntMath::IsPointOnSegment(src, vec, 0, 0));
  EXPECT_FALSE(IntMath::IsPointOnSegment(src, vec, -1, 0));
  EXPECT_FALSE(IntMath::IsPointOnSegment(src, vec, 11, 0));
}

// Segments are given as start and vector. The point is written on a miss too: the crossing of the
// extended lines, or zero if they are parallel, so a caller must check the returned flag first.
TEST(IntMathSegments, IntersectSegment) {
  const struct {
    VInt2 src1;
    VInt2 vec1;
    VInt2 src2;
    VInt2 vec2;
    bool hit;
    VInt2 point;
  } cases[] = {
      {{0, 0}, {10, 0}, {5, -5}, {0, 10}, true, {5, 0}},
      {{0, 0}, {10, 0}, {0, 5}, {10, 0}, false, {0, 0}},       // parallel
      {{0, 0}, {10, 0}, {20, -5}, {0, 10}, false, {20, 0}},    // the lines cross beyond the first segment
      {{0, 0}, {10, 0}, {10, -5}, {0, 5}, true, {10, 0}},      // touching at both ends
      {{0, 0}, {10, 10}, {0, 10}, {10, -10}, true, {5, 5}},
      {{0, 0}, {3, 1}, {0, 1}, {3, -1}, true, {2, 1}},         // (1.5, 0.5) rounded half away from zero
  };
  for (const auto& c : cases) {
    VInt2 point(-1, -1);
    EXPECT_EQ(IntMath::IntersectSegment(c.src1, c.vec1, c.src2, c.vec2, point), c.hit) << c.src2 << c.vec2;
    EXPECT_EQ(point, c.point) << c.src2 << c.vec2;
  }
}

// Border points count by side: x = 0 is inside the square, x = 10 and y = 10 are outside. Two
// squares sharing a vertical edge therefore do not both claim a point on it.
TEST(IntMathPolygons, PointInPolygon) {
  const std::vector<VInt2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<VInt2> notched{{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
  const struct {
    const std::vector<VInt2>* polygon;
    VInt2 p;
    bool inside;
  } cases[] = {
      {&square, {5, 5}, true},   {&square, {15, 5}, false},  {&square, {-1, 5}, false}, {&square, {5, 10}, false},
      {&square, {0, 5}, true},   {&square, {10, 5}, false},  {&notched, {15, 20}, false}, {&notched, {15, 5}, true},
      {&notched, {25, 20}, true}, {&notched, {5, 25}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntMath::PointInPolygon(c.p, *c.polygon), c.inside) << c.p;
  }
  // The same square listed clockwise.
  const std::vector<VInt2> clockwise{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  EXPECT_TRUE(IntMath::PointInPolygon({5, 5}, clockwise));
  EXPECT_FALSE(IntMath::PointInPolygon({5, 5}, std::vector<VInt2>{{0, 0}, {10, 0}}));
  EXPECT_FALSE(IntMath::PointInPolygon({5, 5}, {}));
}

TEST(IntMathPolygons, SegmentAgainstPolygonSlidesAlongTheNearestEdge) {
  const std::vector<VInt2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  VInt2 near(-1, -1);
  VInt2 project(-1, -1);
  // The move to (15, 7) meets x = 10 halfway, at (10, 6). The remaining (5, 1), projected on the
  // vertical edge, leaves the slide (0, 1).
  EXPECT_TRUE(IntMath::SegIntersectPlg({5, 5}, {10, 2}, square, near, project));
  EXPECT_EQ(near, VInt2(10, 6));
  EXPECT_EQ(project, VInt2(0, 1));

  // Crossing two edges: the nearer hit wins, and the slide follows the rest of the movement.
  EXPECT_TRUE(IntMath::SegIntersectPlg({-5, 5}, {20, 4}, square, near, project));
  EXPECT_EQ(near, VInt2(0, 6));
  EXPECT_EQ(project, VInt2(0, 3));

  // A miss overwrites both outputs with zero, so an earlier result does not linger.
  EXPECT_FALSE(IntMath::SegIntersectPlg({5, 5}, {1, 1}, square, near, project));
  EXPECT_EQ(near, VInt2::zero);
  EXPECT_EQ(project, VInt2::zero);
  EXPECT_FALSE(IntMath::SegIntersectPlg({5, 5}, {10, 0}, std::vector<VInt2>{{10, 0}}, near, project));

  // Two vertices make one edge, scanned both ways.
  EXPECT_TRUE(IntMath::SegIntersectPlg({0, 5}, {10, 0}, std::vector<VInt2>{{5, 0}, {5, 10}}, near, project));
  EXPECT_EQ(near, VInt2(5, 5));
  EXPECT_EQ(project, VInt2(0, 0));
}

TEST(IntMathSectors, PointInsideSector) {
  // The 90 degrees are the full opening, 45 to each side, and radius 2 means 2000 in position
  // units. (1000, 1500) is near enough but lies at about 56 degrees.
  const IntMath::Sector sector{{0, 0, 0}, {1000, 0, 0}, 90, 2};
  const struct {
    VInt3 focus;
    bool inside;
  } cases[] = {
      {{1000, 0, 0}, true},     {{1500, 1000, 0}, true},  {{1000, 1500, 0}, false},
      {{3000, 0, 0}, false},    {{-1000, 0, 0}, false},   {{1900, 0, 0}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntMath::bSectorInside(sector, c.focus), c.inside) << c.focus;
  }
}

// Radius and length count units of 1000. The sphere starts at x = 4000, so a line of length 3
// stops short at 3000, while one passing 900 off the centre still hits.
TEST(IntMathSectors, LineSphere) {
  const IntMath::Sphere sphere{{5000, 0, 0}, 1};
  const struct {
    IntMath::Line line;
    bool hit;
  } cases[] = {
      {{{0, 0, 0}, {1000, 0, 0}, 10}, true},   {{{0, 0, 0}, {1000, 0, 0}, 3}, false},
      {{{0, 0, 0}, {-1000, 0, 0}, 10}, false}, {{{0, 0, 0}, {0, 1000, 0}, 10}, false},
      {{{5000, 0, 0}, {0, 1000, 0}, 1}, true}, {{{0, 900, 0}, {1000, 0, 0}, 10}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntMath::LineSphere(sphere, c.line), c.hit) << c.line.startPos << c.line.dir << c.line.length;
  }
}

// A sphere outside the angle can still overlap an edge: (3000, 2200) is about 405 from the edge
// line at 30 degrees, within its radius of 1000, while (0, 3000) is about 2598 away.
TEST(IntMathSectors, SphereAgainstSector) {
  const VInt3 origin(0, 0, 0);
  const VInt3 east(1000, 0, 0);
  const struct {
    VInt3 centre;
    std::int32_t radius;
    bool hit;
  } cases[] = {
      {{3000, 0, 0}, 1, true},     // inside the opening
      {{0, 3000, 0}, 1, false},    // beside the sector, clear of both edges
      {{3000, 2200, 0}, 1, true},  // outside the opening, touching the left edge
      {{3000, -2200, 0}, 1, true}, // and the right edge
      {{10000, 0, 0}, 1, false},   // beyond reach
      {{0, 0, 0}, 1, true},        // on the apex
      {{-3000, 0, 0}, 1, false},   // behind
  };
  for (const auto& c : cases) {
    // Mind the argument order: SectorCheck takes the reach 5 before the angle 60, the Sector
    // record the angle before the reach.
    EXPECT_EQ(IntMath::SectorCheck(origin, east, 5, 60, c.centre, c.radius), c.hit) << c.centre;
    EXPECT_EQ(IntMath::SphereSector({c.centre, c.radius}, {origin, east, 60, 5}), c.hit) << c.centre;
  }
}

TEST(VLine, IsAPlainRecord) {
  const VLine line{{1, 2}, {3, 4}};
  EXPECT_EQ(line.point, VInt2(1, 2));
  EXPECT_EQ(line.direction, VInt2(3, 4));
}

}  // namespace
}  // namespace coil
