/*
 * Checks that Common::DOLookAt returns a half-second tween that turns a node at (2, 0, 0) to face
 * -z with up still +y, and a dead handle for a null node.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "res/Common.h"

namespace coil::test {
namespace {

TEST_F(TweenTest, CommonDOLookAtTurnsTheTargetTowardsThePoint) {
  node->SetPosition({2, 0, 0});
  Tween tween = Common::DOLookAt(node, {2, 0, -5}, 0.5f);
  EXPECT_TRUE(tween.IsAlive());
  EXPECT_EQ(tween.Duration(), 0.5f);
  Frames(2);
  EXPECT_FALSE(tween.IsAlive());
  ExpectNear(node->Rotation() * Vector3::Forward(), {0, 0, -1});
  ExpectNear(node->Rotation() * Vector3::Up(), {0, 1, 0});
  EXPECT_FALSE(Common::DOLookAt(nullptr, {0, 0, 0}, 1.0f).IsAlive());
}

}  // namespace
}  // namespace coil::test
