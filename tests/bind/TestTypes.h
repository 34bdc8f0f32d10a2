/*
 * Supplies a small value type and its script binding for the binding tests. BindVec2 declares
 * constructors, fields, a method and operators on a Binder, taking some operators from the C++
 * ones of Vec2 and giving the scaling and dividing ones as lambdas.
 */
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "bind/Bind.h"

namespace coil::Script::Testing {

// A value type with operators, bound as "Vec2".
struct Vec2 {
  float x = 0;
  float y = 0;

  float Length() const { return std::sqrt(x * x + y * y); }
  // Equality compares components while the ordering below compares lengths, so (0, 2) and (2, 0)
  // are unequal although each is <= the other.
  bool operator==(const Vec2&) const = default;
  friend Vec2 operator+(const Vec2& a, const Vec2& b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator-(const Vec2& a) { return {-a.x, -a.y}; }
  friend bool operator<(const Vec2& a, const Vec2& b) { return a.Length() < b.Length(); }
  friend bool operator<=(const Vec2& a, const Vec2& b) { return a.Length() <= b.Length(); }
};

// %g drops trailing zeros, so {1.5, -2} becomes "(1.5, -2)".
inline std::string ToText(const Vec2& v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%g, %g)", v.x, v.y);
  return text;
}

// Multiplication is declared once per operand order, so that both v * 2 and 3 * v find an
// overload.
inline void BindVec2(Binder& b) {
  b.Value<Vec2>("Vec2", "A 2-D vector.")
      .Constructor<>("The zero vector.")
      .Constructor<float, float>("A vector from its components.")
      .Field("x", &Vec2::x, "Horizontal component.")
      .Field("y", &Vec2::y, "Vertical component.")
      .Method("Length", &Vec2::Length, "Euclidean length.")
      .Operator<Op::Add>("Adds component-wise.")
      .Operator<Op::Sub>("Subtracts component-wise.")
      .Operator<Op::Unm>("Negates.")
      .Operator(Op::Mul, [](const Vec2& v, float s) { return Vec2{v.x * s, v.y * s}; }, "Scales.")
      .Operator(Op::Mul, [](float s, const Vec2& v) { return Vec2{v.x * s, v.y * s}; }, "Scales.")
      .Operator(Op::Div, [](const Vec2& v, float s) { return Vec2{v.x / s, v.y / s}; }, "Divides.")
      .Operator<Op::Lt>("Compares lengths.")
      .Operator<Op::Le>("Compares lengths.")
      .ToString(&ToText, "\"(x, y)\".");
}

}  // namespace coil::Script::Testing
