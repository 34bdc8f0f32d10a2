#include "fixedpoint/SinCosLookupTable.h"

#include <cmath>
#include <numbers>

#include "fixedpoint/Wrapping.h"

namespace coil {

namespace {

struct SinCosTables {
  SinCosLookupTable::Table sines{};
  SinCosLookupTable::Table cosines{};

  SinCosTables() {
    for (std::int32_t k = 0; k < SinCosLookupTable::COUNT; ++k) {
      const double angle = 2.0 * std::numbers::pi * k / SinCosLookupTable::COUNT;
      // Every scaled value lies more than 4e-4 from a rounding boundary, far
      // beyond any libm error, so the table is the same on every platform.
      sines[k] = static_cast<std::int32_t>(std::lround(std::sin(angle) * SinCosLookupTable::FACTOR));
      cosines[k] = static_cast<std::int32_t>(std::lround(std::cos(angle) * SinCosLookupTable::FACTOR));
    }
  }
};

const SinCosTables& Tables() {
  static const SinCosTables tables;
  return tables;
}

}  // namespace

const SinCosLookupTable::Table& SinCosLookupTable::sin_table() { return Tables().sines; }

const SinCosLookupTable::Table& SinCosLookupTable::cos_table() { return Tables().cosines; }

std::int32_t SinCosLookupTable::getIndex(std::int64_t nom, std::int64_t den) {
  const std::int64_t turn = wrap::Div(wrap::Mul<std::int64_t>(nom, NOM_MUL), wrap::Mul<std::int64_t>(den, 62832));
  return static_cast<std::int32_t>(turn & MASK);
}

}  // namespace coil
