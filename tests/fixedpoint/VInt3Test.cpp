/*
 * Checks the three-component integer vector, in which 1000 stands for one unit. The tests cover
 * conversions, magnitudes, products, normalising, movement, interpolation, rotation and angles.
 * Two rounding rules live side by side: float operations round halves to even, integer divisions
 * round them away from zero. Several functions ignore one axis, and the rows give that axis a
 * value that would show if it were used.
 */
#include "fixedpoint/VInt3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace coil {
namespace {

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

TEST(VInt3, Constants) {
  EXPECT_EQ(VInt3::zero, VInt3(0, 0, 0));
  EXPECT_EQ(VInt3::one, VInt3(1000, 1000, 1000));
  EXPECT_EQ(VInt3::half, VInt3(500, 500, 500));
  EXPECT_EQ(VInt3::forward, VInt3(0, 0, 1000));
  EXPECT_EQ(VInt3::up, VInt3(0, 1000, 0));
  EXPECT_EQ(VInt3::right, VInt3(1000, 0, 0));
  EXPECT_EQ(VInt3::Precision, 1000);
}

TEST(VInt3, FloatConversionsRoundTiesToEven) {
  EXPECT_EQ(VInt3(Float3{0.0015f, -0.0025f, 1.0f}), VInt3(2, -2, 1000));
  const Float3 f = VInt3(1500, -250, 1).vec3();
  EXPECT_FLOAT_EQ(f.x, 1.5f);
  EXPECT_FLOAT_EQ(f.y, -0.25f);
  EXPECT_FLOAT_EQ(static_cast<Float3>(VInt3(0, 0, 2)).z, 0.002f);
  const VInt3 v(1000, 3, -3);
  EXPECT_EQ(v * 0.5f, VInt3(500, 2, -2));
  EXPECT_EQ(v * 0.5, VInt3(500, 2, -2));
  EXPECT_EQ(v / 2.0f, VInt3(500, 2, -2));
  const Float3 factors{0.5f, 0.5f, 1.5f};
  // -3 * 1.5 is -4.5, a tie that goes to the even -4.
  EXPECT_EQ(v * factors, VInt3(500, 2, -4));
  // Float division by zero does not raise: the infinities end at the limits of int, by the sign of
  // each component.
  EXPECT_EQ(v / 0.0f, VInt3(std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
                            kInt32Min));
}

TEST(VInt3, MagnitudesInTheirWidths) {
  const VInt3 v(3000, 4000, 12000);
  EXPECT_EQ(v.magnitude(), 13000);
  EXPECT_EQ(v.costMagnitude(), 13000);
  EXPECT_EQ(v.sqrMagnitudeLong(), 169000000);
  EXPECT_EQ(v.unsafeSqrMagnitude(), 169000000);
  EXPECT_DOUBLE_EQ(v.sqrMagnitude(), 169000000.0);
  // Units differ between these three: worldMagnitude() and safeSqrMagnitude() are in whole units
  // (13 and 13 * 13), while safeMagnitude() stays in thousandths.
  EXPECT_FLOAT_EQ(v.worldMagnitude(), 13.0f);
  EXPECT_FLOAT_EQ(v.safeMagnitude(), 13000.0f);
  EXPECT_FLOAT_EQ(v.safeSqrMagnitude(), 169.0f);
  // The height of 999 must not count: 3000 and 4000 alone give 5000.
  const VInt3 flat(3000, 999, 4000);
  EXPECT_EQ(flat.magnitude2D(), 5000);
  EXPECT_EQ(flat.sqrMagnitudeLong2D(), 25000000);
  const VInt3 big(50000, 0, 0);
  EXPECT_EQ(big.sqrMagnitudeLong(), 2500000000);
  EXPECT_EQ(big.unsafeSqrMagnitude(), static_cast<std::int32_t>(2500000000 - 4294967296));
  EXPECT_EQ(VInt3(1, 2, 3).XZSqrMagnitude({4, 100, 7}), 25);
  EXPECT_TRUE(VInt3(1, 2, 3).IsEqualXZ({1, 9, 3}));
  EXPECT_FALSE(VInt3(1, 2, 3).IsEqualXZ({1, 2, 4}));
}

TEST(VInt3, ComponentwiseOperations) {
  const VInt3 a(1, -2, 3);
  const VInt3 b(4, 5, -6);
  EXPECT_EQ(a + b, VInt3(5, 3, -3));
  EXPECT_EQ(a - b, VInt3(-3, -7, 9));
  EXPECT_EQ(-a, VInt3(-1, 2, -3));
  EXPECT_EQ(a * 2, VInt3(2, -4, 6));
  EXPECT_EQ(a * b, VInt3(4, -10, -18));
  EXPECT_EQ(VInt3(7, -7, 2) * VFactor(1, 2), VInt3(4, -4, 1));
  EXPECT_EQ(VInt3(7, -7, 2) / VFactor(2, 1), VInt3(4, -4, 1));
  // Halves go down here, not away from zero: -1.5 becomes -2 and 1.5 becomes 1.
  EXPECT_EQ(VInt3(-3, 3, 4).DivBy2(), VInt3(-2, 1, 2));
  EXPECT_EQ(VInt3(1, 2, 3).Normal2D(), VInt3(3, 2, -1));
  // The smallest int has no positive counterpart and comes back unchanged, so abs() can return a
  // negative component.
  EXPECT_EQ(VInt3(-1, kInt32Min, 5).abs(), VInt3(1, kInt32Min, 5));
  EXPECT_EQ(VInt3(1, 2, 3).xz(), VInt2(1, 3));
  VInt3 indexed(1, 2, 3);
  indexed[1] = 20;
  // An index other than 0 or 1 reaches z, including 7 and -1; there is no range check.
  indexed[7] = 30;
  EXPECT_EQ(indexed, VInt3(1, 20, 30));
  EXPECT_EQ(indexed[0], 1);
  EXPECT_EQ(indexed[-1], 30);
  EXPECT_EQ(VInt3::Dot(a, b), -24);
  EXPECT_EQ(VInt3::DotLong({100000, 0, 0}, {100000, 0, 0}), 10000000000);
  EXPECT_EQ(VInt3::DotXZLong(a, b), -14);
  EXPECT_EQ(VInt3(1, -2, 3).ToString(), "( 1, -2, 3)");
  EXPECT_EQ(static_cast<std::string>(VInt3(0, 0, 0)), "( 0, 0, 0)");
  EXPECT_EQ(VInt3(1, 1, 1).GetHashCode(), 73856093 ^ 19349663 ^ 83492791);
  EXPECT_TRUE(a.Equals(VInt3(1, -2, 3)));
}

TEST(VInt3, CrossRoundsEachTermBy1000) {
  // Dividing by 1000 keeps the scale: the cross product of two unit axes is again 1000 long.
  EXPECT_EQ(VInt3::Cross({1000, 0, 0}, {0, 1000, 0}), VInt3(0, 0, 1000));
  EXPECT_EQ(VInt3::Cross({0, 1000, 0}, {1000, 0, 0}), VInt3(0, 0, -1000));
  // 3 * 500 / 1000 is 1.5 and rounds to 2.
  EXPECT_EQ(VInt3::Cross({3, 0, 0}, {0, 500, 0}), VInt3(0, 0, 2));
  EXPECT_EQ(VInt3::Cross({-3, 0, 0}, {0, 500, 0}), VInt3(0, 0, -2));
}

TEST(VInt3, Normalisation) {
  // Zero stays zero instead of dividing by a zero length, and a negative length reverses the
  // direction. (1, 1, 1) gives 578, not 577, because of the truncated root: at a scale of 100 the
  // root of 30000 is 173, and 100000 / 173 is 578.
  const struct {
    VInt3 v;
    std::int32_t length;
    VInt3 expected;
  } cases[] = {
      {{3, 4, 0}, 1000, {600, 800, 0}},       {{0, 0, 0}, 1000, {0, 0, 0}},
      {{0, -7, 0}, 1000, {0, -1000, 0}},      {{1, 1, 1}, 1000, {578, 578, 578}},
      {{300000, 400000, 0}, 5, {3, 4, 0}},    {{3, 4, 0}, -1000, {-600, -800, 0}},
  };
  for (const auto& c : cases) {
    VInt3 v = c.v;
    EXPECT_EQ(v.NormalizeTo(c.length), c.expected) << c.v;
    EXPECT_EQ(v, c.expected) << "in place: " << c.v;
  }
  VInt3 up(0, 0, 5000);
  // Normalize() returns the length from before the call, and 0 tells the caller that there was no
  // direction.
  EXPECT_EQ(up.Normalize(), 5000);
  EXPECT_EQ(up, VInt3(0, 0, 1000));
  VInt3 zero;
  EXPECT_EQ(zero.Normalize(), 0);
  EXPECT_EQ(zero, VInt3::zero);
  VInt3 slanted(3000, 0, -4000);
  EXPECT_EQ(slanted.Normalize(), 5000);
  EXPECT_EQ(slanted, VInt3(600, 0, -800));
}

TEST(VInt3, MoveTowardsStopsAtTheTarget) {
  EXPECT_EQ(VInt3::MoveTowards({0, 0, 0}, {0, 0, 1000}, 300), VInt3(0, 0, 300));
  EXPECT_EQ(VInt3::MoveTowards({0, 0, 0}, {0, 0, 1000}, 1000), VInt3(0, 0, 1000));
  EXPECT_EQ(VInt3::MoveTowards({0, 0, 0}, {0, 0, 1000}, 5000), VInt3(0, 0, 1000));
  // Start and target coincide, so the distance is zero and no division by it may happen.
  EXPECT_EQ(VInt3::MoveTowards({100, 100, 100}, {100, 100, 100}, 0), VInt3(100, 100, 100));
  // The distance is 5000, so a step of 500 covers a tenth of (3000, 4000).
  EXPECT_EQ(VInt3::MoveTowards({1000, 0, 0}, {4000, 4000, 0}, 500), VInt3(1300, 400, 0));
}

TEST(VInt3, Interpolation) {
  const VInt3 a(0, 0, 0);
  const VInt3 b(1000, -1000, 5);
  // The last component is 2.5: the float form rounds it to the even 2, the integer forms below
  // round it up to 3.
  EXPECT_EQ(VInt3::Lerp(a, b, 0.5f), VInt3(500, -500, 2));
  EXPECT_EQ(VInt3::Lerp(a, b, VFactor(1, 2)), VInt3(500, -500, 3));
  EXPECT_EQ(VInt3::Lerp(a, b, 1, 2), VInt3(500, -500, 3));
  EXPECT_EQ(VInt3::Lerp({10, 20, 30}, {10, 20, 30}, 0.3f), VInt3(10, 20, 30));
  EXPECT_EQ(VInt3::Lerp(a, b, VFactor(0, 1)), a);
  EXPECT_THROW(VInt3::Lerp(a, b, 1, 0), std::domain_error);
}

TEST(VInt3, Rotations) {
  // Positive degrees turn +z toward +x.
  EXPECT_EQ(VInt3::forward.RotateY(90), VInt3(1000, 0, 0));
  EXPECT_EQ(VInt3::forward.RotateY(VFactor::pi), VInt3(0, 0, -1000));
  // The height is dropped and the result normalised to 1000, even for an angle of 0.
  EXPECT_EQ(VInt3(0, 700, 2000).RotateY(0), VInt3(0, 0, 1000));
  // In the XY plane positive degrees turn clockwise, from +x to -y.
  EXPECT_EQ(VInt3::VecRotationMatrix({1000, 0, 0}, 90), VInt3(0, -1000, 0));
  EXPECT_EQ(VInt3::VecRotationMatrix({1000, 0, 0}, -90), VInt3(0, 1000, 0));
  EXPECT_EQ(VInt3::VecRotationMatrix({0, 2000, 0}, 0), VInt3(0, 1000, 0));
}

TEST(VInt3, LimitedTurnInTheXYPlane) {
  const VInt3 east(1000, 0, 0);
  // The turn goes toward the target's side and stops at the limit: 866 and 500 are the cosine and
  // sine of 30 degrees times 1000.
  EXPECT_EQ(VInt3::GetNewDirInXYByLimitDegree(east, {0, 1000, 0}, 30), VInt3(866, 500, 0));
  EXPECT_EQ(VInt3::GetNewDirInXYByLimitDegree(east, {0, -1000, 0}, 30), VInt3(866, -500, 0));
  // Within the limit the target direction is taken as it is.
  EXPECT_EQ(VInt3::GetNewDirInXYByLimitDegree(east, {2000, 100, 0}, 30), VInt3(2000, 100, 0));
  // A turn of exactly the limit is turned by the limit.
  EXPECT_EQ(VInt3::GetNewDirInXYByLimitDegree(east, {0, 1000, 0}, 90), VInt3(0, 1000, 0));
}

TEST(VInt3, Angles) {
  EXPECT_FLOAT_EQ(VInt3::Angle({1000, 0, 0}, {0, 1000, 0}), std::numbers::pi_v<float> / 2);
  EXPECT_FLOAT_EQ(VInt3::Angle({1000, 0, 0}, {-3000, 0, 0}), std::numbers::pi_v<float>);
  // The dot product is taken in 64 bits: 1e10 does not fit an int.
  EXPECT_NEAR(VInt3::Angle({100000, 0, 0}, {100000, 100000, 0}), std::numbers::pi_v<float> / 4, 1e-5);
  // A zero vector has no angle: the float form answers NaN, while the integer form below raises
  // because it would divide by zero.
  EXPECT_TRUE(std::isnan(VInt3::Angle({0, 0, 0}, {1, 0, 0})));
  EXPECT_EQ(VInt3::AngleInt({1000, 0, 0}, {0, 1000, 0}), VFactor(15708, 10000));
  EXPECT_EQ(VInt3::AngleInt({1000, 0, 0}, {-1000, 0, 0}).nom, 31416);
  EXPECT_THROW(VInt3::AngleInt({0, 0, 0}, {1000, 0, 0}), std::domain_error);
}

}  // namespace
}  // namespace coil
