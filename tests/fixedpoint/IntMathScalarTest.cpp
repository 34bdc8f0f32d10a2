/*
 * Checks the scalar half of IntMath: rounding division, integer square roots, clamping,
 * interpolation and powers of two. Division is pinned first because Lerp follows the same rounding
 * rule. Values at the ends of the 32-bit and 64-bit ranges fix where results wrap, and the roots
 * are tested by their defining property instead of by a second implementation.
 */
#include "fixedpoint/IntMath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace coil {
namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();

struct DivideCase {
  std::int64_t a;
  std::int64_t b;
  std::int64_t expected;
};

TEST(IntMathDivide, RoundsHalfAwayFromZeroInBothWidths) {
  const DivideCase cases[] = {
      {7, 2, 4},   {-7, 2, -4}, {5, 3, 2},   {-5, 3, -2}, {7, -2, -4}, {-7, -2, 4},
      {1, 2, 1},   {-1, 2, -1}, {1, 3, 0},   {0, 5, 0},   {0, -5, 0},  {6, 4, 2},
      {10, 4, 3},  {9, 1, 9},   {9, -1, -9}, {-9, -1, 9}, {2, 4, 1},   {-2, 4, -1},
  };
  for (const DivideCase& c : cases) {
    EXPECT_EQ(IntMath::Divide(c.a, c.b), c.expected) << c.a << " / " << c.b;
    // The rows are small enough that these casts lose nothing, so one table serves both widths.
    const auto a32 = static_cast<std::int32_t>(c.a);
    const auto b32 = static_cast<std::int32_t>(c.b);
    EXPECT_EQ(IntMath::Divide(a32, b32), c.expected) << c.a << " / " << c.b << " in 32 bits";
    EXPECT_EQ(IntMath::DivideInt(a32, b32), c.expected);
  }
}

TEST(IntMathDivide, WrapsWhereTheRoundingTermOverflows) {
  // a + b / 2 wraps: the rule is computed in the operands' width.
  EXPECT_EQ(IntMath::Divide(kIntMax, 2), -1073741824);
  // kLongMax + 2 wraps to kLongMin + 1, which is then divided by 4.
  EXPECT_EQ(IntMath::Divide(kLongMax, std::int64_t{4}), (kLongMin + 1) / 4);
  // The true quotient 2^31 does not fit an int, and a plain C++ division would be undefined here.
  // The result must wrap back to kIntMin.
  EXPECT_EQ(IntMath::Divide(kIntMin, -1), kIntMin);
  EXPECT_EQ(IntMath::Divide(kLongMin, std::int64_t{-1}), kLongMin);
  EXPECT_EQ(IntMath::Divide(kIntMin, kIntMin), 0);  // INT_MIN - 2^30 wraps to 2^30
}

TEST(IntMathDivide, ZeroDivisorRaises) {
  EXPECT_THROW(IntMath::Divide(std::int64_t{5}, std::int64_t{0}), std::domain_error);
  EXPECT_THROW(IntMath::Divide(5, 0), std::domain_error);
  EXPECT_THROW(IntMath::Divide(std::int64_t{0}, std::int64_t{0}), std::domain_error);
}

TEST(IntMathDivide, MixedWidthsDivideIn64Bits) {
  EXPECT_EQ(IntMath::Divide(std::int64_t{1} << 40, 3), IntMath::Divide(std::int64_t{1} << 40, std::int64_t{3}));
  EXPECT_EQ(IntMath::Divide(7, std::int64_t{-2}), -4);
}

// floor(sqrt(a)) checked exactly with 128-bit squares.
bool IsFloorRoot(std::uint64_t a, std::uint64_t root) {
  // 64 bits are not enough: for a root of 2^32 - 1 the square of r + 1 is 2^64.
  const unsigned __int128 r = root;
  return r * r <= a && (r + 1) * (r + 1) > a;
}

TEST(IntMathSqrt, EdgeCases) {
  EXPECT_EQ(IntMath::SqrtLong(-5), 0);
  EXPECT_EQ(IntMath::SqrtLong(0), 0);
  EXPECT_EQ(IntMath::SqrtLong(kLongMin), 0);
  EXPECT_EQ(IntMath::SqrtLong(std::int64_t{1} << 32), 65536);
  EXPECT_EQ(IntMath::SqrtLong((std::int64_t{1} << 32) - 1), 65535);
  EXPECT_EQ(IntMath::SqrtLong(kLongMax), 3037000499);
  EXPECT_EQ(IntMath::Sqrt32(15), 3u);
  EXPECT_EQ(IntMath::Sqrt32(16), 4u);
  EXPECT_EQ(IntMath::Sqrt32(0xFFFFFFFFu), 65535u);
  EXPECT_EQ(IntMath::Sqrt64(0xFFFFFFFFFFFFFFFFull), 0xFFFFFFFFull);
  EXPECT_EQ(IntMath::Sqrt(25), 5);
  // Roots of 2^62 and above do not fit an int and wrap.
  EXPECT_EQ(IntMath::Sqrt(kLongMax), static_cast<std::int32_t>(3037000499u));
}

TEST(IntMathSqrt, IsTheFloorRootAroundEverySquare) {
  for (std::uint64_t r = 1; r < (1ull << 32); r = r * 3 + 1) {
    // r * r - 1 is the last value whose root is r - 1, and r * r + 2 * r, which is (r + 1)^2 - 1,
    // the last whose root is r. An error of one in the root shows at these borders.
    for (const std::uint64_t a : {r * r - 1, r * r, r * r + 1, r * r + 2 * r}) {
      ASSERT_TRUE(IsFloorRoot(a, IntMath::Sqrt64(a))) << a;
      if (a <= 0xFFFFFFFFull) {
        ASSERT_TRUE(IsFloorRoot(a, IntMath::Sqrt32(static_cast<std::uint32_t>(a)))) << a;
      }
      if (a <= static_cast<std::uint64_t>(kLongMax)) {
        ASSERT_TRUE(IsFloorRoot(a, static_cast<std::uint64_t>(IntMath::SqrtLong(static_cast<std::int64_t>(a))))) << a;
      }
    }
  }
  // The fixed seed makes the run repeatable. It must not be zero, since the shifts and xors below
  // would then yield zero forever.
  std::uint64_t state = 88172645463325252ull;
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // Shifting by 0 to 63 spreads the samples over small and large magnitudes; unshifted values
    // would nearly all be huge.
    const std::uint64_t a = state >> (i % 64);
    ASSERT_TRUE(IsFloorRoot(a, IntMath::Sqrt64(a))) << a;
  }
}

TEST(IntMathScalar, ClampMaxAndLerp) {
  EXPECT_EQ(IntMath::Clamp(-3, 0, 10), 0);
  EXPECT_EQ(IntMath::Clamp(13, 0, 10), 10);
  EXPECT_EQ(IntMath::Clamp(7, 0, 10), 7);
  EXPECT_EQ(IntMath::Max(-3, -8), -3);
  // (src * den + (dest - src) * nom) / den, rounded half away from zero.
  EXPECT_EQ(IntMath::Lerp(0, 10, 1, 4), 3);
  EXPECT_EQ(IntMath::Lerp(0, -10, 1, 4), -3);
  EXPECT_EQ(IntMath::Lerp(100, 200, 3, 3), 200);
  EXPECT_EQ(IntMath::Lerp(std::int64_t{0}, std::int64_t{1} << 40, std::int64_t{1}, std::int64_t{2}),
            std::int64_t{1} << 39);
  // The 32-bit form wraps where the 64-bit form does not.
  const std::int64_t dest = 100000;
  const std::int64_t nom = 50000;
  EXPECT_EQ(IntMath::Lerp(std::int64_t{0}, dest, nom, dest), 50000);
  // 100000 * 50000 is 5000000000, which wraps to 705032704 in 32 bits; divided by 100000 that
  // rounds to 7050 instead of 50000.
  EXPECT_EQ(IntMath::Lerp(0, 100000, 50000, 100000), 7050);
}

TEST(IntMathScalar, PowersOfTwo) {
  // Powers of two map to themselves and 0 stays 0. Above 2^30 the next power is 2^31, which wraps
  // to kIntMin.
  const std::pair<std::int32_t, std::int32_t> ceilings[] = {
      {5, 8}, {8, 8}, {1, 1}, {2, 2}, {3, 4}, {0, 0}, {1000, 1024}, {1 << 30, 1 << 30}, {(1 << 30) + 1, kIntMin}};
  for (const auto& [x, expected] : ceilings) {
    EXPECT_EQ(IntMath::CeilPowerOfTwo(x), expected) << x;
  }
  // Zero counts as a power of two here, and so does kIntMin, whose top bit is its only set bit. A
  // caller that must exclude them has to check the sign itself.
  EXPECT_TRUE(IntMath::IsPowerOfTwo(0));
  EXPECT_TRUE(IntMath::IsPowerOfTwo(1));
  EXPECT_TRUE(IntMath::IsPowerOfTwo(1024));
  EXPECT_TRUE(IntMath::IsPowerOfTwo(kIntMin));
  EXPECT_FALSE(IntMath::IsPowerOfTwo(6));
  EXPECT_FALSE(IntMath::IsPowerOfTwo(-4));
}

}  // namespace
}  // namespace coil
