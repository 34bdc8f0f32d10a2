/*
 * Checks easing curves by value: exact ends and clamping outside 0 to 1, known points in between,
 * the symmetry of In and Out pairs, and conversion between curves and names.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace coil::test {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  // Relies on the Ease values running from 0 to kEaseCount - 1 without gaps.
  for (int i = 0; i < kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(ease));
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    // Close to the ends the curves approach their end values continuously.
    EXPECT_NEAR(EaseValue(ease, 1e-4f), 0.0f, 0.01f);
    // The tolerance leaves room for curves that jump at the end: OutExpo, 1 - 2^(-10t), is still
    // at about 0.999 here.
    EXPECT_NEAR(EaseValue(ease, 1.0f - 1e-4f), 1.0f, 0.01f);
    Ease parsed = Ease::Linear;
    // Linear is also the initial value of parsed, so for that curve just the return value proves
    // the lookup.
    EXPECT_TRUE(EaseFromName(EaseName(ease), parsed));
    EXPECT_EQ(parsed, ease);
  }
}

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Some Back and Elastic rows lie outside 0 to 1, so overshoot has to survive. InOutQuad is 2 * t *
// t in its first half, giving 0.125 at 0.25.
TEST(EaseTest, KnownValues) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InSine, 0.5f, 0.29289f},
      {Ease::OutSine, 0.5f, 0.70711f},   {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InOutExpo, 0.5f, 0.5f},      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.5f, 0.5f},      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::OutElastic, 0.1f, 1.25f},
      {Ease::InElastic, 0.9f, -0.25f},   {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f);
  }
}

TEST(EaseTest, InAndOutMirrorEachOther) {
  const Ease pairs[][2] = {{Ease::InQuad, Ease::OutQuad},     {Ease::InCubic, Ease::OutCubic},
                           {Ease::InSine, Ease::OutSine},     {Ease::InExpo, Ease::OutExpo},
                           {Ease::InBack, Ease::OutBack},     {Ease::InElastic, Ease::OutElastic},
                           {Ease::InBounce, Ease::OutBounce}};
  for (const auto& pair : pairs) {
    for (float t = 0.05f; t < 1.0f; t += 0.1f) {
      // For example, InQuad at 0.25 is 0.0625, and 1 - OutQuad(0.75) is 1 - 0.9375, the same.
      EXPECT_NEAR(EaseValue(pair[0], t), 1.0f - EaseValue(pair[1], 1.0f - t), 1e-4f) << EaseName(pair[0]) << " " << t;
    }
  }
}

TEST(EaseTest, UnknownNameIsRefused) {
  Ease ease = Ease::OutBack;
  // Matching is case-sensitive, and a failed lookup must leave the caller's value as it was.
  EXPECT_FALSE(EaseFromName("outquad", ease));
  EXPECT_EQ(ease, Ease::OutBack);
}

}  // namespace
}  // namespace coil::test
