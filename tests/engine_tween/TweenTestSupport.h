#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenManager.h"

namespace coil::test {

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An engine with one node; frames of a quarter second unless told otherwise.
class TweenTest : public ::testing::Test {
protected:
  Engine engine;
  Node* node = engine.CreateNode("n");

  TweenManager& Manager() { return *TweenManager::Of(engine); }
  void Frames(int count, double seconds = 0.25) { engine.RunFrames(count, seconds); }
};

}  // namespace coil::test
