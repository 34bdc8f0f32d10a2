/*
 * Implements interpolation, power-of-two rounding and table-driven trigonometry on integers. The
 * trigonometric functions reduce their input to a table index and return the entry as a fraction
 * over a fixed scale, while Lerp relies on the rounded Divide.
 */
#include "fixedpoint/IntMath.h"

#include "fixedpoint/AcosLookupTable.h"
#include "fixedpoint/Atan2LookupTable.h"
#include "fixedpoint/SinCosLookupTable.h"

namespace coil {

using wrap::Add;
using wrap::Mul;
using wrap::Sub;

std::int32_t IntMath::Lerp(std::int32_t src, std::int32_t dest, std::int32_t nom, std::int32_t den) {
  // Lerp(0, 10, 1, 4) divides 10 by 4 and gives 3, as halves round away from zero.
  return Divide(Add(Mul(src, den), Mul(Sub(dest, src), nom)), den);
}

std::int64_t IntMath::Lerp(std::int64_t src, std::int64_t dest, std::int64_t nom, std::int64_t den) {
  return Divide(Add(Mul(src, den), Mul(Sub(dest, src), nom)), den);
}

std::int32_t IntMath::CeilPowerOfTwo(std::int32_t x) {
  // Subtracting 1 first keeps exact powers: 8 becomes 7 and returns to 8, while 5 becomes 4, fills
  // to 7 and gives 8. 0 gives 0.
  std::int32_t v = Sub(x, 1);
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return Add(v, 1);
}

VFactor IntMath::sin(std::int64_t nom, std::int64_t den) {
  const std::int32_t index = SinCosLookupTable::getIndex(nom, den);
  return {SinCosLookupTable::sin_table()[index], SinCosLookupTable::FACTOR};
}

VFactor IntMath::cos(std::int64_t nom, std::int64_t den) {
  const std::int32_t index = SinCosLookupTable::getIndex(nom, den);
  return {SinCosLookupTable::cos_table()[index], SinCosLookupTable::FACTOR};
}

void IntMath::sincos(VFactor& s, VFactor& c, std::int64_t nom, std::int64_t den) {
  const std::int32_t index = SinCosLookupTable::getIndex(nom, den);
  s = {SinCosLookupTable::sin_table()[index], SinCosLookupTable::FACTOR};
  c = {SinCosLookupTable::cos_table()[index], SinCosLookupTable::FACTOR};
}

// The angle's parts are passed by value, so s or c may be the angle itself.
void IntMath::sincos(VFactor& s, VFactor& c, const VFactor& angle) { sincos(s, c, angle.nom, angle.den); }

VFactor IntMath::acos(std::int64_t nom, std::int64_t den) {
  const std::int64_t ratio = Divide(Mul<std::int64_t>(nom, AcosLookupTable::HALF_COUNT), den);
  // For 1/2 the ratio is 256 and the index 768. Ratios beyond -1 or 1 take the end entries.
  const std::int64_t index = Clamp(Add<std::int64_t>(ratio, AcosLookupTable::HALF_COUNT), 0, AcosLookupTable::COUNT);
  return {AcosLookupTable::table()[static_cast<std::size_t>(index)], 10000};
}

VFactor IntMath::atan2(std::int32_t y, std::int32_t x) {
  if (x == 0) {
    if (y > 0) {
      return VFactor::halfpi;
    }
    return y < 0 ? -VFactor::halfpi : VFactor::zero;
  }
  if (y == 0) {
    return x < 0 ? VFactor::pi : VFactor::zero;
  }
  // Folded into the first quadrant in 64 bits, so that the most negative int
  // also has a positive counterpart.
  std::int64_t fx = x;
  std::int64_t fy = y;
  std::int64_t sign = 1;
  std::int64_t offset = 0;
  if (fx < 0) {
    if (fy < 0) {
      fx = -fx;
      fy = -fy;
    } else {
      fx = -fx;
      sign = -1;
    }
    offset = -31416;
  } else if (fy < 0) {
    fy = -fy;
    sign = -1;
  }
  // Neither part is zero here, so larger is at least 1. Scaling it to 127 keeps both indices
  // inside the table.
  const std::int64_t larger = Max(fx, fy);
  const std::int64_t ix = Divide(fx * 127, larger);
  const std::int64_t iy = Divide(fy * 127, larger);
  const std::int64_t v = Atan2LookupTable::table()[static_cast<std::size_t>(iy * Atan2LookupTable::DIM + ix)];
  // For y = 1, x = -1 the entry is 7854, and (7854 - 31416) * -1 gives 23562, three quarters of
  // pi.
  return {(v + offset) * sign, 10000};
}

}  // namespace coil
