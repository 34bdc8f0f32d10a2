#include "fixedpoint/AcosLookupTable.h"

#include <cmath>

namespace coil {

namespace {

AcosLookupTable::Table Build() {
  AcosLookupTable::Table entries{};
  for (std::int32_t k = 0; k <= AcosLookupTable::COUNT; ++k) {
    const double ratio = static_cast<double>(k) / AcosLookupTable::HALF_COUNT - 1.0;
    // Every scaled value lies more than 4e-4 from a rounding boundary.
    entries[k] = static_cast<std::int32_t>(std::lround(std::acos(ratio) * 10000.0));
  }
  return entries;
}

}  // namespace

const AcosLookupTable::Table& AcosLookupTable::table() {
  static const Table entries = Build();
  return entries;
}

}  // namespace coil
