/*
 * Checks curve evaluation and the sorted key list behind it. Curves come from the factory
 * functions, from a key array or from single adds, and are read back through Evaluate, Keys and
 * Length. Two rules decide the expected indices: keys stay ordered by time, and a time already
 * taken refuses a second key. An index returned by one call can therefore point at another key
 * after a later add, move or removal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/AnimationCurve.h"

namespace coil {
namespace {

TEST(AnimationCurveTest, EvaluatesSegmentsAndHoldsTheEndValuesOutside) {
  const AnimationCurve line = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 30.0f);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  struct Case {
    const AnimationCurve* curve;
    float time;
    float expected;
  } cases[] = {
      {&line, 1.0f, 10.0f},  {&line, 2.0f, 20.0f},  {&line, 2.5f, 25.0f},
      {&line, 0.0f, 10.0f},  // before the first key
      {&line, 9.0f, 30.0f},  // after the last
      {&ease, 0.5f, 0.5f},   {&ease, 0.25f, 0.15625f},  // flat ends: 3t^2 - 2t^3
      {&ease, -std::numeric_limits<float>::infinity(), 0.0f},
      {&ease, std::numeric_limits<float>::infinity(), 1.0f},
      {&ease, std::numeric_limits<float>::quiet_NaN(), 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f) << "at " << c.time;
  }
  EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
  EXPECT_EQ(AnimationCurve::Linear(2.0f, 5.0f, 2.0f, 9.0f).Evaluate(2.0f), 5.0f);  // no division by a zero span
}

TEST(AnimationCurveTest, AnInfiniteTangentMakesAStep) {
  const float inf = std::numeric_limits<float>::infinity();
  // The infinite tangent is the outgoing one of the first key. It holds the value 1 over the whole
  // segment, so 0.99 still reads 1 and the jump to 5 comes at the second key.
  const Keyframe keys[] = {{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}};
  const AnimationCurve step(keys);
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, KeysStaySortedAndTimesUnique) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(Keyframe{2.0f, 20.0f}), 0);
  EXPECT_EQ(curve.AddKey(Keyframe{0.0f, 0.0f}), 0);
  EXPECT_EQ(curve.AddKey(Keyframe{1.0f, 10.0f}), 1);
  EXPECT_EQ(curve.AddKey(Keyframe{1.0f, 99.0f}), -1);  // that time is taken
  EXPECT_EQ(curve.AddKey(Keyframe{std::numeric_limits<float>::quiet_NaN(), 1.0f}), -1);
  ASSERT_EQ(curve.Length(), 3);
  EXPECT_EQ(curve.Keys()[1].value, 10.0f);

  // A move onto another key's time changes nothing.
  EXPECT_EQ(curve.MoveKey(0, Keyframe{2.0f, 7.0f}), -1);
  EXPECT_EQ(curve.Keys()[0], (Keyframe{0.0f, 0.0f}));
  // Moving key 0 from time 0 to 3 passes the keys at 1 and 2, so it lands at index 2, and the new
  // index is what the call returns.
  EXPECT_EQ(curve.MoveKey(0, Keyframe{3.0f, 30.0f}), 2);
  EXPECT_EQ(curve.Keys()[2].time, 3.0f);
  EXPECT_EQ(curve.MoveKey(3, Keyframe{}), -1);

  EXPECT_TRUE(curve.RemoveKey(0));
  EXPECT_FALSE(curve.RemoveKey(5));
  EXPECT_FALSE(curve.RemoveKey(-1));
  EXPECT_EQ(curve.Length(), 2);

  const Keyframe repeated[] = {{1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 2.0f}};
  curve.SetKeys(repeated);
  ASSERT_EQ(curve.Length(), 2);
  EXPECT_EQ(curve.Keys()[1].value, 1.0f);  // the first key of a time wins
}

TEST(AnimationCurveTest, KeysAddedByValueGetSmoothTangents) {
  AnimationCurve curve;
  curve.AddKey(0.0f, 0.0f);
  curve.AddKey(2.0f, 4.0f);
  curve.AddKey(1.0f, 1.0f);  // between: the slope from (0, 0) to (2, 4)
  EXPECT_FLOAT_EQ(curve.Keys()[1].inTangent, 2.0f);
  EXPECT_FLOAT_EQ(curve.Keys()[1].outTangent, 2.0f);
  EXPECT_FLOAT_EQ(curve.Keys()[2].inTangent, 2.0f);  // an end key: the slope to its neighbour, kept
  // Halfway from (1, 1) to (2, 4) with both tangents 2: 0.5 * 1 + 0.125 * 2 + 0.5 * 4 - 0.125 * 2
  // = 2.5.
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 2.5f);
}

}  // namespace
}  // namespace coil
