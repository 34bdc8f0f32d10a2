#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "fixedpoint/FloatVector.h"
#include "fixedpoint/VFactor.h"

namespace coil {

class VInt3;

// A 2-D integer vector in thousandths of a world unit. Component arithmetic
// wraps on 32-bit overflow.
class VInt2 {
public:
  std::int32_t x = 0;
  std::int32_t y = 0;

  static const VInt2 zero;
  // Quarter-turn matrices, four entries each: none, one, two and three turns.
  static constexpr std::array<std::int32_t, 16> Rotations{1, 0, 0, 1, 0, 1, -1, 0, -1, 0, 0, -1, 0, -1, 1, 0};

  constexpr VInt2() = default;
  constexpr VInt2(std::int32_t xValue, std::int32_t yValue) : x(xValue), y(yValue) {}
  // Each component round(f * 1000), the product in single precision, ties to even.
  template <FloatVector2Like V>
  explicit VInt2(const V& v) : VInt2(FromFloats(v.x, v.y)) {}

  Float2 vec2() const;
  explicit operator Float2() const { return vec2(); }

  std::int32_t sqrMagnitude() const;
  std::int64_t sqrMagnitudeLong() const;
  std::int32_t magnitude() const;
  VInt2 normalized() const;
  // Brings the vector to length 1000 in place; a zero vector stays zero.
  void Normalize();

  // This vector's components replaced by the smaller (larger) of its own and r's.
  void Min(const VInt2& r);
  void Max(const VInt2& r);

  static VInt2 ClampMagnitude(const VInt2& v, std::int32_t maxLength);
  static std::int32_t Dot(const VInt2& a, const VInt2& b);
  static std::int64_t DotLong(const VInt2& a, const VInt2& b);
  static std::int64_t DetLong(const VInt2& a, const VInt2& b);
  // r quarter turns clockwise: r = 1 maps (x, y) to (y, -x); negative r turns
  // the other way.
  static VInt2 Rotate(const VInt2& v, std::int32_t r);
  static VInt2 Min(const VInt2& a, const VInt2& b);
  static VInt2 Max(const VInt2& a, const VInt2& b);
  static VInt2 FromInt3XZ(const VInt3& o);
  static VInt3 ToInt3XZ(const VInt2& o);

  std::string ToString() const;
  explicit operator std::string() const { return ToString(); }
  bool Equals(const VInt2& other) const { return *this == other; }
  std::int32_t GetHashCode() const;

  friend VInt2 operator+(const VInt2& a, const VInt2& b);
  friend VInt2 operator-(const VInt2& a, const VInt2& b);
  friend VInt2 operator-(const VInt2& a);
  friend VInt2 operator*(const VInt2& a, std::int32_t k);
  friend VInt2 operator*(const VInt2& v, const VFactor& f);
  friend VInt2 operator/(const VInt2& v, const VFactor& f);
  friend constexpr bool operator==(const VInt2& a, const VInt2& b) { return a.x == b.x && a.y == b.y; }

private:
  static VInt2 FromFloats(float fx, float fy);
};

inline constexpr VInt2 VInt2::zero{0, 0};

std::ostream& operator<<(std::ostream& out, const VInt2& value);

}  // namespace coil
