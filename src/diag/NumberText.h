#pragma once

#include <string>

namespace coil::Halden {

// A number in the default format scripts and testers read: the shortest text
// that reads back as the same value ("0.1", "59.52381", "60"), "1E+20" style
// exponents for very large and very small magnitudes, "NaN", "Infinity" and
// "-Infinity". A float is shortened as a float, so 0.1f is "0.1".
std::string NumberText(double value);
std::string NumberText(float value);

}  // namespace coil::Halden
