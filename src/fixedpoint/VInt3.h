#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "fixedpoint/FloatVector.h"
#include "fixedpoint/VFactor.h"
#include "fixedpoint/VInt2.h"

namespace coil {

// A 3-D integer vector in thousandths of a world unit. Component arithmetic
// wraps on 32-bit overflow; the *Long members work in 64 bits.
class VInt3 {
public:
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;

  static constexpr std::int32_t Precision = 1000;
  static constexpr float FloatPrecision = 1000.0f;
  static constexpr float PrecisionFactor = 0.001f;

  static const VInt3 zero;
  static const VInt3 one;
  static const VInt3 half;
  static const VInt3 forward;
  static const VInt3 up;
  static const VInt3 right;

  constexpr VInt3() = default;
  constexpr VInt3(std::int32_t xValue, std::int32_t yValue, std::int32_t zValue) : x(xValue), y(yValue), z(zValue) {}
  // Each component round(f * 1000), the product in single precision, ties to even.
  template <FloatVector3Like V>
  explicit VInt3(const V& v) : VInt3(FromFloats(v.x, v.y, v.z)) {}

  Float3 vec3() const;
  explicit operator Float3() const { return vec3(); }

  // 0 is x, 1 is y, any other index z.
  std::int32_t& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  std::int32_t operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  VInt2 xz() const { return {x, z}; }
  std::int32_t magnitude() const;
  std::int32_t costMagnitude() const { return magnitude(); }
  std::int32_t magnitude2D() const;
  std::int64_t sqrMagnitudeLong() const;
  std::int64_t sqrMagnitudeLong2D() const;
  std::int32_t unsafeSqrMagnitude() const;
  double sqrMagnitude() const;
  float worldMagnitude() const;
  float safeMagnitude() const;
  float safeSqrMagnitude() const;
  // Componentwise; the most negative int stays as it is.
  VInt3 abs() const;

  VInt3 DivBy2();
  VInt3 Normal2D() const;
  std::int64_t XZSqrMagnitude(const VInt3& rhs) const;
  bool IsEqualXZ(const VInt3& rhs) const { return x == rhs.x && z == rhs.z; }

  // Brings the vector to length m in place and returns it; a zero vector stays zero.
  VInt3 NormalizeTo(std::int32_t m);
  // Brings the vector to length 1000 in place and returns its old length
  // (0 for a zero vector, which stays zero).
  std::int64_t Normalize();

  // Turned about the y axis, flattened onto the XZ plane and brought to length 1000.
  VInt3 RotateY(const VFactor& radians) const;
  VInt3 RotateY(std::int32_t degree) const;

  static std::int32_t Dot(const VInt3& a, const VInt3& b);
  static std::int64_t DotLong(const VInt3& a, const VInt3& b);
  static std::int64_t DotXZLong(const VInt3& a, const VInt3& b);
  static VInt3 Cross(const VInt3& a, const VInt3& b);
  // Radians, through double arithmetic; NaN when either vector is zero.
  static float Angle(const VInt3& a, const VInt3& b);
  // Radians from the acos table; raises std::domain_error when either vector is zero.
  static VFactor AngleInt(const VInt3& a, const VInt3& b);
  static VInt3 MoveTowards(const VInt3& from, const VInt3& to, std::int32_t dt);
  static VInt3 Lerp(const VInt3& a, const VInt3& b, float f);
  static VInt3 Lerp(const VInt3& a, const VInt3& b, const VFactor& f);
  static VInt3 Lerp(const VInt3& a, const VInt3& b, std::int32_t nom, std::int32_t den);
  // Turned clockwise by degree in the XY plane and brought to length 1000.
  static VInt3 VecRotationMatrix(const VInt3& v, std::int32_t degree);
  // b when the angle from a to b is below degree; otherwise a turned by
  // degree towards b in the XY plane, at length 1000.
  static VInt3 GetNewDirInXYByLimitDegree(const VInt3& a, const VInt3& b, std::int32_t degree);

  std::string ToString() const;
  explicit operator std::string() const { return ToString(); }
  bool Equals(const VInt3& other) const { return *this == other; }
  std::int32_t GetHashCode() const;

  friend VInt3 operator+(const VInt3& a, const VInt3& b);
  friend VInt3 operator-(const VInt3& a, const VInt3& b);
  friend VInt3 operator-(const VInt3& a);
  friend VInt3 operator*(const VInt3& v, std::int32_t k);
  friend VInt3 operator*(const VInt3& v, const VInt3& w);
  friend VInt3 operator*(const VInt3& v, float f);
  friend VInt3 operator*(const VInt3& v, double d);
  friend VInt3 operator*(const VInt3& v, const Float3& w);
  friend VInt3 operator/(const VInt3& v, float f);
  friend VInt3 operator*(const VInt3& v, const VFactor& f);
  friend VInt3 operator/(const VInt3& v, const VFactor& f);
  friend constexpr bool operator==(const VInt3& a, const VInt3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  }

private:
  static VInt3 FromFloats(float fx, float fy, float fz);
};

inline constexpr VInt3 VInt3::zero{0, 0, 0};
inline constexpr VInt3 VInt3::one{1000, 1000, 1000};
inline constexpr VInt3 VInt3::half{500, 500, 500};
inline constexpr VInt3 VInt3::forward{0, 0, 1000};
inline constexpr VInt3 VInt3::up{0, 1000, 0};
inline constexpr VInt3 VInt3::right{1000, 0, 0};

std::ostream& operator<<(std::ostream& out, const VInt3& value);

}  // namespace coil
