/*
 * Checks how nodes turn local position, rotation and scale into world values and back, through
 * parent chains, reparenting and a collapsed scale. The tests set local values on a small
 * hierarchy, read the world side, then often set the world side and read the local values derived
 * from it. Chains that rotate about z alone are compared exactly, while results that mix axes go
 * through ExpectNear or an angle, as they pick up rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

namespace coil {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
protected:
  Engine engine;
};

TEST_F(TransformTest, WorldPositionComposesTranslationRotationAndScale) {
  Node* parent = engine.CreateNode("p");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 2});
  Node* child = engine.CreateNode("c", parent);
  child->SetLocalPosition({1, 0, 0});
  // Scale, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (10,
  // 2, 0).
  ExpectNear(child->Position(), {10, 2, 0});
  ExpectNear(parent->InverseTransformPoint(child->Position()), {1, 0, 0});
  ExpectNear(parent->TransformPoint({0, 1, 0}), {8, 0, 0});

  child->SetPosition({10, -4, 5});
  // The inverse order: minus the parent position gives (0, -4, 5), turning back by 90 gives (-4,
  // 0, 5), and halving gives the local value.
  ExpectNear(child->LocalPosition(), {-2, 0, 2.5f});
  parent->SetLocalPosition({0, 0, 0});  // the cached child follows its parent
  ExpectNear(child->Position(), {0, -4, 5});
}

TEST_F(TransformTest, ZRotationsComposeExactly) {
  Node* a = engine.CreateNode("a");
  Node* b = engine.CreateNode("b", a);
  Node* c = engine.CreateNode("c", b);
  a->SetLocalEulerAngles({0, 0, 30});
  b->SetLocalEulerAngles({0, 0, 45});
  c->SetLocalEulerAngles({0, 0, 15});
  EXPECT_EQ(c->EulerAngles(), Vector3(0, 0, 90));
  a->SetLocalEulerAngles({0, 0, 300});
  // 300 + 45 + 15 is 360, which must wrap to exactly 0.
  EXPECT_EQ(c->EulerAngles(), Vector3(0, 0, 0));
  EXPECT_EQ(c->Rotation().x, 0.0f);
  EXPECT_EQ(c->Rotation().y, 0.0f);

  c->SetEulerAngles({0, 0, 10});
  EXPECT_EQ(c->EulerAngles(), Vector3(0, 0, 10));
  EXPECT_EQ(c->LocalEulerAngles(), Vector3(0, 0, 25));  // 10 - (300 + 45), wrapped
  c->SetLocalEulerAngles({0, 0, -90});
  EXPECT_EQ(c->LocalEulerAngles(), Vector3(0, 0, 270));
}

TEST_F(TransformTest, ThreeDimensionalRotationsRoundTrip) {
  Node* a = engine.CreateNode("a");
  a->SetLocalEulerAngles({30, 60, 10});
  ExpectNear(a->EulerAngles(), {30, 60, 10});
  Node* b = engine.CreateNode("b", a);
  b->SetRotation(Quaternion::Euler(10, 20, 30));
  ExpectNear(b->EulerAngles(), {10, 20, 30}, 1e-3f);
  // Quaternion::Euler applies z first, then x, then y.
  const Vector3 v = Quaternion::Euler(90, 90, 0) * Vector3(0, 0, 1);
  // Turning about x first takes +z to -y, which the turn about y leaves alone; the reverse order
  // would give (1, 0, 0).
  ExpectNear(v, {0, -1, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacement) {
  Node* a = engine.CreateNode("a");
  a->SetLocalPosition({5, 5, 0});
  a->SetLocalEulerAngles({0, 0, 90});
  a->SetLocalScale({2, 2, 1});
  Node* b = engine.CreateNode("b");
  b->SetLocalPosition({-3, 1, 0});
  b->SetLocalEulerAngles({0, 0, 30});
  b->SetLocalScale({0.5f, 0.5f, 1});
  Node* node = engine.CreateNode("n", a);
  node->SetLocalPosition({1, 2, 0});
  node->SetLocalEulerAngles({0, 0, 15});

  const Vector3 position = node->Position();
  const Vector3 scale = node->LossyScale();
  ASSERT_TRUE(node->SetParent(b));
  ExpectNear(node->Position(), position);
  EXPECT_EQ(node->EulerAngles(), Vector3(0, 0, 105));
  ExpectNear(node->LossyScale(), scale);
  // World scale 2 under a parent of scale 0.5 needs a local scale of 4.
  ExpectNear(node->LocalScale(), {4, 4, 1});

  ASSERT_TRUE(node->SetParent(nullptr));
  ExpectNear(node->LocalPosition(), position);
  EXPECT_EQ(node->LocalEulerAngles(), Vector3(0, 0, 105));

  ASSERT_TRUE(node->SetParent(a, false));  // keep local values instead
  ExpectNear(node->LocalPosition(), position);
}

TEST_F(TransformTest, ReparentingUnderThreeDimensionalRotation) {
  Node* a = engine.CreateNode("a");
  a->SetLocalEulerAngles({20, 40, 60});
  a->SetLocalPosition({1, 2, 3});
  Node* node = engine.CreateNode("n");
  node->SetLocalPosition({4, 5, 6});
  node->SetLocalEulerAngles({0, 0, 33});
  ASSERT_TRUE(node->SetParent(a));
  ExpectNear(node->Position(), {4, 5, 6});
  EXPECT_LT(Quaternion::Angle(node->Rotation(), Quaternion::AboutZ(33)), 0.01f);
}

TEST_F(TransformTest, ZeroScaleParentDoesNotPoison) {
  Node* a = engine.CreateNode("a");
  a->SetLocalScale({0, 0, 0});
  Node* b = engine.CreateNode("b", a);
  b->SetPosition({3, 3, 3});
  ExpectNear(b->Position(), {0, 0, 0});
  // Restoring the scale exposes what SetPosition stored: a division by the zero scale would have
  // left an infinity or NaN in the local position.
  a->SetLocalScale({1, 1, 1});
  EXPECT_TRUE(std::isfinite(b->Position().x));
}

}  // namespace
}  // namespace coil
