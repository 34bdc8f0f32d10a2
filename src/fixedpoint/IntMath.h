#pragma once

#include <bit>
#include <cstdint>
#include <span>

#include "fixedpoint/VFactor.h"
#include "fixedpoint/VInt2.h"
#include "fixedpoint/VInt3.h"
#include "fixedpoint/Wrapping.h"

namespace coil {

// Deterministic integer helpers: rounded division, integer square roots,
// table-driven trigonometry and geometric tests. Every result depends on the
// integer inputs alone. Divisions by zero raise std::domain_error.
class IntMath {
public:
  // Positions in thousandths; radii and lengths in whole world units.
  struct Sphere {
    VInt3 c;
    std::int32_t r = 0;
  };

  // angle is the full opening in degrees.
  struct Sector {
    VInt3 pos;
    VInt3 dir;
    std::int32_t angle = 0;
    std::int32_t r = 0;
  };

  // dir is expected to have length 1000.
  struct Line {
    VInt3 startPos;
    VInt3 dir;
    std::int32_t length = 0;
  };

  // a / b rounded half away from zero. The rounding term a +- b / 2 wraps at
  // the ends of the range like every other sum in these rules.
  static std::int64_t Divide(std::int64_t a, std::int64_t b) {
    const std::int64_t halfDivisor = (a ^ b) >= 0 ? b / 2 : -(b / 2);
    return wrap::Div(wrap::Add(a, halfDivisor), b);
  }
  static std::int32_t Divide(std::int32_t a, std::int32_t b) {
    const std::int32_t halfDivisor = (a ^ b) >= 0 ? b / 2 : -(b / 2);
    return wrap::Div(wrap::Add(a, halfDivisor), b);
  }
  // Mixed widths divide in 64 bits.
  static std::int64_t Divide(std::int64_t a, std::int32_t b) { return Divide(a, std::int64_t{b}); }
  static std::int64_t Divide(std::int32_t a, std::int64_t b) { return Divide(std::int64_t{a}, b); }
  static std::int32_t DivideInt(std::int32_t a, std::int32_t b) { return Divide(a, b); }

  // Each component Divide(c * m, b), in 64 bits.
  static VInt3 Divide(const VInt3& a, std::int64_t m, std::int64_t b);
  static VInt2 Divide(const VInt2& a, std::int64_t m, std::int64_t b);
  static VInt3 Divide(const VInt3& a, std::int32_t b);
  static VInt3 Divide(const VInt3& a, std::int64_t b);
  static VInt2 Divide(const VInt2& a, std::int64_t b);

  // floor(sqrt(a)), two bits of a per step from the top. Leading pairs of zero
  // bits leave root and remainder at zero, so those steps are skipped.
  static std::uint32_t Sqrt32(std::uint32_t a) {
    const int zeroPairs = std::countl_zero(a) / 2;
    a = zeroPairs < 16 ? a << (2 * zeroPairs) : 0u;
    std::uint32_t root = 0;
    std::uint32_t remainder = 0;
    for (int step = zeroPairs; step < 16; ++step) {
      remainder = (remainder << 2) | (a >> 30);
      a <<= 2;
      root <<= 1;
      const std::uint32_t trial = (root << 1) | 1u;
      if (remainder >= trial) {
        remainder -= trial;
        root |= 1u;
      }
    }
    return root;
  }
  static std::uint64_t Sqrt64(std::uint64_t a) {
    const int zeroPairs = std::countl_zero(a) / 2;
    a = zeroPairs < 32 ? a << (2 * zeroPairs) : 0u;
    std::uint64_t root = 0;
    std::uint64_t remainder = 0;
    for (int step = zeroPairs; step < 32; ++step) {
      remainder = (remainder << 2) | (a >> 62);
      a <<= 2;
      root <<= 1;
      const std::uint64_t trial = (root << 1) | 1u;
      if (remainder >= trial) {
        remainder -= trial;
        root |= 1u;
      }
    }
    return root;
  }
  // 0 for a <= 0.
  static std::int64_t SqrtLong(std::int64_t a) {
    if (a <= 0) {
      return 0;
    }
    if (a < (std::int64_t{1} << 32)) {
      return Sqrt32(static_cast<std::uint32_t>(a));
    }
    return static_cast<std::int64_t>(Sqrt64(static_cast<std::uint64_t>(a)));
  }
  // SqrtLong narrowed to 32 bits: roots of 2^62 and above wrap negative.
  static std::int32_t Sqrt(std::int64_t a) { return static_cast<std::int32_t>(SqrtLong(a)); }

  static std::int64_t Clamp(std::int64_t a, std::int64_t min, std::int64_t max) {
    return a < min ? min : (a > max ? max : a);
  }
  static std::int64_t Max(std::int64_t a, std::int64_t b) { return a > b ? a : b; }
  static std::int32_t Lerp(std::int32_t src, std::int32_t dest, std::int32_t nom, std::int32_t den);
  static std::int64_t Lerp(std::int64_t src, std::int64_t dest, std::int64_t nom, std::int64_t den);
  // Also true for 0.
  static bool IsPowerOfTwo(std::int32_t x) { return (x & wrap::Sub(x, 1)) == 0; }
  static std::int32_t CeilPowerOfTwo(std::int32_t x);

  // Angles in radians; results over 10000.
  static VFactor sin(std::int64_t nom, std::int64_t den);
  static VFactor cos(std::int64_t nom, std::int64_t den);
  static void sincos(VFactor& s, VFactor& c, std::int64_t nom, std::int64_t den);
  static void sincos(VFactor& s, VFactor& c, const VFactor& angle);
  static VFactor acos(std::int64_t nom, std::int64_t den);
  static VFactor atan2(std::int32_t y, std::int32_t x);

  // point in the frame of the three axes (thousandths), moved by trans.
  static VInt3 Transform(const VInt3& point, const VInt3& axis_x, const VInt3& axis_y, const VInt3& axis_z,
                         const VInt3& trans);
  static VInt3 Transform(const VInt3& point, const VInt3& axis_x, const VInt3& axis_y, const VInt3& axis_z,
                         const VInt3& trans, const VInt3& scale);
  static VInt3 Transform(const VInt3& point, const VInt3& forward, const VInt3& trans);
  static VInt3 Transform(const VInt3& point, const VInt3& forward, const VInt3& trans, const VInt3& scale);

  // Direction of n - o in the XY plane, in whole degrees.
  static std::int32_t atanDegree(const VInt3& n, const VInt3& o);
  // Distance in the XY plane from p to the segment A-B; dir tells whether the
  // nearest point is A (-1), inside (0) or B (1).
  static std::int32_t PointToSegDist(const VInt3& A, const VInt3& B, const VInt3& p, std::int32_t& dir);

  static void SegvecToLinegen(const VInt2& segSrc, const VInt2& segVec, std::int64_t& a, std::int64_t& b,
                              std::int64_t& c);
  // For a point already on the segment's line.
  static bool IsPointOnSegment(const VInt2& segSrc, const VInt2& segVec, std::int64_t x, std::int64_t y);
  static bool IntersectSegment(const VInt2& seg1Src, const VInt2& seg1Vec, const VInt2& seg2Src,
                               const VInt2& seg2Vec, VInt2& interPoint);
  // Even-odd rule; false for fewer than three vertices.
  static bool PointInPolygon(const VInt2& pnt, std::span<const VInt2> plg);
  // The hit nearest to segSrc among the polygon's edges, and the rest of the
  // movement slid along the hit edge.
  static bool SegIntersectPlg(const VInt2& segSrc, const VInt2& segVec, std::span<const VInt2> plg,
                              VInt2& nearPoint, VInt2& projectVec);

  // Sector and sphere tests, in the XY plane.
  static bool bSectorInside(const Sector& s, const VInt3& focusPos);
  static bool LineSphere(const Sphere& s, const Line& line);
  static bool SphereSector(const Sphere& sphere, const Sector& sector);
  static bool SectorCheck(const VInt3& origin, const VInt3& dir, std::int32_t sr, std::int32_t degree,
                          const VInt3& cpos, std::int32_t cr);
};

}  // namespace coil
