#include "fixedpoint/Atan2LookupTable.h"

#include <cmath>

namespace coil {

namespace {

Atan2LookupTable::Table Build() {
  Atan2LookupTable::Table entries{};
  for (std::int32_t y = 0; y < Atan2LookupTable::DIM; ++y) {
    for (std::int32_t x = 0; x < Atan2LookupTable::DIM; ++x) {
      // Every scaled value lies more than 7e-6 from a rounding boundary.
      const double angle = std::atan2(static_cast<double>(y), static_cast<double>(x));
      entries[y * Atan2LookupTable::DIM + x] = static_cast<std::int32_t>(std::lround(angle * 10000.0));
    }
  }
  return entries;
}

}  // namespace

const Atan2LookupTable::Table& Atan2LookupTable::table() {
  static const Table entries = Build();
  return entries;
}

}  // namespace coil
