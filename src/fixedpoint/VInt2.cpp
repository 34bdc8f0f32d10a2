/*
 * Implements 2-D vector arithmetic on integer thousandths. Plain products stay in 32 bits, while
 * the Long variants widen first and feed the lengths, the clamp and the segment geometry. Scaling
 * by a fraction and normalising go through IntMath::Divide, which rounds to nearest. The XZ
 * conversions map a 3-D ground position to a 2-D one and back.
 */
#include "fixedpoint/VInt2.h"

#include <algorithm>
#include <ostream>

#include "fixedpoint/FloatConversion.h"
#include "fixedpoint/IntMath.h"
#include "fixedpoint/VInt3.h"
#include "fixedpoint/Wrapping.h"

namespace coil {

using wrap::Add;
using wrap::Mul;
using wrap::Sub;

VInt2 VInt2::FromFloats(float fx, float fy) {
  return {FloatConversion::RoundToInt(fx * 1000.0f), FloatConversion::RoundToInt(fy * 1000.0f)};
}

Float2 VInt2::vec2() const { return {static_cast<float>(x) * 0.001f, static_cast<float>(y) * 0.001f}; }

// Wraps once the sum passes 2147483647, as with a component of 50000; sqrMagnitudeLong holds such
// values.
std::int32_t VInt2::sqrMagnitude() const { return Add(Mul(x, x), Mul(y, y)); }

std::int64_t VInt2::sqrMagnitudeLong() const { return DotLong(*this, *this); }

std::int32_t VInt2::magnitude() const { return IntMath::Sqrt(sqrMagnitudeLong()); }

VInt2 VInt2::normalized() const {
  VInt2 copy = *this;
  copy.Normalize();
  return copy;
}

void VInt2::Normalize() {
  // Scaling by 100 first gives the integer root two more digits. For (1, 1) the root is 141 and
  // the components become 709; unscaled, the root would be 1 and they would be 1000. The scaling
  // is done in 32 bits, so components up to 21474836 fit.
  const std::int64_t sx = Mul(x, 100);
  const std::int64_t sy = Mul(y, 100);
  const std::int64_t sum = Add(Mul(sx, sx), Mul(sy, sy));
  // Also keeps the length below from being a zero divisor.
  if (sum == 0) {
    return;
  }
  const std::int64_t length = IntMath::Sqrt(sum);
  x = static_cast<std::int32_t>(IntMath::Divide(Mul<std::int64_t>(sx, 1000), length));
  y = static_cast<std::int32_t>(IntMath::Divide(Mul<std::int64_t>(sy, 1000), length));
}

void VInt2::Min(const VInt2& r) {
  x = std::min(x, r.x);
  y = std::min(y, r.y);
}

void VInt2::Max(const VInt2& r) {
  x = std::max(x, r.x);
  y = std::max(y, r.y);
}

VInt2 VInt2::ClampMagnitude(const VInt2& v, std::int32_t maxLength) {
  const std::int64_t sum = v.sqrMagnitudeLong();
  const std::int64_t limit = maxLength;
  // Comparing squares spares short vectors the root and returns them unchanged. Past this point
  // sum is at least 1, so length isn't 0.
  if (sum <= limit * limit) {
    return v;
  }
  const std::int64_t length = IntMath::Sqrt(sum);
  // (3000, 4000) with a limit of 1000 has length 5000 and becomes (600, 800).
  return {static_cast<std::int32_t>(IntMath::Divide(Mul<std::int64_t>(v.x, limit), length)),
          static_cast<std::int32_t>(IntMath::Divide(Mul<std::int64_t>(v.y, limit), length))};
}

std::int32_t VInt2::Dot(const VInt2& a, const VInt2& b) { return Add(Mul(a.x, b.x), Mul(a.y, b.y)); }

std::int64_t VInt2::DotLong(const VInt2& a, const VInt2& b) {
  return Add(Mul<std::int64_t>(a.x, b.x), Mul<std::int64_t>(a.y, b.y));
}

std::int64_t VInt2::DetLong(const VInt2& a, const VInt2& b) {
  // Positive when b lies counterclockwise of a, as for (1, 0) and (0, 1), and 0 when they are
  // parallel.
  return Sub(Mul<std::int64_t>(a.x, b.y), Mul<std::int64_t>(a.y, b.x));
}

VInt2 VInt2::Rotate(const VInt2& v, std::int32_t r) {
  // The remainder of a negative r is negative, so 4 is added before the second remainder: -1
  // becomes 3. The last factor turns the quarter count into the start of its four entries, here
  // 12, and (x, y) maps to (-y, x).
  const std::size_t turn = static_cast<std::size_t>(((r % 4) + 4) % 4) * 4;
  return {Add(Mul(Rotations[turn], v.x), Mul(Rotations[turn + 1], v.y)),
          Add(Mul(Rotations[turn + 2], v.x), Mul(Rotations[turn + 3], v.y))};
}

VInt2 VInt2::Min(const VInt2& a, const VInt2& b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }

VInt2 VInt2::Max(const VInt2& a, const VInt2& b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

// z is stored as y, and the height is dropped; ToInt3XZ puts 0 in its place.
VInt2 VInt2::FromInt3XZ(const VInt3& o) { return {o.x, o.z}; }

VInt3 VInt2::ToInt3XZ(const VInt2& o) { return {o.x, 0, o.y}; }

std::string VInt2::ToString() const { return "( " + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::int32_t VInt2::GetHashCode() const { return Add(Mul(x, 49157), Mul(y, 98317)); }

VInt2 operator+(const VInt2& a, const VInt2& b) { return {Add(a.x, b.x), Add(a.y, b.y)}; }

VInt2 operator-(const VInt2& a, const VInt2& b) { return {Sub(a.x, b.x), Sub(a.y, b.y)}; }

VInt2 operator-(const VInt2& a) { return {wrap::Neg(a.x), wrap::Neg(a.y)}; }

VInt2 operator*(const VInt2& a, std::int32_t k) { return {Mul(a.x, k), Mul(a.y, k)}; }

VInt2 operator*(const VInt2& v, const VFactor& f) { return IntMath::Divide(v, f.nom, f.den); }

// Dividing by a fraction swaps its terms, so a fraction with nom 0 becomes a division by 0.
VInt2 operator/(const VInt2& v, const VFactor& f) { return IntMath::Divide(v, f.den, f.nom); }

std::ostream& operator<<(std::ostream& out, const VInt2& value) { return out << value.ToString(); }

}  // namespace coil
