#pragma once

#include <array>
#include <cstdint>

namespace coil {

// atan2(y, x) for x and y in 0 ... 127, in radians scaled by 10000 and rounded
// to nearest, at entry y * 128 + x. Built once, on first use.
class Atan2LookupTable {
public:
  static constexpr std::int32_t BITS = 7;
  static constexpr std::int32_t BITS2 = 14;
  static constexpr std::int32_t MASK = 16383;
  static constexpr std::int32_t COUNT = 16384;
  static constexpr std::int32_t DIM = 128;
  static_assert(DIM * DIM == COUNT);

  using Table = std::array<std::int32_t, COUNT>;

  static const Table& table();
};

}  // namespace coil
