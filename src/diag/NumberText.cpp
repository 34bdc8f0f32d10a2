/*
 * Both overloads go through one template, so a float is shortened at its own precision instead of
 * being widened to double first.
 */
#include "diag/NumberText.h"

#include <charconv>
#include <cmath>

namespace coil::Halden {
namespace {

// std::to_chars writes "1e+20" and "1e-07"; scripts expect "1E+20" and "1E-07".
template <class T>
std::string Shortest(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  const auto e = text.find('e');
  if (e != std::string::npos) text[e] = 'E';
  // Negative zero comes out of std::to_chars as "-0"; scripts get a plain "0".
  if (text == "-0") text = "0";
  return text;
}

}  // namespace

std::string NumberText(double value) { return Shortest(value); }
std::string NumberText(float value) { return Shortest(value); }

}  // namespace coil::Halden
