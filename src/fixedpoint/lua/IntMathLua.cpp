/*
 * Makes the integer maths helpers and their three shape records callable from Lua. Registration
 * runs from one entry point, which adds the static functions first and the records last. Most
 * functions are bound directly by pointer, with a cast where the C++ name is overloaded. The two
 * polygon functions go through small lambdas instead, which turn an optional Lua sequence into a
 * span over its vertices. C++ output parameters become extra Lua results, so a script receives
 * them after the function's own return value, if it has one.
 */
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "bind/Bind.h"
#include "fixedpoint/IntMath.h"
#include "fixedpoint/lua/FixedPointBindings.h"

namespace coil::Lua {
namespace {

using Int = std::int32_t;
using Long = std::int64_t;
// Polygons arrive as sequences of VInt2; nil stands for none.
using Polygon = std::optional<std::vector<VInt2>>;

// Gives a view of the vertices without copying them. The span points into the vector held by plg,
// so it is valid only while that object lives and its vector is not resized; use it within the
// same call and don't store it. A nil polygon and an empty sequence both come out as a span of
// length 0, so the geometry code needs no separate case for nil.
std::span<const VInt2> Vertices(const Polygon& plg) {
  // The optional is tested first because dereferencing an empty one is undefined behaviour.
  return plg ? std::span<const VInt2>(*plg) : std::span<const VInt2>();
}

// Registers the plain records that the geometry tests take as arguments. Each constructor lambda
// passes its arguments on by position, so their order must match the C++ record. Lengths mix two
// scales: points are in thousandths, while radii and segment lengths are in whole units.
void BindRecords(Script::Binder& b) {
  // With c = (2000, 0, 0) and r = 2 the surface passes through the origin, since 2000 thousandths
  // are 2 whole units.
  b.Value<IntMath::Sphere>("IntMath.Sphere", "A sphere: centre c in thousandths, radius r in whole units.")
      .Constructor<>("Centre (0, 0, 0), radius 0.")
      .Constructor([](const VInt3& c, Int r) { return IntMath::Sphere{c, r}; }, "(c, r).", Script::Params{"c", "r"})
      .Field("c", &IntMath::Sphere::c, "The centre, in thousandths.")
      .Field("r", &IntMath::Sphere::r, "The radius, in whole units.");
  // The angle covers both sides of dir: 90 reaches 45 degrees to either side. Both angle and r are
  // plain 32-bit integers, so swapping them still compiles. SectorCheck takes the same two values
  // in the opposite order, radius before degrees.
  b.Value<IntMath::Sector>("IntMath.Sector", "A circular sector: apex, direction, full opening angle, radius.")
      .Constructor<>("All zero.")
      .Constructor([](const VInt3& pos, const VInt3& dir, Int angle,
                      Int r) { return IntMath::Sector{pos, dir, angle, r}; },
                   "(pos, dir, angle, r).", Script::Params{"pos", "dir", "angle", "r"})
      .Field("pos", &IntMath::Sector::pos, "The apex, in thousandths.")
      .Field("dir", &IntMath::Sector::dir, "The direction of the middle.")
      .Field("angle", &IntMath::Sector::angle, "The full opening, in degrees.")
      .Field("r", &IntMath::Sector::r, "The radius, in whole units.");
  // Because dir has length 1000 and length counts whole units, dir * length is already an offset
  // in thousandths: dir (1000, 0, 0) with length 5 ends 5000 thousandths along x. The lambda
  // passes dir on without normalizing it, so the caller must supply the right length.
  b.Value<IntMath::Line>("IntMath.Line", "A segment from startPos along dir (length 1000) for length whole units.")
      .Constructor<>("All zero.")
      .Constructor([](const VInt3& startPos, const VInt3& dir,
                      Int length) { return IntMath::Line{startPos, dir, length}; },
                   "(startPos, dir, length).", Script::Params{"startPos", "dir", "length"})
      .Field("startPos", &IntMath::Line::startPos, "The start, in thousandths.")
      .Field("dir", &IntMath::Line::dir, "The direction, of length 1000.")
      .Field("length", &IntMath::Line::length, "The length, in whole units.");
}

}  // namespace

// Overloads share one Lua name, and each cast picks a C++ signature, which it must match exactly,
// references included. The Transform forms differ in argument count, from three to six, but the
// Divide forms also need the type of the first argument to tell them apart. The numbers in Out
// count C++ parameters from 1 and mark those that are returned rather than passed. Params names
// only the remaining ones: sincos(s, c, nom, den) has Out<1, 2>, so Lua passes nom and den and
// gets s and c back.
void BindIntMath(Script::Binder& b) {
  // Lua integers are 64-bit, so the scalar Divide and Lerp are the 64-bit ones;
  // DivideInt divides in 32 bits.
  b.Class<IntMath>("IntMath", "Deterministic integer helpers: rounded division, roots, trigonometry, geometry.")
      .Static("Divide", static_cast<Long (*)(Long, Long)>(&IntMath::Divide), "a / b rounded half away from zero.",
              Script::Params{"a", "b"})
      .Static("Divide", static_cast<VInt3 (*)(const VInt3&, Long, Long)>(&IntMath::Divide),
              "Each component c * m / b, rounded half away from zero.", Script::Params{"a", "m", "b"})
      .Static("Divide", static_cast<VInt2 (*)(const VInt2&, Long, Long)>(&IntMath::Divide),
              "Each component c * m / b, rounded half away from zero.", Script::Params{"a", "m", "b"})
      .Static("Divide", static_cast<VInt3 (*)(const VInt3&, Long)>(&IntMath::Divide),
              "Each component c / b, rounded half away from zero.", Script::Params{"a", "b"})
      .Static("Divide", static_cast<VInt2 (*)(const VInt2&, Long)>(&IntMath::Divide),
              "Each component c / b, rounded half away from zero.", Script::Params{"a", "b"})
      .Static("DivideInt", &IntMath::DivideInt, "a / b rounded half away from zero, in 32 bits.",
              Script::Params{"a", "b"})
      .Static("Sqrt32", &IntMath::Sqrt32, "floor(sqrt(a)) of a 32-bit unsigned integer.", Script::Params{"a"})
      .Static("Sqrt64", &IntMath::Sqrt64, "floor(sqrt(a)) of a 64-bit unsigned integer.", Script::Params{"a"})
      .Static("SqrtLong", &IntMath::SqrtLong, "floor(sqrt(a)); 0 for a <= 0.", Script::Params{"a"})
      .Static("Sqrt", &IntMath::Sqrt, "SqrtLong narrowed to 32 bits.", Script::Params{"a"})
      .Static("Clamp", &IntMath::Clamp, "a within [min, max].", Script::Params{"a", "min", "max"})
      .Static("Max", &IntMath::Max, "The larger.", Script::Params{"a", "b"})
      .Static("Lerp", static_cast<Long (*)(Long, Long, Long, Long)>(&IntMath::Lerp),
              "src + (dest - src) * nom / den, rounded half away from zero.",
              Script::Params{"src", "dest", "nom", "den"})
      .Static("IsPowerOfTwo", &IntMath::IsPowerOfTwo, "Whether x has at most one bit set (true for 0).",
              Script::Params{"x"})
      .Static("CeilPowerOfTwo", &IntMath::CeilPowerOfTwo, "The smallest power of two not below x.", Script::Params{"x"})
      .Static("sin", &IntMath::sin, "The sine of nom / den radians, over 10000.", Script::Params{"nom", "den"})
      .Static("cos", &IntMath::cos, "The cosine of nom / den radians, over 10000.", Script::Params{"nom", "den"})
      .Static("sincos", static_cast<void (*)(VFactor&, VFactor&, Long, Long)>(&IntMath::sincos),
              "Sine and cosine of nom / den radians: local s, c = IntMath.sincos(nom, den).", Script::Out<1, 2>{},
              Script::Params{"nom", "den"})
      .Static("sincos", static_cast<void (*)(VFactor&, VFactor&, const VFactor&)>(&IntMath::sincos),
              "Sine and cosine of an angle: local s, c = IntMath.sincos(angle).", Script::Out<1, 2>{},
              Script::Params{"angle"})
      .Static("acos", &IntMath::acos, "The arc cosine of nom / den (clamped to [-1, 1]), over 10000.",
              Script::Params{"nom", "den"})
      .Static("atan2", &IntMath::atan2, "The angle of (x, y) in radians, over 10000.", Script::Params{"y", "x"})
      .Static("Transform",
              static_cast<VInt3 (*)(const VInt3&, const VInt3&, const VInt3&, const VInt3&, const VInt3&)>(
                  &IntMath::Transform),
              "point in the frame of three axes, moved by trans.",
              Script::Params{"point", "axisX", "axisY", "axisZ", "trans"})
      .Static("Transform",
              static_cast<VInt3 (*)(const VInt3&, const VInt3&, const VInt3&, const VInt3&, const VInt3&,
                                    const VInt3&)>(&IntMath::Transform),
              "point scaled, in the frame of three axes, moved by trans.",
              Script::Params{"point", "axisX", "axisY", "axisZ", "trans", "scale"})
      .Static("Transform", static_cast<VInt3 (*)(const VInt3&, const VInt3&, const VInt3&)>(&IntMath::Transform),
              "point in the frame facing forward (up is y), moved by trans.",
              Script::Params{"point", "forward", "trans"})
      .Static("Transform",
              static_cast<VInt3 (*)(const VInt3&, const VInt3&, const VInt3&, const VInt3&)>(&IntMath::Transform),
              "point scaled, in the frame facing forward (up is y), moved by trans.",
              Script::Params{"point", "forward", "trans", "scale"})
      .Static("atanDegree", &IntMath::atanDegree, "The direction of n - o in the XY plane, in whole degrees.",
              Script::Params{"n", "o"})
      .Static("PointToSegDist", &IntMath::PointToSegDist,
              "The XY distance from p to the segment A-B, and whether the nearest point is A (-1), inside (0) or B "
              "(1): local d, dir = IntMath.PointToSegDist(A, B, p).",
              Script::Out<4>{}, Script::Params{"A", "B", "p"})
      .Static("SegvecToLinegen", &IntMath::SegvecToLinegen,
              "The line a x + b y + c = 0 through the segment: local a, b, c = IntMath.SegvecToLinegen(src, vec).",
              Script::Out<3, 4, 5>{}, Script::Params{"segSrc", "segVec"})
      .Static("IsPointOnSegment", &IntMath::IsPointOnSegment,
              "For a point on the segment's line: whether it is within the segment.",
              Script::Params{"segSrc", "segVec", "x", "y"})
      .Static("IntersectSegment", &IntMath::IntersectSegment,
              "Whether two segments cross, and where: local hit, at = IntMath.IntersectSegment(s1, v1, s2, v2).",
              Script::Out<5>{}, Script::Params{"seg1Src", "seg1Vec", "seg2Src", "seg2Vec"})
      .Static("PointInPolygon",
              [](const VInt2& pnt, const Polygon& plg) { return IntMath::PointInPolygon(pnt, Vertices(plg)); },
              "Whether pnt lies inside the polygon (a sequence of VInt2), by the even-odd rule.",
              Script::Params{"pnt", "plg"})
      .Static("SegIntersectPlg",
              [](const VInt2& segSrc, const VInt2& segVec, const Polygon& plg, VInt2& nearPoint, VInt2& projectVec) {
                // The span made here borrows from plg, which outlives the call. The callee writes
                // nearPoint and projectVec through references, and they follow the hit flag as the
                // second and third Lua results.
                return IntMath::SegIntersectPlg(segSrc, segVec, Vertices(plg), nearPoint, projectVec);
              },
              "The nearest hit of the segment on the polygon's edges and the rest of the movement slid along the "
              "edge: local hit, nearPoint, projectVec = IntMath.SegIntersectPlg(src, vec, plg).",
              Script::Out<4, 5>{}, Script::Params{"segSrc", "segVec", "plg"})
      .Static("bSectorInside", &IntMath::bSectorInside, "Whether focusPos lies inside the sector (XY plane).",
              Script::Params{"s", "focusPos"})
      .Static("LineSphere", &IntMath::LineSphere, "Whether the segment meets the sphere.", Script::Params{"s", "line"})
      .Static("SphereSector", &IntMath::SphereSector, "Whether the sphere meets the sector (XY plane).",
              Script::Params{"sphere", "sector"})
      .Static("SectorCheck", &IntMath::SectorCheck,
              "SphereSector(Sphere(cpos, cr), Sector(origin, dir, degree, sr)).",
              Script::Params{"origin", "dir", "sr", "degree", "cpos", "cr"});
  // Runs after the class is registered, so IntMath comes before the names nested under it, such as
  // IntMath.Sphere. Functions that take these records, such as LineSphere, are therefore
  // registered before the record types themselves.
  BindRecords(b);
}

}  // namespace coil::Lua
