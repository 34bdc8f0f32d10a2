/*
 * Recomputes the sine, cosine, arccosine and arctangent tables in long double and compares them
 * entry by entry, then tests the IntMath functions built on them. Angles are fractions of a
 * radian, usually over 10000: getIndex turns one into a table step, and the results come back on
 * the same scale. A change to a table's size or scale has to be matched in the rules here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "fixedpoint/AcosLookupTable.h"
#include "fixedpoint/Atan2LookupTable.h"
#include "fixedpoint/IntMath.h"
#include "fixedpoint/SinCosLookupTable.h"

namespace coil {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// Checks one entry against its rule in extended precision, and that the scaled
// value is far enough from a rounding boundary for any libm to agree.
void ExpectRounded(std::int32_t entry, long double scaled, const char* table, int k) {
  EXPECT_EQ(entry, std::lround(scaled)) << table << "[" << k << "]";
  // floor keeps the fraction between 0 and 1 for negative values too: -2.3 gives 0.7. Its distance
  // from 0.5 is thus the distance from a tie for either sign.
  const long double fraction = scaled - std::floor(scaled);
  EXPECT_GT(std::fabs(fraction - 0.5L), 1e-6L) << table << "[" << k << "] is too close to a tie";
}

TEST(LookupTables, EveryEntryFollowsItsRule) {
  const auto& sines = SinCosLookupTable::sin_table();
  const auto& cosines = SinCosLookupTable::cos_table();
  for (int k = 0; k < SinCosLookupTable::COUNT; ++k) {
    const long double angle = 2 * kPi * k / SinCosLookupTable::COUNT;
    ExpectRounded(sines[k], std::sin(angle) * 10000, "sin_table", k);
    ExpectRounded(cosines[k], std::cos(angle) * 10000, "cos_table", k);
  }
  const auto& acos = AcosLookupTable::table();
  // The bound is inclusive: 1025 entries cover -1 to 1, with k = 512 standing for a cosine of 0.
  for (int k = 0; k <= AcosLookupTable::COUNT; ++k) {
    ExpectRounded(acos[k], std::acos(static_cast<long double>(k) / 512 - 1) * 10000, "acos table", k);
  }
  const auto& atan2 = Atan2LookupTable::table();
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      // Rows are y and columns x, so y = 3, x = 2 is entry 386. Swapping them would mirror the
      // angles.
      const int k = y * 128 + x;
      ExpectRounded(atan2[k], std::atan2(static_cast<long double>(y), static_cast<long double>(x)) * 10000,
                    "atan2 table", k);
    }
  }
  EXPECT_EQ(acos[0], 31416);
  EXPECT_EQ(acos[1024], 0);
  EXPECT_EQ(atan2[0], 0);
  EXPECT_EQ(sines[1024], 10000);
  EXPECT_EQ(cosines[2048], -10000);
}

TEST(LookupTables, Constants) {
  // 4096 steps per turn times the scale of 10000.
  EXPECT_EQ(SinCosLookupTable::NOM_MUL, 40960000);
  EXPECT_EQ(SinCosLookupTable::MASK, 4095);
  EXPECT_EQ(Atan2LookupTable::DIM, 128);
  EXPECT_EQ(Atan2LookupTable::MASK, 16383);
  EXPECT_EQ(AcosLookupTable::table().size(), 1025u);
}

TEST(SinCosIndex, MapsATurnOnto4096Steps) {
  // The index is the angle divided by 6.2832, times 4096, cut toward zero and wrapped into 0 to
  // 4095. 1/1 gives 651.9 and so 651; -1/10000 is cut to 0, not wrapped to 4095; -15708/10000
  // gives -1024, which wraps to 3072.
  const struct {
    std::int64_t nom;
    std::int64_t den;
    std::int32_t index;
  } cases[] = {
      {15708, 10000, 1024},  {31416, 10000, 2048},   {-15708, 10000, 3072}, {0, 1, 0},
      {62832, 10000, 0},     {62832 * 3 + 15708, 10000, 1024},             {-1, 10000, 0},
      {15708, -10000, 3072}, {1, 1, 651},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SinCosLookupTable::getIndex(c.nom, c.den), c.index) << c.nom << "/" << c.den;
  }
  EXPECT_THROW(SinCosLookupTable::getIndex(1, 0), std::domain_error);
}

TEST(Trigonometry, SinCosFromOneIndex) {
  // VFactor equality cross-multiplies, so this line compares values only. Where the exact terms
  // matter, nom and den are compared one by one.
  EXPECT_EQ(IntMath::sin(15708, 10000), VFactor(10000, 10000));
  EXPECT_EQ(IntMath::cos(31416, 10000).nom, -10000);
  EXPECT_EQ(IntMath::sin(-15708, 10000).nom, -10000);
  VFactor s;
  VFactor c;
  IntMath::sincos(s, c, VFactor(7854, 10000));
  EXPECT_EQ(s.nom, SinCosLookupTable::sin_table()[512]);
  EXPECT_EQ(c.nom, SinCosLookupTable::cos_table()[512]);
  EXPECT_EQ(s.den, 10000);
  EXPECT_EQ(c.den, 10000);
  VFactor s2;
  VFactor c2;
  IntMath::sincos(s2, c2, 7854, 10000);
  EXPECT_EQ(s2.nom, s.nom);
  EXPECT_EQ(c2.nom, c.nom);
}

TEST(Trigonometry, AcosClampsTheRatio) {
  // Ratios beyond -1 and 1 are clamped, so 2/1 gives 0 and -7/2 gives 31416. The sign comes from
  // both terms: -1/-2 is one half.
  const struct {
    std::int64_t nom;
    std::int64_t den;
    std::int64_t result;
  } cases[] = {
      {0, 1, 15708}, {2, 1, 0}, {1, 1, 0}, {-1, 1, 31416}, {-7, 2, 31416}, {1, 2, 10472}, {-1, -2, 10472},
  };
  for (const auto& c : cases) {
    const VFactor a = IntMath::acos(c.nom, c.den);
    EXPECT_EQ(a.nom, c.result) << c.nom << "/" << c.den;
    EXPECT_EQ(a.den, 10000);
  }
  EXPECT_THROW(IntMath::acos(1, 0), std::domain_error);
}

TEST(Trigonometry, Atan2Quadrants) {
  // The origin and the positive x axis return 0/1 instead of 0/10000, which is why den is checked
  // too. 1000 over 2000 gives 4668 where an exact arctangent gives 4636, the price of a 128 by 128
  // grid. With both terms negative, 31416 is subtracted: 4668 - 31416 = -26748.
  const struct {
    std::int32_t y;
    std::int32_t x;
    VFactor result;
  } cases[] = {
      {0, -5, {31416, 10000}},   {-3, 0, {-15708, 10000}},  {3, 0, {15708, 10000}},   {0, 0, {0, 1}},
      {0, 9, {0, 1}},            {1, 1, {7854, 10000}},     {1, -1, {23562, 10000}},  {-1, -1, {-23562, 10000}},
      {-1, 1, {-7854, 10000}},   {1000, 2000, {4668, 10000}}, {-1000, -2000, {-26748, 10000}},
  };
  for (const auto& c : cases) {
    const VFactor a = IntMath::atan2(c.y, c.x);
    EXPECT_EQ(a.nom, c.result.nom) << "atan2(" << c.y << ", " << c.x << ")";
    EXPECT_EQ(a.den, c.result.den) << "atan2(" << c.y << ", " << c.x << ")";
  }
}

TEST(Trigonometry, Atan2OfTheMostNegativeIntStaysInTheTable) {
  // The magnitude of kMin does not fit an int, so negating it in 32 bits would leave it negative
  // and spoil the table index.
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(IntMath::atan2(5, kMin).nom, 31416);  // (0 - 31416) * -1
  EXPECT_EQ(IntMath::atan2(kMin, kMin).nom, -23562);
  EXPECT_EQ(IntMath::atan2(kMin, 5).nom, -15708);
  EXPECT_EQ(IntMath::atan2(kMax, kMin).nom, 23562);
}

}  // namespace
}  // namespace coil
