#pragma once

#include <array>
#include <cstdint>

namespace coil {

// Arc cosines of 1025 evenly spaced ratios from -1 to 1, in radians scaled by
// 10000 and rounded to nearest. Built once, on first use.
class AcosLookupTable {
public:
  static constexpr std::int32_t COUNT = 1024;
  static constexpr std::int32_t HALF_COUNT = 512;

  using Table = std::array<std::int32_t, COUNT + 1>;

  // Entry k is round(acos(k / 512 - 1) * 10000): entry 0 is 31416, entry 1024 is 0.
  static const Table& table();
};

}  // namespace coil
