/*
 * Rounds doubles to 32-bit integers and writes floats as text, each by plain steps on the value
 * with the special cases settled apart.
 */
#include "fixedpoint/FloatConversion.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace coil {

std::int32_t FloatConversion::RoundToInt(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  const double below = std::floor(value);
  const double fraction = value - below;  // exact for every finite double
  const bool belowIsOdd = std::fmod(below, 2.0) != 0.0;
  // 2.5 has the even floor 2 and stays there; 3.5 has the odd floor 3 and goes up to 4; -1.5 has
  // floor -2 and gives -2.
  const double rounded = (fraction > 0.5 || (fraction == 0.5 && belowIsOdd)) ? below + 1.0 : below;
  // Tested after rounding, since 2147483647.5 rounds up to 2^31, and before the cast, which is
  // undefined out of range.
  if (rounded >= 2147483648.0) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (rounded < -2147483648.0) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(rounded);
}

std::string FloatConversion::ToText(float value) {
  if (std::isnan(value)) {
    return "NaN";
  }
  if (std::isinf(value)) {
    return value > 0 ? "Infinity" : "-Infinity";
  }
  if (value == 0.0f) {
    return "0";  // also for negative zero
  }
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 7);
  std::string text(buffer.data(), result.ptr);
  for (char& c : text) {
    if (c == 'e') {
      c = 'E';
    }
  }
  return text;
}

}  // namespace coil
