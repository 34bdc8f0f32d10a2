// The vector and geometry members of IntMath.
#include <cstddef>

#include "fixedpoint/IntMath.h"

namespace coil {

using wrap::Add;
using wrap::Mul;
using wrap::Sub;

namespace {

// Keeps the low 32 bits, so a quotient outside the 32-bit range wraps instead of saturating.
std::int32_t Narrow(std::int64_t value) { return static_cast<std::int32_t>(value); }

// Squared length of a 2-D difference whose components are already wrapped to 32 bits.
std::int64_t SquaredLength(std::int32_t dx, std::int32_t dy) {
  // Each square is formed in 64 bits: a difference of 50000 gives 2500000000, which 32 bits can't
  // hold.
  return Add(Mul<std::int64_t>(dx, dx), Mul<std::int64_t>(dy, dy));
}

// Takes its vector by value because NormalizeTo changes the object it is called on; a zero vector
// comes back as zero.
VInt3 Normalized(VInt3 v) { return v.NormalizeTo(1000); }

// Half of a sector's opening, computed in single precision and truncated, so
// an odd angle loses half a degree.
std::int32_t HalfAngle(std::int32_t angle, float factor) {
  // Truncation towards zero keeps the two edges symmetric: 45 degrees gives 22 with a factor of
  // 0.5 and -22 with -0.5.
  return static_cast<std::int32_t>(static_cast<float>(angle) * factor);
}

// Rounds a frame sum to the nearest multiple of the frame scale.
std::int32_t RoundedDivide(std::int32_t sum, std::int32_t scale) {
  // Adding half the scale with the sign of the sum makes the truncating division round half away
  // from zero: with scale 1000, 1499 gives 1, 1500 gives 2 and -1500 gives -2.
  return Add(sum, sum < 0 ? -(scale / 2) : scale / 2) / scale;
}

std::int64_t RoundedDivide(std::int64_t sum, std::int64_t scale) {
  return Add(sum, sum < 0 ? -(scale / 2) : scale / 2) / scale;
}

}  // namespace

VInt3 IntMath::Divide(const VInt3& a, std::int64_t m, std::int64_t b) {
  // The product is taken in 64 bits before the division, so a * m may pass the 32-bit range as
  // long as the quotient fits. Halves round away from zero: a component of 5 with m = 1 and b = 2
  // gives 3.
  return {Narrow(Divide(Mul<std::int64_t>(a.x, m), b)), Narrow(Divide(Mul<std::int64_t>(a.y, m), b)),
          Narrow(Divide(Mul<std::int64_t>(a.z, m), b))};
}

VInt2 IntMath::Divide(const VInt2& a, std::int64_t m, std::int64_t b) {
  return {Narrow(Divide(Mul<std::int64_t>(a.x, m), b)), Narrow(Divide(Mul<std::int64_t>(a.y, m), b))};
}

VInt3 IntMath::Divide(const VInt3& a, std::int32_t b) { return {Divide(a.x, b), Divide(a.y, b), Divide(a.z, b)}; }

VInt3 IntMath::Divide(const VInt3& a, std::int64_t b) {
  // Widening the component selects the 64-bit scalar division, so b is used whole rather than cut
  // to 32 bits.
  return {Narrow(Divide(std::int64_t{a.x}, b)), Narrow(Divide(std::int64_t{a.y}, b)),
          Narrow(Divide(std::int64_t{a.z}, b))};
}

VInt2 IntMath::Divide(const VInt2& a, std::int64_t b) {
  return {Narrow(Divide(std::int64_t{a.x}, b)), Narrow(Divide(std::int64_t{a.y}, b))};
}

VInt3 IntMath::Transform(const VInt3& point, const VInt3& axis_x, const VInt3& axis_y, const VInt3& axis_z,
                         const VInt3& trans) {
  // Row i of the matrix product: the i-th entries of the three axes weighted by the point, then
  // the translation. An axis of length 1000 stands for a unit axis, hence the division by 1000.
  // The sum is held in 32 bits, so the weighted terms together must stay within 2147483647.
  const auto component = [&](int i) {
    const std::int32_t sum = Add(Add(Mul(point.x, axis_x[i]), Mul(point.y, axis_y[i])), Mul(point.z, axis_z[i]));
    return Add(trans[i], RoundedDivide(sum, 1000));
  };
  return {component(0), component(1), component(2)};
}

VInt3 IntMath::Transform(const VInt3& point, const VInt3& axis_x, const VInt3& axis_y, const VInt3& axis_z,
                         const VInt3& trans, const VInt3& scale) {
  // The scale is in thousandths as well, so a scaled coordinate carries an extra factor of 1000
  // until the final division. It is kept unrounded here to round once.
  const std::int64_t px = Mul<std::int64_t>(point.x, scale.x);
  const std::int64_t py = Mul<std::int64_t>(point.y, scale.y);
  const std::int64_t pz = Mul<std::int64_t>(point.z, scale.z);
  const auto component = [&](int i) {
    const std::int64_t sum =
        Add(Add(Mul<std::int64_t>(px, axis_x[i]), Mul<std::int64_t>(py, axis_y[i])), Mul<std::int64_t>(pz, axis_z[i]));
    // 1000000 is 1000 for the scale times 1000 for the axis: 2000 scaled by 1500 along an axis
    // entry of 1000 gives 3000000000, which becomes 3000. The 64-bit literal selects the 64-bit
    // RoundedDivide.
    return Add(trans[i], Narrow(RoundedDivide(sum, std::int64_t{1000000})));
  };
  return {component(0), component(1), component(2)};
}

VInt3 IntMath::Transform(const VInt3& point, const VInt3& forward, const VInt3& trans) {
  // The side axis is derived from up and forward. forward is used as given, so it should have
  // length 1000 and be perpendicular to up; otherwise the result is stretched or skewed.
  return Transform(point, VInt3::Cross(VInt3::up, forward), VInt3::up, forward, trans);
}

VInt3 IntMath::Transform(const VInt3& point, const VInt3& forward, const VInt3& trans, const VInt3& scale) {
  return Transform(point, VInt3::Cross(VInt3::up, forward), VInt3::up, forward, trans, scale);
}

std::int32_t IntMath::atanDegree(const VInt3& n, const VInt3& o) {
  const VInt3 d = n - o;
  const VFactor a = atan2(d.y, d.x);
  // Multiplies the radians by 180 / pi, with pi as 31416 / 10000: 15708 / 10000 becomes exactly
  // 90. The angle is that of the line from o to n in the XY plane; z plays no part.
  return Narrow(Divide(Mul<std::int64_t>(a.nom, 1800000), Mul<std::int64_t>(a.den, 31416)));
}

// Projects p onto AB in the XY plane and measures to the nearest point of the segment. dir reports
// where the projection falls: -1 at or before A, 0 between the ends, 1 at or past B. With A (0,
// 0), B (1000, 0) and p (250, 300), t is 250000 of 1000000, the foot is (250, 0) and the distance
// 300.
std::int32_t IntMath::PointToSegDist(const VInt3& A, const VInt3& B, const VInt3& p, std::int32_t& dir) {
  const std::int32_t abx = Sub(B.x, A.x);
  const std::int32_t aby = Sub(B.y, A.y);
  const std::int32_t apx = Sub(p.x, A.x);
  const std::int32_t apy = Sub(p.y, A.y);
  // This dot product and length2 are 32-bit sums; differences of up to 32767 per component fit.
  const std::int32_t t = Add(Mul(apx, abx), Mul(apy, aby));
  std::int64_t distance2 = 0;
  // A segment of zero length gives t = 0 and ends here, so the fraction below never has a zero
  // denominator.
  if (t < 1) {
    distance2 = SquaredLength(apx, apy);
    dir = -1;
  } else if (const std::int32_t length2 = Add(Mul(abx, abx), Mul(aby, aby)); t < length2) {
    const VFactor along(t, length2);
    // The integer times the fraction rounds to nearest, so the foot lies on the integer grid and
    // may be slightly off the line.
    const std::int32_t footX = Add(A.x, abx * along);
    const std::int32_t footY = Add(A.y, aby * along);
    distance2 = SquaredLength(Sub(p.x, footX), Sub(p.y, footY));
    dir = 0;
  } else {
    distance2 = SquaredLength(Sub(p.x, B.x), Sub(p.y, B.y));
    dir = 1;
  }
  return Sqrt(distance2);
}

void IntMath::SegvecToLinegen(const VInt2& segSrc, const VInt2& segVec, std::int64_t& a, std::int64_t& b,
                              std::int64_t& c) {
  // Coefficients of a * x + b * y + c = 0. For source (1, 2) and vector (3, 4) they are 4, -3 and
  // 2, and 4 * 1 - 3 * 2 + 2 = 0.
  a = segVec.y;
  // Widened before the negation, since the smallest 32-bit value has no 32-bit opposite.
  b = -std::int64_t{segVec.x};
  c = Sub(Mul<std::int64_t>(segVec.x, segSrc.y), Mul<std::int64_t>(segVec.y, segSrc.x));
}

// Expects a point already known to lie on the segment's line and checks its position along it: not
// behind the source, and no farther from it than the vector is long. Both ends count. A point
// beside the line can pass too: offset (3, 4) against vector (10, 0) gives 30 >= 0 and 25 <= 100.
bool IntMath::IsPointOnSegment(const VInt2& segSrc, const VInt2& segVec, std::int64_t x, std::int64_t y) {
  const std::int64_t dx = Sub<std::int64_t>(x, segSrc.x);
  const std::int64_t dy = Sub<std::int64_t>(y, segSrc.y);
  const std::int64_t along = Add(Mul<std::int64_t>(dx, segVec.x), Mul<std::int64_t>(dy, segVec.y));
  return along >= 0 && Add(Mul(dx, dx), Mul(dy, dy)) <= segVec.sqrMagnitudeLong();
}

bool IntMath::IntersectSegment(const VInt2& seg1Src, const VInt2& seg1Vec, const VInt2& seg2Src,
                               const VInt2& seg2Vec, VInt2& interPoint) {
  // Each line as d.x * y - d.y * x = c.
  const std::int64_t c1 = VInt2::DetLong(seg1Vec, seg1Src);
  const std::int64_t c2 = VInt2::DetLong(seg2Vec, seg2Src);
  const std::int64_t det = VInt2::DetLong(seg1Vec, seg2Vec);
  // Parallel lines and zero-length segments end here, so collinear segments that overlap are
  // reported as not meeting.
  if (det == 0) {
    interPoint = VInt2::zero;
    return false;
  }
  // Cramer's rule, rounded to the grid. Source (0, 5) with vector (10, 0) and source (3, 0) with
  // vector (0, 10) give c1 = 50, c2 = -30, det = 100 and the point (3, 5). The point is written
  // even when the segments stop short of it and the result is false.
  interPoint = {Narrow(Divide(Sub(Mul<std::int64_t>(seg2Vec.x, c1), Mul<std::int64_t>(seg1Vec.x, c2)), det)),
                Narrow(Divide(Sub(Mul<std::int64_t>(seg2Vec.y, c1), Mul<std::int64_t>(seg1Vec.y, c2)), det))};
  return IsPointOnSegment(seg1Src, seg1Vec, interPoint.x, interPoint.y) &&
         IsPointOnSegment(seg2Src, seg2Vec, interPoint.x, interPoint.y);
}

bool IntMath::PointInPolygon(const VInt2& pnt, std::span<const VInt2> plg) {
  if (plg.size() < 3) {
    return false;
  }
  bool inside = false;
  // j trails i and starts at the last vertex, which closes the outline.
  for (std::size_t i = 0, j = plg.size() - 1; i < plg.size(); j = i++) {
    const VInt2& a = plg[i];
    const VInt2& b = plg[j];
    // Counts edges crossed by a ray towards larger x. The half-open ranges count a vertex shared
    // by two edges once when the outline passes through it, and skip horizontal edges, so rise is
    // never 0 below.
    if ((a.y <= pnt.y && pnt.y < b.y) || (b.y <= pnt.y && pnt.y < a.y)) {
      const std::int64_t rise = std::int64_t{b.y} - a.y;
      const std::int64_t crossing = Mul(std::int64_t{pnt.y} - a.y, std::int64_t{b.x} - a.x);
      const std::int64_t point = Mul(std::int64_t{pnt.x} - a.x, rise);
      // Compares pnt.x with the edge's x at that height without dividing; multiplying by a
      // negative rise flips the comparison. Edge (0, 0) to (10, 10) with point (2, 5) gives 20 <
      // 50, a crossing.
      if (rise > 0 ? point < crossing : point > crossing) {
        inside = !inside;
      }
    }
  }
  return inside;
}

// Finds the hit nearest to segSrc, then projects the part of the movement beyond it onto the edge
// that was hit, giving a slide along the wall. Both outputs stay zero when nothing is hit.
bool IntMath::SegIntersectPlg(const VInt2& segSrc, const VInt2& segVec, std::span<const VInt2> plg,
                              VInt2& nearPoint, VInt2& projectVec) {
  nearPoint = VInt2::zero;
  projectVec = VInt2::zero;
  if (plg.size() < 2) {
    return false;
  }
  bool hit = false;
  std::int64_t nearest = 0;
  VInt2 edge;
  for (std::size_t i = 0; i < plg.size(); ++i) {
    const VInt2 side = plg[(i + 1) % plg.size()] - plg[i];
    VInt2 point;
    if (!IntersectSegment(segSrc, segVec, plg[i], side, point)) {
      continue;
    }
    const std::int64_t distance2 = (point - segSrc).sqrMagnitudeLong();
    // The strict comparison keeps the earlier edge when two are equally near, as at a shared
    // corner.
    if (!hit || distance2 < nearest) {
      hit = true;
      nearest = distance2;
      nearPoint = point;
      edge = side;
    }
  }
  if (!hit) {
    return false;
  }
  const VInt2 rest = (segSrc + segVec) - nearPoint;
  std::int64_t k = VInt2::DotLong(rest, edge);
  if (k < 0) {
    // Negating both k and edge leaves their product unchanged, so the projection still follows the
    // remaining movement.
    k = wrap::Neg(k);
    edge = -edge;
  }
  // Not zero, because a zero-length side has a determinant of 0 and can't have been a hit.
  const std::int64_t length2 = edge.sqrMagnitudeLong();
  projectVec = {Narrow(Divide(Mul<std::int64_t>(k, edge.x), length2)),
                Narrow(Divide(Mul<std::int64_t>(k, edge.y), length2))};
  return true;
}

bool IntMath::bSectorInside(const Sector& s, const VInt3& focusPos) {
  const VInt3 edge = VInt3::VecRotationMatrix(s.dir, HalfAngle(s.angle, 0.5f));
  const VInt3 f = focusPos - s.pos;
  const VInt3 direction = Normalized(s.dir);
  // Both dot products are cosines scaled by 1000000, and a larger cosine means a smaller angle.
  // One edge therefore serves for both sides of the sector.
  if (VInt3::Dot(direction, Normalized(f)) < VInt3::Dot(direction, Normalized(edge))) {
    return false;
  }
  // The radius is in whole units and f in thousandths.
  return VInt3::Dot(f, f) < Mul(Mul(s.r, s.r), 1000000);
}

// Solves |m + t * dir|^2 = r^2 for the first t, in whole units; dir must have length 1000, so dir
// * dir is 1000000. A centre 5 units ahead with radius 1 gives b = -5000000, q = 24000000, a root
// of 1000000 and t = 4.
bool IntMath::LineSphere(const Sphere& s, const Line& line) {
  const VInt3 m = line.startPos - s.c;
  const std::int32_t b = VInt3::Dot(m, line.dir);
  const std::int64_t q = std::int64_t{VInt3::Dot(m, m)} - std::int64_t{Mul(Mul(s.r, s.r), 1000000)};
  // The start is outside the sphere and the line leads away from it.
  if (b >= 1 && q > 0) {
    return false;
  }
  const std::int64_t disc = Sub(std::int64_t{b} * b, Mul<std::int64_t>(1000000, q));
  if (disc < 0) {
    return false;
  }
  // Truncated to whole units, so an entry at 4.9 counts as 4. A start inside the sphere gives t <=
  // 0 and counts as a hit for a positive length.
  const std::int64_t t = (std::int64_t{Sqrt(disc)} + b) / -1000000;
  return t < line.length;
}

bool IntMath::SphereSector(const Sphere& sphere, const Sector& sector) {
  const VInt3 d = sphere.c - sector.pos;
  const std::int32_t reach = Add(sector.r, sphere.r);
  // Beyond the sum of the radii nothing can touch; once this has passed, a centre direction within
  // the opening is enough for a hit.
  if (VInt3::Dot(d, d) > Mul(Mul(reach, reach), 1000000)) {
    return false;
  }
  const VInt3 direction = Normalized(sector.dir);
  const VInt3 left = VInt3::VecRotationMatrix(direction, HalfAngle(sector.angle, -0.5f));
  const VInt3 right = VInt3::VecRotationMatrix(direction, HalfAngle(sector.angle, 0.5f));
  if (VInt3::Dot(direction, Normalized(d)) >= VInt3::Dot(direction, Normalized(right))) {
    return true;
  }
  // With the centre's direction outside the opening, the sphere can still reach the sector across
  // one of its straight edges. VecRotationMatrix returns those directions at length 1000, as
  // LineSphere needs.
  return bSectorInside(sector, sphere.c) || LineSphere(sphere, {sector.pos, left, sector.r}) ||
         LineSphere(sphere, {sector.pos, right, sector.r});
}

bool IntMath::SectorCheck(const VInt3& origin, const VInt3& dir, std::int32_t sr, std::int32_t degree,
                          const VInt3& cpos, std::int32_t cr) {
  // The sector takes degree before sr, the reverse of the parameter order; both are integers, so a
  // swap would compile unnoticed.
  return SphereSector({cpos, cr}, {origin, dir, degree, sr});
}

}  // namespace coil
