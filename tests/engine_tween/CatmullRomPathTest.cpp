/*
 * Checks CatmullRomPath, which turns control points into a polyline of samples, curved or
 * straight, open or closed, and then finds points on it by their share of its length. Curves are
 * sampled ten times per segment, so sample i x 10 must fall on control point i and those between
 * can be compared with the curve formula. Positions and lengths are checked against distances that
 * add up by hand. Empty, single and coinciding points are covered too, since they leave no length
 * to divide by.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/CatmullRomPath.h"

namespace coil::test {
namespace {

TEST(CatmullRomPathTest, TenSamplesPerSegmentPassThroughEveryControlPoint) {
  const std::vector<Vector3> points = {{0, 0, 0}, {-100, 250, 5}, {30, 40, -2}, {7, 7, 7}};
  CatmullRomPath path;
  path.Build(points);
  // Three segments of ten samples, plus the starting point.
  ASSERT_EQ(path.Samples().size(), 31u);
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(path.Samples()[i * 10], points[i]) << i;
  EXPECT_EQ(path.PointAt(0.0f), points.front());
  EXPECT_EQ(path.PointAt(1.0f), points.back());
}

TEST(CatmullRomPathTest, InnerSamplesFollowTheUniformCurveInThreeDimensions) {
  const Vector3 a{0, 0, 0}, b{10, 0, 4}, c{10, 10, -4};
  const std::vector<Vector3> points = {a, b, c};
  CatmullRomPath path;
  path.Build(points);
  // First segment: the missing neighbour before a is mirrored, 2a - b.
  ExpectNear(path.Samples()[5], CatmullRomPath::Evaluate(a * 2.0f - b, a, b, c, 0.5f));
  // Sample 13 is 0.3 of the way into the second segment, where the missing neighbour after c is
  // mirrored in turn, 2c - b.
  ExpectNear(path.Samples()[13], CatmullRomPath::Evaluate(a, b, c, c * 2.0f - b, 0.3f));
  EXPECT_NE(path.Samples()[5].z, 0.0f);
  // The uniform curve through evenly spaced collinear points is the line itself.
  ExpectNear(CatmullRomPath::Evaluate({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.5f), {1.5f, 0, 0});
}

TEST(CatmullRomPathTest, PointAtMovesAtConstantSpeedAlongThePolyline) {
  const std::vector<Vector3> points = {{0, 0, 0}, {10, 0, 0}, {30, 0, 0}};
  CatmullRomPath path;
  path.Build(points);
  EXPECT_NEAR(path.Length(), 30.0f, 1e-3f);
  // The segments are 10 and 20 long, so half the length is at 15. Going by control points instead
  // would give the middle one, at 10.
  ExpectNear(path.PointAt(0.5f), {15, 0, 0}, 1e-3f);
  ExpectNear(path.PointAt(0.1f), {3, 0, 0}, 1e-3f);
  // Shares outside 0 .. 1 stop at the ends.
  EXPECT_EQ(path.PointAt(-1.0f), points.front());
  EXPECT_EQ(path.PointAt(2.0f), points.back());
}

TEST(CatmullRomPathTest, DegeneratePaths) {
  CatmullRomPath path;
  path.Build({});
  EXPECT_TRUE(path.Empty());
  EXPECT_EQ(path.PointAt(0.5f), Vector3::Zero());

  const std::vector<Vector3> one = {{1, 2, 3}};
  path.Build(one);
  ASSERT_EQ(path.Samples().size(), 1u);
  EXPECT_EQ(path.PointAt(0.5f), one[0]);

  const std::vector<Vector3> same = {{4, 4, 4}, {4, 4, 4}};
  path.Build(same);
  EXPECT_EQ(path.Length(), 0.0f);
  // With a length of 0 there is no share to work out, so the answer must come without dividing by
  // it.
  EXPECT_EQ(path.PointAt(0.7f), same[0]);
}

TEST(CatmullRomPathTest, RebuildingReusesTheStorage) {
  const std::vector<Vector3> points = {{0, 0, 0}, {1, 2, 0}, {3, 0, 0}};
  CatmullRomPath path;
  path.Build(points);
  const Vector3* storage = path.Samples().data();
  path.Build(points);
  // The same address means the vector was refilled without allocating again, which holds while the
  // new path needs no more samples than fit.
  EXPECT_EQ(path.Samples().data(), storage);
}

TEST(CatmullRomPathTest, ALinearPathIsThePolylineOfItsPoints) {
  const std::vector<Vector3> points = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
  CatmullRomPath path;
  path.Build(points, CatmullRomPath::kDefaultSamplesPerSegment, PathType::Linear);
  // Straight segments get no samples in between; the number per segment is passed but has no
  // effect.
  EXPECT_EQ(path.Samples(), points);
  EXPECT_EQ(path.Length(), 7.0f);
  // Half of 3 + 4 is 3.5: the whole first side and 0.5 up the second.
  ExpectNear(path.PointAt(0.5f), {3, 0.5f, 0});
}

// The unit square, closed: four sides of length one, ending where it began.
TEST(CatmullRomPathTest, AClosedPathRunsBackToTheFirstPoint) {
  const std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  CatmullRomPath path;
  path.Build(square, CatmullRomPath::kDefaultSamplesPerSegment, PathType::Linear, true);
  ASSERT_EQ(path.Samples().size(), 5u);
  EXPECT_EQ(path.Samples().back(), square[0]);
  EXPECT_EQ(path.Length(), 4.0f);
  // 0.625 x 4 = 2.5, so two whole sides and half of the third, which runs from (1, 1) to (0, 1).
  ExpectNear(path.PointAt(0.625f), {0.5f, 1, 0});
  EXPECT_EQ(path.PointAt(1.0f), square[0]);
}

TEST(CatmullRomPathTest, AClosedCurveTakesItsNeighboursRoundTheLoop) {
  const std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  CatmullRomPath path;
  path.Build(square, 10, PathType::CatmullRom, true);
  const std::vector<Vector3>& samples = path.Samples();
  ASSERT_EQ(samples.size(), 41u);
  // Five points are compared for four corners; the remainder turns index 4 back into the first.
  for (std::size_t i = 0; i <= square.size(); ++i) EXPECT_EQ(samples[i * 10], square[i % square.size()]);
  // The neighbour before the first point is the last one, not a mirrored point. Likewise sample
  // 39, at 0.9 of the closing side, takes the second point as the neighbour beyond its end.
  ExpectNear(samples[1], CatmullRomPath::Evaluate(square[3], square[0], square[1], square[2], 0.1f));
  ExpectNear(samples[39], CatmullRomPath::Evaluate(square[2], square[3], square[0], square[1], 0.9f));

  const std::vector<Vector3> one = {{1, 2, 3}};
  // A single point has no side to close, so closing must not add a second copy of it.
  path.Build(one, 10, PathType::CatmullRom, true);
  EXPECT_EQ(path.Samples().size(), 1u);
}

}  // namespace
}  // namespace coil::test
