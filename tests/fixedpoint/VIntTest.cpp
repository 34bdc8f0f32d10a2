/*
 * Pins a fixed-point number that keeps its value as a 32-bit count of thousandths in i. Integers
 * go in as raw counts, while floats are multiplied by 1000 and rounded, so 1500 and 1.5f mean the
 * same value. The first test covers that float conversion, the second the arithmetic, comparison
 * and text built on the count.
 */
#include "fixedpoint/VInt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace coil {
namespace {

// A product beyond 32 bits saturates, as 3e6f would need 3000000000, and NaN becomes 0.
TEST(VInt, FromFloatRoundsTheSinglePrecisionProductTiesToEven) {
  const struct {
    float f;
    std::int32_t i;
  } cases[] = {
      {0.0005f, 0},  {0.0015f, 2},  {0.0025f, 2},   {-0.0015f, -2}, {-0.0025f, -2},
      {1.2345f, 1234}, {1.0f, 1000}, {-0.0004f, 0}, {3e6f, std::numeric_limits<std::int32_t>::max()},
      {-1e12f, std::numeric_limits<std::int32_t>::min()}, {std::nanf(""), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VInt(c.f).i, c.i) << c.f;
    EXPECT_EQ(static_cast<VInt>(c.f).i, c.i) << c.f;
  }
}

TEST(VInt, ConversionsArithmeticAndText) {
  const VInt a = 1500;
  EXPECT_FLOAT_EQ(a.scalar(), 1.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(a), 1.5f);
  EXPECT_EQ(static_cast<std::int64_t>(VInt(-7)), -7);
  EXPECT_EQ((a + VInt(500)).i, 2000);
  EXPECT_EQ((a - 2000).i, -500);
  // Addition wraps around instead of saturating as the float conversion does.
  EXPECT_EQ((VInt(std::numeric_limits<std::int32_t>::max()) + 1).i, std::numeric_limits<std::int32_t>::min());
  EXPECT_TRUE(a == VInt(1500));
  EXPECT_TRUE(a != VInt(1501));
  EXPECT_EQ(VInt::Min(3, -4).i, -4);
  EXPECT_EQ(VInt::Max(3, -4).i, 3);
  EXPECT_TRUE(a.Equals(1500));
  EXPECT_EQ(VInt(-42).GetHashCode(), -42);
  EXPECT_EQ(VInt(1).ToString(), "0.001");
  EXPECT_EQ(VInt(-1500).ToString(), "-1.5");
  EXPECT_EQ(VInt(100).ToString(), "0.1");
  EXPECT_EQ(VInt(0).ToString(), "0");
  EXPECT_EQ(VInt(1500).ToString(), "1.5");  // 1.5000001f at full precision
  EXPECT_EQ(VInt(123456789).ToString(), "123456.8");
}

}  // namespace
}  // namespace coil
