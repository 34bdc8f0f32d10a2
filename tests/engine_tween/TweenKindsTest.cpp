/*
 * Checks each kind of tween by the value it gives part of the way and at its end: moves, paths,
 * turns, scales, colours and plain values behind a getter and setter. Most tests start a tween of
 * one second, run two quarter-second frames to compare the midpoint, then two more to reach the
 * end. Calls that lack points or a getter must return a handle that is not alive, and some of
 * those tests also look for the logged error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenTestSupport.h"
#include "support/EngineLogCapture.h"
#include "engine/SpriteRenderer.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/LookRotation.h"
#include "engine/tween/Tweens.h"

namespace coil::test {
namespace {

// The world child starts at the parent's x = 100, so half way to 10 it is at 55. The local child
// starts at 0 in the parent's space and reaches 5, untouched by the parent's offset and scale.
TEST_F(TweenTest, MoveInWorldAndLocalSpace) {
  Node* parent = engine.CreateNode("parent");
  parent->SetLocalPosition({100, 0, 0});
  parent->SetLocalScale({2, 2, 2});
  Node* world = engine.CreateNode("world", parent);
  Node* local = engine.CreateNode("local", parent);
  Tweens::MoveTo(*world, {10, 20, 0}, 1.0f);
  Tweens::MoveTo(*local, {10, 20, 0}, 1.0f, TweenSpace::Local);
  Frames(2);
  ExpectNear(world->Position(), {55, 10, 0});
  ExpectNear(local->LocalPosition(), {5, 10, 0});
  Frames(2);
  EXPECT_EQ(world->Position(), Vector3(10, 20, 0));
  EXPECT_EQ(local->LocalPosition(), Vector3(10, 20, 0));
}

TEST_F(TweenTest, EaseShapesTheProgress) {
  Tweens::MoveTo(*node, {4, 0, 0}, 1.0f).SetEase(Ease::OutQuad);
  Frames(2);
  // OutQuad at half time is 1 - 0.5 x 0.5 = 0.75, and 0.75 x 4 = 3.
  EXPECT_NEAR(node->Position().x, 3.0f, 1e-5f);
}

TEST_F(TweenTest, PathFollowsTheCurveAtConstantSpeedInParentSpace) {
  Node* parent = engine.CreateNode("parent");
  parent->SetLocalPosition({0, 0, 50});
  Node* child = engine.CreateNode("child", parent);
  const std::vector<Vector3> points = {{10, 10, 0}, {-90, 260, 3}, {0, 0, 0}};
  // The same curve, built separately, tells where the node should be at half time.
  CatmullRomPath expected;
  expected.Build(points);
  Tween tween = Tweens::PathTo(*child, points, 1.0f, TweenSpace::Local);
  // A frame of no length starts the tween without advancing it, which puts the child on the first
  // point.
  engine.RunFrame(0.0);
  EXPECT_EQ(child->LocalPosition(), points[0]);
  engine.RunFrame(0.5);
  ExpectNear(child->LocalPosition(), expected.PointAt(0.5f), 1e-3f);
  engine.RunFrame(0.5);
  EXPECT_EQ(child->LocalPosition(), points[2]);
  // The path ends at local z = 0, so the parent's 50 is all that is left in world space.
  EXPECT_NEAR(child->Position().z, 50.0f, 1e-4f);
  EXPECT_FALSE(tween.IsAlive());
}

TEST_F(TweenTest, PathWithoutPointsIsRefused) {
  EngineLogCapture capture;
  EXPECT_FALSE(Tweens::PathTo(*node, {}, 1.0f).IsAlive());
  EXPECT_TRUE(capture.HasErrorStartingWith("TweenManager.PathTo"));
}

TEST(LookRotationTest, ForwardPointsAlongTheDirectionAndUpStaysUp) {
  // Besides plain axes, the list has directions that are not of unit length and the two vertical
  // ones, where forward is parallel to the usual up.
  const Vector3 directions[] = {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 2, 3}, {0, 1, 0}, {0, -5, 0}};
  for (const Vector3& direction : directions) {
    const Quaternion rotation = LookRotation(direction);
    ExpectNear(rotation * Vector3::Forward(), direction.Normalized());
    const Vector3 up = rotation * Vector3::Up();
    // Up is perpendicular to forward and, unless forward is vertical, leans towards +y.
    EXPECT_NEAR(Vector3::Dot(up, direction.Normalized()), 0.0f, 1e-5f);
    if (direction.x != 0.0f || direction.z != 0.0f) {
      EXPECT_GE(up.y, 0.0f);
    }
  }
  // Zero gives no direction to face, so the result is no turn at all.
  EXPECT_EQ(LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST_F(TweenTest, LookAtTurnsTheNodeToFaceThePoint) {
  node->SetPosition({1, 1, 1});
  // The point lies along +x from the node, 90 degrees from its +z forward, so half time shows 45.
  Tween tween = Tweens::LookAt(*node, {11, 1, 1}, 1.0f);
  Frames(2);
  EXPECT_TRUE(tween.IsAlive());
  EXPECT_NEAR(Quaternion::Angle(node->Rotation(), Quaternion::Identity()), 45.0f, 1e-2f);
  Frames(2);
  ExpectNear(node->Rotation() * Vector3::Forward(), {1, 0, 0});
  ExpectNear(node->Rotation() * Vector3::Up(), {0, 1, 0});
  // A node standing on the point keeps its rotation.
  node->SetRotation(Quaternion::AboutZ(30));
  Tweens::LookAt(*node, node->Position(), 0.5f);
  Frames(2);
  // LookRotation of a zero direction is the identity; had the tween turned to that, the 30 degrees
  // would be lost.
  EXPECT_NEAR(Quaternion::Angle(node->Rotation(), Quaternion::AboutZ(30)), 0.0f, 1e-3f);
}

TEST_F(TweenTest, ScaleColourAndAlpha) {
  auto* renderer = node->AddComponent<SpriteRenderer>();
  renderer->SetColor({1, 1, 1, 1});
  Tweens::ScaleTo(*node, {3, 3, 1}, 1.0f);
  Tween fade = Tweens::FadeTo(*renderer, 0.0f, 1.0f);
  Frames(2);
  ExpectNear(node->LocalScale(), {2, 2, 1});
  EXPECT_NEAR(renderer->GetColor().a, 0.5f, 1e-5f);
  EXPECT_EQ(renderer->GetColor().r, 1.0f);
  Frames(2);
  EXPECT_EQ(renderer->GetColor().a, 0.0f);
  EXPECT_FALSE(fade.IsAlive());

  // Starts from what the fade left, white with alpha 0. Half way, red is 1 -> 0 at 0.5, green 1 ->
  // 0.5 at 0.75 and alpha 0 -> 1 at 0.5.
  Tweens::ColorTo(*renderer, {0, 0.5f, 1, 1}, 1.0f);
  Frames(2);
  const Color mid = renderer->GetColor();
  EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
  EXPECT_NEAR(mid.g, 0.75f, 1e-5f);
  EXPECT_NEAR(mid.a, 0.5f, 1e-5f);
}

TEST_F(TweenTest, ValueTweensThroughGettersAndSetters) {
  float value = 2.0f;
  Color color = Color::Black();
  Tweens::FloatTo([&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0f);
  Tweens::ColorTo([&] { return color; }, [&](const Color& c) { color = c; }, Color::White(), 1.0f);
  Frames(2);
  EXPECT_NEAR(value, 3.0f, 1e-5f);
  EXPECT_NEAR(color.g, 0.5f, 1e-5f);
  Frames(2);
  EXPECT_EQ(value, 4.0f);
  EXPECT_EQ(color, Color::White());
  EngineLogCapture capture;
  EXPECT_FALSE(Tweens::FloatTo(nullptr, [](float) {}, 1.0f, 1.0f).IsAlive());
  EXPECT_TRUE(capture.HasErrorStartingWith("TweenManager.FloatTo"));
}

// Both tweens write the same colour, and each must add just its own change. After one frame red
// has gained a quarter of its second and blue half of its half second. Alpha starts on both
// targets' value of 1, so neither tween changes it.
TEST_F(TweenTest, BlendableColourTweensAddUp) {
  Color color{0, 0, 0, 1};
  const auto get = [&] { return color; };
  const auto set = [&](const Color& c) { color = c; };
  Tweens::BlendableColorTo(get, set, {1, 0, 0, 1}, 1.0f);
  Tweens::BlendableColorTo(get, set, {0, 0, 1, 1}, 0.5f);
  Frames(1);
  EXPECT_NEAR(color.r, 0.25f, 1e-5f);
  EXPECT_NEAR(color.b, 0.5f, 1e-5f);
  Frames(3);
  EXPECT_NEAR(color.r, 1.0f, 1e-5f);
  EXPECT_NEAR(color.b, 1.0f, 1e-5f);
  EXPECT_NEAR(color.a, 1.0f, 1e-5f);
}

TEST_F(TweenTest, VectorValueTweensGoThroughTheirGetterAndSetter) {
  Vector2 flat{1, 1};
  Vector3 deep{0, 0, 0};
  int reads = 0;
  // The comma expression counts the read and then returns the value. Being relative, the tween
  // ends at (1, 1) + (5, -3) = (6, -2) and passes (3.5, -0.5) half way.
  Tweens::Vector2To([&] { return ++reads, flat; }, [&](const Vector2& v) { flat = v; }, {5, -3}, 1.0f)
      .SetRelative();
  Tweens::Vector3To([&] { return deep; }, [&](const Vector3& v) { deep = v; }, {4, 8, 12}, 1.0f)
      .SetLoops(2, LoopType::Yoyo);
  Frames(2);
  EXPECT_EQ(flat, Vector2(3.5f, -0.5f));
  ExpectNear(deep, {2, 4, 6});
  // At 1.5 s the yoyo is half way back, so it shows the same value as at 0.5 s; at 2 s it is on
  // zero again.
  Frames(4);
  EXPECT_EQ(flat, Vector2(6, -2));
  ExpectNear(deep, {2, 4, 6});
  Frames(2);
  EXPECT_EQ(deep, Vector3::Zero());
  EXPECT_EQ(reads, 1) << "the start value is read once";
  EXPECT_FALSE(Tweens::Vector3To(nullptr, [](const Vector3&) {}, {}, 1.0f).IsAlive());
}

struct AxisCase {
  AxisConstraint axis;
  Vector3 expectedEuler;
};

// Looking from the origin at (1, 1, 1): each constraint turns about its axis only.
TEST_F(TweenTest, LookAtTurnsOnlyAboutItsConstrainedAxis) {
  // EulerAngles reports turns below zero from 360 down: 315 about x is 45 degrees of looking up,
  // and 315 about z tilts the node's up towards the point.
  const AxisCase cases[] = {
      {AxisConstraint::Y, {0, 45, 0}},
      {AxisConstraint::X, {315, 0, 0}},
      {AxisConstraint::Z, {0, 0, 315}},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.axis));
    node->SetRotation(Quaternion::Identity());
    // A tween of zero seconds reaches its end on the first frame.
    Tweens::LookAt(*node, {1, 1, 1}, 0.0f).SetAxisConstraint(c.axis);
    Frames(1);
    ExpectNear(node->EulerAngles(), c.expectedEuler, 1e-3f);
  }
}

TEST_F(TweenTest, PathModesTurnTheNodeAlongTheWayAhead) {
  const Vector3 points[] = {{0, 0, 0}, {1, 1, 0}};
  Node* side = engine.CreateNode("side");
  Tweens::PathTo(*side, points, 1.0f, TweenSpace::World, PathType::Linear).SetLookAhead(0.1f).SetPathMode(
      PathMode::Sidescroller2D);
  Frames(1);
  // In this mode the node's x axis follows the path: the direction (1, 1, 0) is a turn of 45
  // degrees about z, with none about x or y.
  ExpectNear(side->EulerAngles(), {0, 0, 45}, 1e-3f);
}

}  // namespace
}  // namespace coil::test
