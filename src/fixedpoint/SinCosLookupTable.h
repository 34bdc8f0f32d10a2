#pragma once

#include <array>
#include <cstdint>

namespace coil {

// Sines and cosines of 4096 steps per turn, scaled by 10000 and rounded to
// nearest. Built once, on first use.
class SinCosLookupTable {
public:
  static constexpr std::int32_t BITS = 12;
  static constexpr std::int32_t MASK = 4095;
  static constexpr std::int32_t COUNT = 4096;
  static constexpr std::int32_t FACTOR = 10000;
  static constexpr std::int32_t NOM_MUL = COUNT * FACTOR;

  using Table = std::array<std::int32_t, COUNT>;

  // Entry k is round(sin(2 pi k / 4096) * 10000).
  static const Table& sin_table();
  // Entry k is round(cos(2 pi k / 4096) * 10000).
  static const Table& cos_table();

  // The step of the angle nom / den radians, 62832 / 10000 standing for a full
  // turn; negative and large angles wrap through the mask. Raises
  // std::domain_error when den * 62832 is 0.
  static std::int32_t getIndex(std::int64_t nom, std::int64_t den);
};

}  // namespace coil
