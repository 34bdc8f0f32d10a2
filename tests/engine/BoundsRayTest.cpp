/*
 * Checks axis-aligned boxes and the rays cast against them. A box is built from its centre and
 * full size, or from two corners with MinMax, and its faces count as inside. A ray stores a
 * direction of length 1, so the distance of a hit is in world units; a miss is an empty optional,
 * which keeps it apart from a hit at distance 0.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

namespace coil {
namespace {

TEST(BoundsRayTest, ContainsAndIntersectsCountFacesIn) {
  const Bounds box({0, 0, 0}, {2, 2, 2});
  EXPECT_EQ(box.Min(), Vector3(-1, -1, -1));
  EXPECT_EQ(box.Max(), Vector3(1, 1, 1));
  EXPECT_TRUE(box.Contains({1, 1, 1}));
  EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
  EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
  EXPECT_FALSE(box.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
  EXPECT_FALSE(box.Intersects(Bounds({0, 0, 3}, {2, 2, 2})));  // apart on z alone
}

TEST(BoundsRayTest, EncapsulateExpandAndClosestPoint) {
  Bounds box = Bounds::MinMax({0, 0, 0}, {1, 1, 0});
  box.Encapsulate(Vector3(3, -1, 0));
  EXPECT_EQ(box.Min(), Vector3(0, -1, 0));
  EXPECT_EQ(box.Max(), Vector3(3, 1, 0));
  box.Encapsulate(Bounds({0, 0, 0}, {0, 0, 4}));
  EXPECT_EQ(box.Size(), Vector3(3, 2, 4));
  // Expand adds to the full size, so each face moves out by 1 and the largest x goes from 3 to 4.
  box.Expand(2);
  EXPECT_EQ(box.Size(), Vector3(5, 4, 6));
  EXPECT_EQ(box.ClosestPoint({10, 0, 0}), Vector3(4, 0, 0));
  // The closest point is (4, 0, 0), 6 away, and 6 * 6 = 36.
  EXPECT_EQ(box.SqrDistance({10, 0, 0}), 36.0f);
  EXPECT_EQ(box.SqrDistance(box.center), 0.0f);
}

TEST(BoundsRayTest, RayDirectionIsNormalisedAndRaysHitOrMiss) {
  const Ray ray({0, 0, -10}, {0, 0, 5});
  EXPECT_EQ(ray.Direction(), Vector3(0, 0, 1));
  EXPECT_EQ(ray.GetPoint(4), Vector3(0, 0, -6));

  const Bounds box({0, 0, 0}, {2, 2, 2});
  // The diagonal ray enters at (-1, -1), after 4 units on each of two axes: 4 * sqrt 2 = 5.656854.
  struct Case {
    Ray ray;
    std::optional<float> distance;
  } cases[] = {
      {Ray({0, 0, -10}, {0, 0, 1}), 9.0f},
      {Ray({0, 0, -10}, {0, 0, -1}), std::nullopt},  // pointing away
      {Ray({0, 0, 0}, {1, 0, 0}), 0.0f},             // from inside
      {Ray({5, 0, 0}, {0, 1, 0}), std::nullopt},     // parallel, outside the slab
      {Ray({1, 5, 0}, {0, -1, 0}), 4.0f},            // parallel, along a face
      {Ray({-5, -5, 0}, {1, 1, 0}), 5.656854f},
  };
  for (const Case& c : cases) {
    const std::optional<float> hit = box.IntersectRay(c.ray);
    ASSERT_EQ(hit.has_value(), c.distance.has_value()) << "from " << c.ray.Origin().x << ", " << c.ray.Origin().y;
    if (hit) {
      EXPECT_NEAR(*hit, *c.distance, 1e-4f);
    }
  }
}

}  // namespace
}  // namespace coil
