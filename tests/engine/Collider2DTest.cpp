/*
 * Checks 2D shape overlap, the colliders that place such shapes by their node's transform, and the
 * Physics2D queries over an engine's colliders. Shapes are tested first on their own, then through
 * colliders that are moved, scaled and turned, and last through queries that must respect
 * enabling, activity and destruction. Touching counts as overlap throughout. Query results come in
 * the order of enabling, so switching a collider off and on again moves it to the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Physics2D.h"

namespace coil {
namespace {

class Collider2DTest : public ::testing::Test {
protected:
  BoxCollider2D* Box(Vector3 position, Vector2 size, float angle = 0.0f) {
    Node* node = engine.CreateNode("box");
    node->SetPosition(position);
    node->SetEulerAngles({0, 0, angle});
    auto* box = node->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    return box;
  }
  CircleCollider2D* Circle(Vector3 position, float radius) {
    Node* node = engine.CreateNode("circle");
    node->SetPosition(position);
    auto* circle = node->AddComponent<CircleCollider2D>();
    circle->SetRadius(radius);
    return circle;
  }
  Engine engine;
};

TEST_F(Collider2DTest, ShapesOverlapByTheirExactGeometry) {
  const Shape2D square = Shape2D::Box({0, 0}, {2, 2}, 0);
  const Shape2D diamond = Shape2D::Box({0, 0}, {2, 2}, 45);  // corners at distance sqrt 2 on the axes
  // Several cases would pass a test of bounding boxes but not an exact one. The circle at (1.6,
  // 1.6) is 0.6 * sqrt 2 = 0.849 from the corner, more than its radius of 0.8. The turned box
  // covers |x| + |y| up to 1.414, and the near corner (1.1, 1.1) of the small box gives 2.2.
  struct Case {
    const char* what;
    Shape2D a;
    Shape2D b;
    bool overlap;
  } cases[] = {
      {"point on an edge", square, Shape2D::Point({1, 0.5f}), true},
      {"point just outside", square, Shape2D::Point({1.01f, 0}), false},
      {"turned box reaches further on the axis", diamond, Shape2D::Point({1.4f, 0}), true},
      {"but not into the corner", diamond, Shape2D::Point({0.9f, 0.9f}), false},
      {"circle near a corner, outside its reach", square, Shape2D::Circle({1.6f, 1.6f}, 0.8f), false},
      {"circle touching a corner", square, Shape2D::Circle({1.5f, 1.5f}, 0.71f), true},
      {"circle around the box", square, Shape2D::Circle({0, 0}, 10), true},
      {"box inside the circle's reach of an edge", Shape2D::Circle({2.5f, 0}, 1.5f), square, true},
      {"boxes apart on a turned axis only", diamond, Shape2D::Box({1.6f, 1.6f}, {1, 1}, 0), false},
      {"boxes touching", square, Shape2D::Box({2, 0}, {2, 2}, 0), true},
      {"circles touching", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2, 0}, 1), true},
      {"circles apart", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2.01f, 0}, 1), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shape2D::Overlap(c.a, c.b), c.overlap) << c.what;
    // The answer must not depend on which shape comes first, also where the two are of different
    // kinds.
    EXPECT_EQ(Shape2D::Overlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
  }
}

TEST_F(Collider2DTest, CollidersFollowTheirNodesTransform) {
  BoxCollider2D* box = Box({10, 0, 0}, {2, 1});
  // The offset puts the box's centre at x = 11, so it spans 10 to 12 while the node stays at 10.
  box->SetOffset({1, 0});
  EXPECT_TRUE(box->OverlapPoint({11.9f, 0}));
  EXPECT_FALSE(box->OverlapPoint({9.9f, 0}));
  box->GetNode().SetLocalScale({2, 2, 1});  // offset and size scale: x from 10 to 14
  EXPECT_TRUE(box->OverlapPoint({13.9f, 0.9f}));
  const Bounds bounds = box->WorldBounds();
  EXPECT_EQ(bounds.Min(), Vector3(10, -1, 0));
  EXPECT_EQ(bounds.Max(), Vector3(14, 1, 0));

  // The scaled offset (2, 0) turns to (0, 2), so the centre is (10, 2) and the box covers x from 9
  // to 11 and y from 0 to 4.
  box->GetNode().SetEulerAngles({0, 0, 90});  // the box now stands upright above the node
  EXPECT_TRUE(box->OverlapPoint({10, 3.9f}));
  EXPECT_FALSE(box->OverlapPoint({13, 0}));

  CircleCollider2D* circle = Circle({0, 0, 0}, 1);
  circle->GetNode().SetLocalScale({1, 3, 1});  // the larger scale wins
  EXPECT_TRUE(circle->OverlapPoint({2.9f, 0}));
  // A negative radius is stored as 0, not as its absolute value.
  circle->SetRadius(-4);
  EXPECT_EQ(circle->Radius(), 0.0f);
}

TEST_F(Collider2DTest, QueriesSeeEnabledCollidersOnActiveNodesInEnablingOrder) {
  BoxCollider2D* first = Box({0, 0, 0}, {4, 4});
  CircleCollider2D* second = Circle({1, 0, 0}, 1);
  BoxCollider2D* far = Box({50, 0, 0}, {1, 1});
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {1, 0}), first);
  EXPECT_EQ(Physics2D::OverlapPointAll(engine, {1, 0}), (std::vector<Collider2D*>{first, second}));
  // The circle reaches x = 48 + 1.5 = 49.5, exactly the left face of the far box, and touching is
  // enough.
  EXPECT_EQ(Physics2D::OverlapCircle(engine, {48, 0}, 1.5f), far);
  EXPECT_EQ(Physics2D::OverlapCircle(engine, {48, 0}, -1), nullptr);  // a negative radius is a point
  // The query box spans x from -5 to 55 and so crosses the three colliders.
  EXPECT_EQ(Physics2D::OverlapBoxAll(engine, {25, 0}, {60, 1}, 0).size(), 3u);
  EXPECT_EQ(Physics2D::OverlapBox(engine, {25, 10}, {60, 1}, 0), nullptr);

  first->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {1, 0}), second);
  second->GetNode().SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {1, 0}), nullptr);
  first->SetEnabled(true);  // enabled again: now after the far box
  EXPECT_EQ(Physics2D::OverlapBoxAll(engine, {25, 0}, {60, 1}, 0), (std::vector<Collider2D*>{far, first}));
  // Destroying the node at once also takes its collider out of the queries, with no frame run in
  // between.
  far->GetNode().DestroyNow();
  EXPECT_EQ(Physics2D::OverlapBoxAll(engine, {25, 0}, {60, 1}, 0), (std::vector<Collider2D*>{first}));
}

}  // namespace
}  // namespace coil
