/*
 * Checks the two-component integer vector: quarter turns, normalising to length 1000, magnitudes
 * in both widths, componentwise operators and conversion from and to floats. Integer division
 * rounds halves away from zero, while the float constructor rounds them to even.
 */
#include "fixedpoint/VInt2.h"

#include <gtest/gtest.h>

#include <limits>

#include "fixedpoint/VInt3.h"

namespace coil {
namespace {

TEST(VInt2, RotateTurnsInQuarterSteps) {
  // One step maps (x, y) to (y, -x), and r counts modulo 4 for negative values too: -1 equals 3.
  // The smallest int is a multiple of 4 and leaves the vector alone.
  const struct {
    VInt2 v;
    std::int32_t r;
    VInt2 expected;
  } cases[] = {
      {{3, 4}, 1, {4, -3}},  {{3, 4}, 4, {3, 4}},  {{3, 4}, 0, {3, 4}},   {{3, 4}, 2, {-3, -4}},
      {{3, 4}, 3, {-4, 3}},  {{3, 4}, 5, {4, -3}}, {{3, 4}, -1, {-4, 3}}, {{3, 4}, -3, {4, -3}},
      {{3, 4}, -4, {3, 4}},  {{3, 4}, std::numeric_limits<std::int32_t>::min(), {3, 4}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VInt2::Rotate(c.v, c.r), c.expected) << "r = " << c.r;
  }
}

TEST(VInt2, NormalizeAndClamp) {
  VInt2 v(3, 4);
  v.Normalize();
  EXPECT_EQ(v, VInt2(600, 800));
  EXPECT_EQ(VInt2(0, 0).normalized(), VInt2::zero);
  EXPECT_EQ(VInt2(-50000, 0).normalized(), VInt2(-1000, 0));
  // Scaled by 100 only: the root of 20000 is taken as 141.
  EXPECT_EQ(VInt2(1, 1).normalized(), VInt2(709, 709));
  EXPECT_EQ(VInt2::ClampMagnitude({3000, 4000}, 1000), VInt2(600, 800));
  EXPECT_EQ(VInt2::ClampMagnitude({3000, 4000}, 5000), VInt2(3000, 4000));
  // 300000 * 100000 is 3 * 10^10, so scaling has to run in 64 bits.
  EXPECT_EQ(VInt2::ClampMagnitude({300000, 400000}, 100000), VInt2(60000, 80000));
}

TEST(VInt2, MagnitudesProductsAndHash) {
  const VInt2 v(3000, -4000);
  EXPECT_EQ(v.sqrMagnitude(), 25000000);
  EXPECT_EQ(v.sqrMagnitudeLong(), 25000000);
  EXPECT_EQ(v.magnitude(), 5000);
  const VInt2 big(50000, 50000);
  EXPECT_EQ(big.sqrMagnitudeLong(), 5000000000);
  // The int version wraps to 705032704, so long vectors need sqrMagnitudeLong().
  EXPECT_EQ(big.sqrMagnitude(), static_cast<std::int32_t>(5000000000 - 4294967296));
  EXPECT_EQ(VInt2::Dot({1, 2}, {3, 4}), 11);
  EXPECT_EQ(VInt2::DotLong({100000, 0}, {100000, 0}), 10000000000);
  EXPECT_EQ(VInt2::DetLong({1, 2}, {3, 4}), -2);
  EXPECT_EQ(VInt2(2, 3).GetHashCode(), 2 * 49157 + 3 * 98317);
  EXPECT_EQ(VInt2(2, -3).ToString(), "( 2, -3)");
}

TEST(VInt2, ComponentwiseOperations) {
  const VInt2 a(1, 5);
  const VInt2 b(4, -2);
  EXPECT_EQ(a + b, VInt2(5, 3));
  EXPECT_EQ(a - b, VInt2(-3, 7));
  EXPECT_EQ(-a, VInt2(-1, -5));
  EXPECT_EQ(a * 3, VInt2(3, 15));
  EXPECT_EQ(VInt2::Min(a, b), VInt2(1, -2));
  EXPECT_EQ(VInt2::Max(a, b), VInt2(4, 5));
  VInt2 c = a;
  c.Min(b);
  EXPECT_EQ(c, VInt2(1, -2));
  c = a;
  c.Max(b);
  EXPECT_EQ(c, VInt2(4, 5));
  EXPECT_EQ(VInt2(7, -7) * VFactor(1, 2), VInt2(4, -4));
  EXPECT_EQ(VInt2(7, -7) / VFactor(2, 1), VInt2(4, -4));
  // z is stored in y on the way in, and the way back sets the height to 0.
  EXPECT_EQ(VInt2::FromInt3XZ({1, 2, 3}), VInt2(1, 3));
  EXPECT_EQ(VInt2::ToInt3XZ({1, 3}), VInt3(1, 0, 3));
  EXPECT_TRUE(a.Equals(VInt2(1, 5)));
}

TEST(VInt2, FloatVectors) {
  // 1.5 and -2.5 are both ties and go to the even neighbours, 2 and -2.
  EXPECT_EQ(VInt2(Float2{0.0015f, -0.0025f}), VInt2(2, -2));
  const Float2 f = VInt2(1500, -250).vec2();
  EXPECT_FLOAT_EQ(f.x, 1.5f);
  EXPECT_FLOAT_EQ(f.y, -0.25f);
  EXPECT_FLOAT_EQ(static_cast<Float2>(VInt2(1, 0)).x, 0.001f);
}

}  // namespace
}  // namespace coil
