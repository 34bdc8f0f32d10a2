/*
 * Checks shakes of position, rotation and scale, and the camera and material shortcuts. A shake
 * swings a value about its start and must end exactly there, and the same seed must give the same
 * swings. Tests fix the seed where they compare shakes or need a known swing. The shortcut tests
 * also check what happens to running tweens once their camera or material is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenTestSupport.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/tween/CameraTweens.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/ShakeCurve.h"
#include "engine/tween/Tweens.h"

namespace coil::test {
namespace {

constexpr std::uint32_t kShakeSeed = 7;

// Runs the frames and notes the local position after each, so entry i is the state at (i + 1) x
// 0.25 seconds.
std::vector<Vector3> ShakenPositions(Engine& engine, Node& node, int frames) {
  std::vector<Vector3> positions;
  for (int i = 0; i < frames; ++i) {
    engine.RunFrame(0.25);
    positions.push_back(node.LocalPosition());
  }
  return positions;
}

struct ShakeSwingCase {
  bool fadeOut;
  // Swing 2 over swing 1: the opposite way, shrunk by the fade.
  float ratio;
};

// Four swings over a second, no randomness: one swing per quarter-second frame.
TEST_F(TweenTest, ShakeSwingsBackAndForthAndEndsExactlyWhereItBegan) {
  // With the fade, the swings at 0.25, 0.5 and 0.75 s have 0.75, 0.5 and 0.25 of the strength
  // left. The second is therefore 0.5 / 0.75 = 2/3 of the first and the third 1/3, while odd
  // swings point the same way.
  const ShakeSwingCase cases[] = {{false, -1.0f}, {true, -2.0f / 3.0f}};
  for (const ShakeSwingCase& c : cases) {
    SCOPED_TRACE(c.fadeOut);
    const Vector3 start{1, 2, 3};
    node->SetLocalPosition(start);
    Tween tween = Tweens::ShakePosition(*node, 1.0f, {2, 2, 0}, 4, 0.0f, c.fadeOut, ShakeRandomness::Full, kShakeSeed);
    const std::vector<Vector3> at = ShakenPositions(engine, *node, 4);
    const Vector3 first = at[0] - start;
    const float expected = c.fadeOut ? 2.0f * 0.75f : 2.0f;
    EXPECT_NEAR(first.Magnitude(), expected, 1e-4f);
    ExpectNear(at[1] - start, first * c.ratio);
    ExpectNear(at[2] - start, first * (c.fadeOut ? 1.0f / 3.0f : 1.0f));
    EXPECT_EQ(at[3], start);
    EXPECT_FALSE(tween.IsAlive());
  }
}

TEST_F(TweenTest, ShakesAreTheSameForOneSeedAndDifferForAnother) {
  Node* twin = engine.CreateNode("twin");
  Node* stranger = engine.CreateNode("stranger");
  for (Node* n : {node, twin}) Tweens::ShakePosition(*n, 2.0f, {1, 1, 1}, 10, 90.0f, true, ShakeRandomness::Full, kShakeSeed);
  Tweens::ShakePosition(*stranger, 2.0f, {1, 1, 1}, 10, 90.0f, true, ShakeRandomness::Full, kShakeSeed + 1);
  bool differs = false;
  // Seven frames are 1.75 s of the 2 s shake, so every comparison is made while it is still
  // running.
  for (int i = 0; i < 7; ++i) {
    engine.RunFrame(0.25);
    EXPECT_EQ(node->LocalPosition(), twin->LocalPosition());
    EXPECT_LE(node->LocalPosition().Magnitude(), Vector3(1, 1, 1).Magnitude());
    // One differing frame is enough, since two seeds need not differ on each.
    differs = differs || !(node->LocalPosition() == stranger->LocalPosition());
  }
  EXPECT_TRUE(differs);
}

// Neither shake is given a seed, yet two engines driven alike must match on every frame before the
// end.
TEST_F(TweenTest, ShakesWithoutASeedRepeatFromOneEngineToTheNext) {
  Engine second;
  Node* other = second.CreateNode("n");
  Tweens::ShakeScale(*node, 1.0f, {1, 1, 1});
  Tweens::ShakeScale(*other, 1.0f, {1, 1, 1});
  for (int i = 0; i < 3; ++i) {
    engine.RunFrame(0.25);
    second.RunFrame(0.25);
    EXPECT_EQ(node->LocalScale(), other->LocalScale());
  }
}

TEST_F(TweenTest, RotationShakeTurnsAboutTheStartAndComesBackToIt) {
  node->SetLocalRotation(Quaternion::Euler(0, 30, 0));
  const Quaternion start = node->LocalRotation();
  Tweens::ShakeRotation(*node, 1.0f, {0, 0, 20}, 4, 0.0f, false, ShakeRandomness::Full, kShakeSeed);
  engine.RunFrame(0.25);
  // One frame at four swings per second reaches swing 1, so the curve is asked for that swing
  // directly.
  const Vector3 swing = ShakeCurve::Swing(1, {0, 0, 20}, 4, 0.0f, false, ShakeRandomness::Full, kShakeSeed);
  const Quaternion expected = start * Quaternion::Euler(swing);
  // A quaternion and its negative are the same rotation, so a dot product of either 1 or -1 counts
  // as a match.
  EXPECT_NEAR(std::abs(Quaternion::Dot(node->LocalRotation(), expected)), 1.0f, 1e-5f);
  Frames(3);
  EXPECT_EQ(node->LocalRotation(), start);
}

TEST_F(TweenTest, CameraShortcutsDriveTheCameraAndDieWithIt) {
  Camera* camera = node->AddComponent<Camera>();
  camera->SetOrthographicSize(5.0f);
  camera->SetBackgroundColor(Color(0, 0, 0, 1));
  Tween size = CameraTweens::OrthoSizeTo(*camera, 10.0f, 1.0f);
  CameraTweens::BackgroundColorTo(*camera, Color(1, 0, 1, 1), 1.0f);
  Tween shake = CameraTweens::ShakePosition(*camera, 1.0f, {1, 1, 0}, 4, 0.0f, false, ShakeRandomness::Full, kShakeSeed);
  Frames(2);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7.5f);
  EXPECT_EQ(camera->BackgroundColor(), Color(0.5f, 0, 0.5f, 1));
  EXPECT_NE(node->LocalPosition(), Vector3::Zero());
  // Destroys the component but not its node. The size tween drives the camera and ends on the next
  // frame, while the shake drives the node and plays on.
  camera->DestroyNow();
  Frames(1);
  EXPECT_FALSE(size.IsAlive());
  EXPECT_TRUE(shake.IsAlive()) << "the shake belongs to the camera's node";
}

TEST_F(TweenTest, MaterialShortcutsDriveANamedPropertyWhileTheMaterialLives) {
  auto material = std::make_shared<Material>("glow");
  material->SetColor("_Color", Color(0, 0, 0, 1));
  material->SetFloat("_Power", 2.0f);
  MaterialTweens::ColorTo(material, "_Color", Color(1, 1, 0, 1), 1.0f);
  MaterialTweens::FadeTo(material, "_Tint", 0.5f, 1.0f);
  MaterialTweens::FloatTo(material, "_Power", 4.0f, 1.0f);
  Frames(2);
  EXPECT_EQ(material->GetColor("_Color"), Color(0.5f, 0.5f, 0, 1));
  // White has alpha 1, so half way to 0.5 it is 0.75.
  EXPECT_FLOAT_EQ(material->GetColor("_Tint").a, 0.75f) << "an unset colour starts from white";
  EXPECT_FLOAT_EQ(material->GetFloat("_Power"), 3.0f);
  material.reset();
  // Six frames in all pass the tweens' one second, after which none may be left in the manager.
  Frames(4);
  EXPECT_EQ(Manager().AliveCount(), 0u) << "with the material gone, the tweens run out";
  EXPECT_FALSE(MaterialTweens::ColorTo(nullptr, "_Color", Color(), 1.0f).IsAlive());
}

}  // namespace
}  // namespace coil::test
