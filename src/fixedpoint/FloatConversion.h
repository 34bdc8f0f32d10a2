#pragma once

#include <cstdint>
#include <string>

namespace coil {

// The two float rules shared by the fixed-point types.
class FloatConversion {
public:
  // Nearest integer, ties to the even integer, independent of the current
  // floating-point rounding mode. NaN gives 0; values beyond the int range
  // saturate to its ends.
  static std::int32_t RoundToInt(double value);

  // The general form with seven significant digits, trailing zeros dropped,
  // independent of the locale: "0.001", "-1.5", "1234567", "1E+07", "1E-05";
  // "NaN", "Infinity" and "-Infinity" for the special values. Seven digits
  // hide the binary error of scaled values: 1500 * 0.001f prints as "1.5".
  static std::string ToText(float value);
};

}  // namespace coil
