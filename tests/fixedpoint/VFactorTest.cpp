/*
 * Checks the fraction type VFactor: ordering, arithmetic, conversions, sign tests, strip and text.
 * Denominators may be negative or zero, and results are not reduced, so equal values can have
 * different terms. For that reason the arithmetic tests look at nom and den directly, where ==
 * would accept any equal fraction.
 */
#include "fixedpoint/VFactor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace coil {
namespace {

TEST(VFactor, ConstantsAndDefault) {
  EXPECT_EQ(VFactor::zero.nom, 0);
  EXPECT_EQ(VFactor::zero.den, 1);
  EXPECT_EQ(VFactor::one.nom, 1);
  EXPECT_EQ(VFactor::pi.nom, 31416);
  EXPECT_EQ(VFactor::halfpi.nom, 15708);
  EXPECT_EQ(VFactor::twoPi.nom, 62832);
  EXPECT_EQ(VFactor::twoPi.den, 10000);
  // A default value is 0/1, not 0/0, so it converts to zero without raising.
  EXPECT_EQ(VFactor().nom, 0);
  EXPECT_EQ(VFactor().den, 1);
}

struct OrderCase {
  VFactor a;
  VFactor b;
  bool less;
  bool equal;
};

TEST(VFactor, OrderingCrossMultipliesAndHonoursNegativeDenominators) {
  // Each side's nom is multiplied by the other's den, and a single negative den reverses the
  // comparison. For 1/-2 against 0/1 the products are 1 and 0, which alone would say "not less".
  // In 5/-1 against -6/-1 the two reversals cancel: -5 < 6.
  const OrderCase cases[] = {
      {{1, 2}, {2, 3}, true, false},    {{1, -2}, {0, 1}, true, false},  {{2, 3}, {1, 2}, false, false},
      {{1, 2}, {2, 4}, false, true},    {{-1, -2}, {1, 2}, false, true}, {{1, -2}, {-1, 2}, false, true},
      {{-3, 4}, {1, -4}, true, false},  {{5, -1}, {-6, -1}, true, false}, {{3, 1}, {-2, -1}, false, false},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(c.a < c.b, c.less);
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.a != c.b, !c.equal);
    EXPECT_EQ(c.a.Equals(c.b), c.equal);
    EXPECT_EQ(c.a <= c.b, c.less || c.equal);
    EXPECT_EQ(c.a > c.b, !c.less && !c.equal);
    EXPECT_EQ(c.a >= c.b, !c.less);
    EXPECT_EQ(c.b > c.a, c.less);
  }
}

TEST(VFactor, OrderingAgainstAnInteger) {
  // The fraction is not cut to an integer first: 7/2 is neither equal to 3 nor below it. 7/-2
  // against -3 compares 7 with 6 and reverses the answer, because den is negative.
  const struct {
    VFactor a;
    std::int64_t b;
    bool less;
    bool equal;
  } cases[] = {
      {{7, 2}, 4, true, false},  {{7, 2}, 3, false, false}, {{8, 2}, 4, false, true},
      {{7, -2}, -3, true, false}, {{-8, -2}, 4, false, true}, {{9, -2}, -5, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(c.a < c.b, c.less);
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.a != c.b, !c.equal);
    EXPECT_EQ(c.a <= c.b, c.less || c.equal);
    EXPECT_EQ(c.a > c.b, !c.less && !c.equal);
    EXPECT_EQ(c.a >= c.b, !c.less);
  }
}

TEST(VFactor, ArithmeticIsNeverReduced) {
  // (3 * 4 + 1 * 4) / (4 * 4) stays 16/16. Terms grow with each operation, so long chains can run
  // out of 64 bits unless they are stripped.
  const VFactor sum = VFactor(3, 4) + VFactor(1, 4);
  EXPECT_EQ(sum.nom, 16);
  EXPECT_EQ(sum.den, 16);
  const VFactor difference = VFactor(1, 2) - VFactor(1, 3);
  EXPECT_EQ(difference.nom, 1);
  EXPECT_EQ(difference.den, 6);
  EXPECT_EQ((VFactor(1, 3) + 2).nom, 7);
  EXPECT_EQ((VFactor(1, 3) - 2).nom, -5);
  EXPECT_EQ((VFactor(1, 3) * 4).nom, 4);
  EXPECT_EQ((VFactor(1, 3) / 4).den, 12);
  EXPECT_EQ((-VFactor(1, 3)).nom, -1);
  EXPECT_EQ((-VFactor(1, 3)).den, 3);
  EXPECT_EQ(VFactor(2, 5).Inverse().nom, 5);
  EXPECT_EQ(VFactor(2, 5).Inverse().den, 2);
  // int * VFactor rounds half away from zero, the product in 64 bits.
  EXPECT_EQ(7 * VFactor(1, 2), 4);
  EXPECT_EQ(-7 * VFactor(1, 2), -4);
  EXPECT_EQ(2000000000 * VFactor(3, 2), -1294967296);  // 3e9 narrowed to 32 bits
  // The product 10^10 would wrap in 32 bits although the result fits.
  EXPECT_EQ(100000 * VFactor(100000, 100000), 100000);
}

TEST(VFactor, Conversions) {
  EXPECT_EQ(VFactor(7, 2).roundInt(), 4);
  EXPECT_EQ(VFactor(-7, 2).roundInt(), -4);
  // integer() cuts toward zero, so -3.5 becomes -3 where roundInt() gives -4.
  EXPECT_EQ(VFactor(7, 2).integer(), 3);
  EXPECT_EQ(VFactor(-7, 2).integer(), -3);
  EXPECT_FLOAT_EQ(VFactor(1, 4).single(), 0.25f);
  EXPECT_THROW(VFactor(1, 0).roundInt(), std::domain_error);
  EXPECT_THROW(VFactor(1, 0).integer(), std::domain_error);
  // Only the integer conversions raise on a zero den; single() divides as floating point and
  // returns infinity.
  EXPECT_TRUE(VFactor(1, 0).single() > 1e30f);
}

TEST(VFactor, SignPredicates) {
  // The sign depends on both terms, so -1/-2 is positive. 0/-5 is zero and neither positive nor
  // negative.
  const struct {
    VFactor f;
    bool positive;
    bool negative;
    bool zero;
  } cases[] = {
      {{1, 2}, true, false, false},  {{-1, -2}, true, false, false}, {{-1, 2}, false, true, false},
      {{1, -2}, false, true, false}, {{0, 5}, false, false, true},   {{0, -5}, false, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.f.IsPositive(), c.positive) << c.f;
    EXPECT_EQ(c.f.IsNegative(), c.negative) << c.f;
    EXPECT_EQ(c.f.IsZero(), c.zero) << c.f;
  }
}

TEST(VFactor, StripKeepsBothTermsWithin24Bits) {
  constexpr std::int64_t kUpper = 0xFFFFFF;
  const VFactor cases[] = {
      {1, 3}, {std::int64_t{1} << 40, 3}, {5000000000, 3000000000}, {-5000000000, 3000000000},
      {7, -(std::int64_t{1} << 50)}, {-5, -3}, {std::numeric_limits<std::int64_t>::min(), 1},
  };
  for (const VFactor& original : cases) {
    VFactor f = original;
    f.strip();
    EXPECT_LE(std::llabs(f.nom), kUpper) << original;
    EXPECT_LE(std::llabs(f.den), kUpper) << original;
  }
  VFactor small(-5, 3);
  small.strip();
  EXPECT_EQ(small.nom, -5);
  EXPECT_EQ(small.den, 3);
  // Positive terms lose low bits together until both fit.
  VFactor large(std::int64_t{1} << 30, (std::int64_t{1} << 26) + 1);
  large.strip();
  EXPECT_EQ(large.nom, std::int64_t{1} << 23);
  EXPECT_EQ(large.den, (std::int64_t{1} << 19));
}

TEST(VFactor, TextAndHash) {
  // Text has up to seven significant digits. The exponent form starts where the integer part needs
  // eight digits, and below 0.0001. A zero over a negative den must not print as "-0", and zero
  // denominators print a word instead of raising.
  EXPECT_EQ(VFactor(1, 4).ToString(), "0.25");
  EXPECT_EQ(VFactor(31416, 10000).ToString(), "3.1416");
  EXPECT_EQ(VFactor(-1, 3).ToString(), "-0.3333333");
  EXPECT_EQ(VFactor(1234567, 1).ToString(), "1234567");
  EXPECT_EQ(VFactor(12345678, 1).ToString(), "1.234568E+07");
  EXPECT_EQ(VFactor(1, 100000).ToString(), "1E-05");
  EXPECT_EQ(VFactor(1, 10000).ToString(), "0.0001");
  EXPECT_EQ(VFactor(0, -1).ToString(), "0");
  EXPECT_EQ(VFactor(10000000000, 1).ToString(), "1E+10");
  EXPECT_EQ(VFactor(1, 0).ToString(), "Infinity");
  EXPECT_EQ(VFactor(-1, 0).ToString(), "-Infinity");
  EXPECT_EQ(VFactor(0, 0).ToString(), "NaN");
  EXPECT_EQ(VFactor(3, 4).GetHashCode(), VFactor(3, 4).GetHashCode());
  // The low 32 bits of 2^32 are zero, so a hash of 1 shows that the high half is folded in.
  EXPECT_EQ(VFactor(std::int64_t{1} << 32, 0).GetHashCode(), 1);
}

}  // namespace
}  // namespace coil
