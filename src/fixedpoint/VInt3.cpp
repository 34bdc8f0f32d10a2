/*
 * Implements 3-D vector arithmetic on integer thousandths, where a direction normally has length
 * 1000. Unmarked integer products stay in 32 bits, the Long ones use 64, and the double and float
 * magnitudes avoid wrapping altogether. Rotations take sine and cosine as fractions from
 * IntMath::sincos, then restore length 1000 through NormalizeTo, so they return directions and not
 * positions. Both NormalizeTo and Normalize change the vector they are called on.
 */
#include "fixedpoint/VInt3.h"

#include <cmath>
#include <limits>
#include <ostream>

#include "fixedpoint/FloatConversion.h"
#include "fixedpoint/IntMath.h"
#include "fixedpoint/Wrapping.h"

namespace coil {

using wrap::Add;
using wrap::Mul;
using wrap::Neg;
using wrap::Sub;

namespace {

std::int32_t Round(float value) { return FloatConversion::RoundToInt(value); }

std::int32_t Narrow(std::int64_t value) { return static_cast<std::int32_t>(value); }

// degree * pi / 180 with pi as 31416 / 10000.
VFactor DegreesToRadians(std::int32_t degree) { return {Mul<std::int64_t>(degree, 31416), 1800000}; }

}  // namespace

VInt3 VInt3::FromFloats(float fx, float fy, float fz) {
  return {Round(fx * 1000.0f), Round(fy * 1000.0f), Round(fz * 1000.0f)};
}

Float3 VInt3::vec3() const {
  return {static_cast<float>(x) * PrecisionFactor, static_cast<float>(y) * PrecisionFactor,
          static_cast<float>(z) * PrecisionFactor};
}

std::int32_t VInt3::magnitude() const { return IntMath::Sqrt(sqrMagnitudeLong()); }

std::int32_t VInt3::magnitude2D() const { return IntMath::Sqrt(sqrMagnitudeLong2D()); }

std::int64_t VInt3::sqrMagnitudeLong() const { return DotLong(*this, *this); }

std::int64_t VInt3::sqrMagnitudeLong2D() const { return DotXZLong(*this, *this); }

// The sum is formed in 32 bits, so it holds for lengths up to 46340.
std::int32_t VInt3::unsafeSqrMagnitude() const { return Dot(*this, *this); }

double VInt3::sqrMagnitude() const {
  // A double holds a 32-bit integer exactly, and the squares can't overflow it.
  const double dx = x;
  const double dy = y;
  const double dz = z;
  return dx * dx + dy * dy + dz * dz;
}

// The result is in world units, where safeMagnitude stays in thousandths: (3000, 4000, 0) gives 5
// here and 5000 there.
float VInt3::worldMagnitude() const { return static_cast<float>(std::sqrt(sqrMagnitude()) * 0.001); }

float VInt3::safeMagnitude() const { return static_cast<float>(std::sqrt(sqrMagnitude())); }

float VInt3::safeSqrMagnitude() const {
  // Scaled before squaring, so the result is in squared world units: about 25 for (3000, 4000, 0),
  // where sqrMagnitude gives 25000000.
  const float fx = static_cast<float>(x) * PrecisionFactor;
  const float fy = static_cast<float>(y) * PrecisionFactor;
  const float fz = static_cast<float>(z) * PrecisionFactor;
  return fx * fx + fy * fy + fz * fz;
}

VInt3 VInt3::abs() const {
  const auto positive = [](std::int32_t c) { return c < 0 ? Neg(c) : c; };
  return {positive(x), positive(y), positive(z)};
}

VInt3 VInt3::DivBy2() {
  // The shift rounds down, not towards zero: 3 becomes 1 and -3 becomes -2. The vector itself is
  // changed.
  x >>= 1;
  y >>= 1;
  z >>= 1;
  return *this;
}

// A quarter turn in the XZ plane with the height kept: (1, 0, 0) becomes (0, 0, -1).
VInt3 VInt3::Normal2D() const { return {z, y, Neg(x)}; }

std::int64_t VInt3::XZSqrMagnitude(const VInt3& rhs) const {
  const std::int64_t dx = Sub(x, rhs.x);
  const std::int64_t dz = Sub(z, rhs.z);
  return Add(dx * dx, dz * dz);
}

VInt3 VInt3::NormalizeTo(std::int32_t m) {
  // The factor of 100 gives the integer root more digits for short vectors. (3, 4, 0) has a scaled
  // length of 500 and becomes (600, 800, 0) for m = 1000. Components must stay within 21474836 for
  // the 32-bit product.
  const std::int64_t sx = Mul(x, 100);
  const std::int64_t sy = Mul(y, 100);
  const std::int64_t sz = Mul(z, 100);
  const std::int64_t sum = Add(Add(sx * sx, sy * sy), sz * sz);
  // A zero vector has no direction; it is returned unchanged, whatever m is.
  if (sum == 0) {
    return *this;
  }
  const std::int64_t length = IntMath::Sqrt(sum);
  x = Narrow(IntMath::Divide(Mul<std::int64_t>(sx, m), length));
  y = Narrow(IntMath::Divide(Mul<std::int64_t>(sy, m), length));
  z = Narrow(IntMath::Divide(Mul<std::int64_t>(sz, m), length));
  return *this;
}

std::int64_t VInt3::Normalize() {
  // Works like NormalizeTo(1000), but scales by 128 in 64 bits and returns the former length.
  const std::int64_t sx = Mul<std::int64_t>(x, 128);
  const std::int64_t sy = Mul<std::int64_t>(y, 128);
  const std::int64_t sz = Mul<std::int64_t>(z, 128);
  const std::int64_t sum = Add(Add(Mul(sx, sx), Mul(sy, sy)), Mul(sz, sz));
  if (sum == 0) {
    return 0;
  }
  const std::int64_t length = IntMath::Sqrt(sum);
  // 128000 is the scale of 128 times the target length of 1000. (3, 4, 0) has a scaled length of
  // 640, giving 3 * 128000 / 640 = 600 and 800.
  x = Narrow(IntMath::Divide(Mul<std::int64_t>(x, 128000), length));
  y = Narrow(IntMath::Divide(Mul<std::int64_t>(y, 128000), length));
  z = Narrow(IntMath::Divide(Mul<std::int64_t>(z, 128000), length));
  // Removes the factor of 128 again: 640 becomes 5, the length before the call.
  return length >> 7;
}

VInt3 VInt3::RotateY(const VFactor& radians) const {
  VFactor s;
  VFactor c;
  IntMath::sincos(s, c, radians);
  // Brings sine and cosine over the common denominator c.den * s.den, so each coordinate is
  // rounded once.
  const std::int64_t cosTerm = Mul(c.nom, s.den);
  const std::int64_t sinTerm = Mul(s.nom, c.den);
  const std::int64_t den = Mul(c.den, s.den);
  const std::int64_t rx = IntMath::Divide(Add(Mul<std::int64_t>(x, cosTerm), Mul<std::int64_t>(z, sinTerm)), den);
  const std::int64_t rz = IntMath::Divide(Sub(Mul<std::int64_t>(z, cosTerm), Mul<std::int64_t>(x, sinTerm)), den);
  // The height is dropped and the length reset to 1000. A turn of 90 degrees takes (1000, 0, 0) to
  // (0, 0, -1000).
  return VInt3(Narrow(rx), 0, Narrow(rz)).NormalizeTo(1000);
}

VInt3 VInt3::RotateY(std::int32_t degree) const { return RotateY(DegreesToRadians(degree)); }

std::int32_t VInt3::Dot(const VInt3& a, const VInt3& b) {
  // Two directions of length 1000 give at most about 1000000; products of longer vectors can wrap,
  // and DotLong is there for them.
  return Add(Add(Mul(a.x, b.x), Mul(a.y, b.y)), Mul(a.z, b.z));
}

std::int64_t VInt3::DotLong(const VInt3& a, const VInt3& b) {
  return Add(Add(Mul<std::int64_t>(a.x, b.x), Mul<std::int64_t>(a.y, b.y)), Mul<std::int64_t>(a.z, b.z));
}

std::int64_t VInt3::DotXZLong(const VInt3& a, const VInt3& b) {
  return Add(Mul<std::int64_t>(a.x, b.x), Mul<std::int64_t>(a.z, b.z));
}

VInt3 VInt3::Cross(const VInt3& a, const VInt3& b) {
  // Dividing by 1000 keeps directions at their scale: (1000, 0, 0) and (0, 1000, 0) give (0, 0,
  // 1000). The products are 32-bit.
  return {IntMath::Divide(Sub(Mul(a.y, b.z), Mul(a.z, b.y)), 1000),
          IntMath::Divide(Sub(Mul(a.z, b.x), Mul(a.x, b.z)), 1000),
          IntMath::Divide(Sub(Mul(a.x, b.y), Mul(a.y, b.x)), 1000)};
}

float VInt3::Angle(const VInt3& a, const VInt3& b) {
  const double lengths = static_cast<double>(a.magnitude()) * static_cast<double>(b.magnitude());
  // The angle to a zero vector is undefined, so callers get NaN.
  if (lengths == 0.0) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  double cosine = static_cast<double>(DotLong(a, b)) / lengths;
  // The lengths are integer roots, so the quotient can leave the range of a cosine: (1, 1, 0) with
  // itself gives 2 / 1. Without the clamp acos would return NaN.
  if (cosine < -1.0) {
    cosine = -1.0;
  } else if (cosine > 1.0) {
    cosine = 1.0;
  }
  return static_cast<float>(std::acos(cosine));
}

VFactor VInt3::AngleInt(const VInt3& a, const VInt3& b) {
  // The cosine is handed over as numerator and denominator, undivided; both are 32-bit products.
  return IntMath::acos(Dot(a, b), Mul(a.magnitude(), b.magnitude()));
}

VInt3 VInt3::MoveTowards(const VInt3& from, const VInt3& to, std::int32_t dt) {
  VInt3 step = to - from;
  // When the target is within dt it is returned exactly, so the movement never overshoots. dt is
  // squared in 32 bits, which holds up to 46340.
  if (step.sqrMagnitudeLong() > static_cast<std::int64_t>(Mul(dt, dt))) {
    // From the origin towards (3000, 4000, 0) with dt = 1000 this gives (600, 800, 0).
    return from + step.NormalizeTo(dt);
  }
  return to;
}

VInt3 VInt3::Lerp(const VInt3& a, const VInt3& b, float f) {
  const float rest = 1.0f - f;
  const auto mix = [&](std::int32_t from, std::int32_t to) {
    // The two parts are rounded separately before the addition, so the result can differ by one
    // from rounding their sum. f isn't clamped.
    return Add(Round(static_cast<float>(from) * rest), Round(static_cast<float>(to) * f));
  };
  return {mix(a.x, b.x), mix(a.y, b.y), mix(a.z, b.z)};
}

VInt3 VInt3::Lerp(const VInt3& a, const VInt3& b, const VFactor& f) {
  const auto mix = [&](std::int32_t from, std::int32_t to) {
    // Adds a rounded share of the difference, so f = 0 gives a and f = 1 gives b exactly. Values
    // outside that range extrapolate.
    return Add(from, Narrow(IntMath::Divide(Mul<std::int64_t>(Sub(to, from), f.nom), f.den)));
  };
  return {mix(a.x, b.x), mix(a.y, b.y), mix(a.z, b.z)};
}

VInt3 VInt3::Lerp(const VInt3& a, const VInt3& b, std::int32_t nom, std::int32_t den) {
  const auto mix = [&](std::int32_t from, std::int32_t to) {
    // Unlike the VFactor form, the product is taken in 32 bits, so the difference times nom must
    // fit there.
    return Add(from, IntMath::Divide(Mul(Sub(to, from), nom), den));
  };
  return {mix(a.x, b.x), mix(a.y, b.y), mix(a.z, b.z)};
}

VInt3 VInt3::VecRotationMatrix(const VInt3& v, std::int32_t degree) {
  VFactor s;
  VFactor c;
  IntMath::sincos(s, c, DegreesToRadians(degree));
  // Turns clockwise in the XY plane for a positive degree: (1000, 0, 0) by 90 gives (0, -1000, 0).
  // z is dropped and the length becomes 1000, whatever the length of v.
  const std::int32_t rx = Add(v.x * c, v.y * s);
  const std::int32_t ry = Add(Neg(v.x) * s, v.y * c);
  return VInt3(rx, ry, 0).NormalizeTo(1000);
}

// Turns direction a towards b by at most degree. With a along x, b along y and a limit of 30, the
// angle is 90 and the result is about (866, 500, 0).
VInt3 VInt3::GetNewDirInXYByLimitDegree(const VInt3& a, const VInt3& b, std::int32_t degree) {
  const VFactor angle = AngleInt(a, b);
  const VFactor angleDegrees(Mul<std::int64_t>(angle.nom, 1800000), Mul<std::int64_t>(angle.den, 31416));
  // The angle is compared as an unrounded fraction of degrees. Within the limit b is returned as
  // it is, with its own length and z.
  if (angleDegrees < static_cast<std::int64_t>(degree)) {
    return b;
  }
  // A positive z means b lies counterclockwise of a. Opposite directions give 0 and turn
  // counterclockwise.
  const std::int32_t turn = Cross(a, b).z >= 0 ? degree : Neg(degree);
  VFactor s;
  VFactor c;
  IntMath::sincos(s, c, DegreesToRadians(turn));
  // Counterclockwise for a positive turn, the opposite sense to VecRotationMatrix, so the two
  // formulas can't be exchanged.
  const std::int32_t rx = Sub(a.x * c, a.y * s);
  const std::int32_t ry = Add(a.x * s, a.y * c);
  return VInt3(rx, ry, 0).NormalizeTo(1000);
}

std::string VInt3::ToString() const {
  return "( " + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

std::int32_t VInt3::GetHashCode() const {
  return Mul(x, 73856093) ^ Mul(y, 19349663) ^ Mul(z, 83492791);
}

VInt3 operator+(const VInt3& a, const VInt3& b) { return {Add(a.x, b.x), Add(a.y, b.y), Add(a.z, b.z)}; }

VInt3 operator-(const VInt3& a, const VInt3& b) { return {Sub(a.x, b.x), Sub(a.y, b.y), Sub(a.z, b.z)}; }

VInt3 operator-(const VInt3& a) { return {Neg(a.x), Neg(a.y), Neg(a.z)}; }

VInt3 operator*(const VInt3& v, std::int32_t k) { return {Mul(v.x, k), Mul(v.y, k), Mul(v.z, k)}; }

// Multiplies component by component without dividing by 1000, so the result is in thousandths just
// when one factor is a plain count.
VInt3 operator*(const VInt3& v, const VInt3& w) { return {Mul(v.x, w.x), Mul(v.y, w.y), Mul(v.z, w.z)}; }

VInt3 operator*(const VInt3& v, float f) {
  return {Round(static_cast<float>(v.x) * f), Round(static_cast<float>(v.y) * f), Round(static_cast<float>(v.z) * f)};
}

VInt3 operator*(const VInt3& v, double d) {
  // The double product starts from the exact component, where the float overload first rounds
  // components above 2^24.
  return {FloatConversion::RoundToInt(v.x * d), FloatConversion::RoundToInt(v.y * d),
          FloatConversion::RoundToInt(v.z * d)};
}

VInt3 operator*(const VInt3& v, const Float3& w) {
  return {Round(static_cast<float>(v.x) * w.x), Round(static_cast<float>(v.y) * w.y),
          Round(static_cast<float>(v.z) * w.z)};
}

VInt3 operator/(const VInt3& v, float f) {
  return {Round(static_cast<float>(v.x) / f), Round(static_cast<float>(v.y) / f), Round(static_cast<float>(v.z) / f)};
}

VInt3 operator*(const VInt3& v, const VFactor& f) { return IntMath::Divide(v, f.nom, f.den); }

// Swaps the terms of the fraction, so a nom of 0 becomes the divisor.
VInt3 operator/(const VInt3& v, const VFactor& f) { return IntMath::Divide(v, f.den, f.nom); }

std::ostream& operator<<(std::ostream& out, const VInt3& value) { return out << value.ToString(); }

}  // namespace coil
