/*
 * Builds shapes as closures that take a point and answer its signed distance from an outline. The
 * primitives capture their measurements by value and work out fixed parts, such as axes and corner
 * lists, once when the shape is made. The combiners take over the fields they are given and call
 * them for each point, so a nested shape is a tree of closures evaluated down to its primitives.
 * The closures change nothing they hold, so points can be asked for in any order.
 */
#include "DistanceFields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace coil {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Projects p onto the line and clamps the result to the segment, so points beyond an end measure
// to that end. Coincident ends give t = 0 instead of a division by zero.
float DistanceToSegment(Point p, Point a, Point b) {
  const Point edge = b - a;
  const float lengthSquared = Dot(edge, edge);
  const float t = lengthSquared > 0 ? std::clamp(Dot(p - a, edge) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return Length(p - (a + edge * t));
}

}  // namespace

float Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

float Length(Point a) { return std::sqrt(Dot(a, a)); }

Point Turned(Point a, float degrees) {
  const float c = std::cos(degrees * kRadiansPerDegree);
  const float s = std::sin(degrees * kRadiansPerDegree);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}

DistanceField Disc(Point centre, float radius) {
  return [=](Point p) { return Length(p - centre) - radius; };
}

DistanceField Oval(Point centre, Point radii) {
  return [=](Point p) {
    const Point q = p - centre;
    const Point scaled{q.x / radii.x, q.y / radii.y};
    const float k = Length(scaled);
    // The implicit function divided by its gradient's length.
    const float gradient = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
    // At the centre both k and the gradient are zero, so the depth is given directly.
    if (gradient <= 0) return -std::min(radii.x, radii.y);
    // With radii 0.2 and 0.4, the point 0.4 along x has k = 2 and gradient 10, giving 1 * 2 / 10 =
    // 0.2, exact on the axis.
    return (k - 1.0f) * k / gradient;
  };
}

DistanceField Capsule(Point from, Point to, float radius) {
  return [=](Point p) { return DistanceToSegment(p, from, to) - radius; };
}

// The two centres must differ, because the axis is divided by its length.
DistanceField TaperedCapsule(Point from, float fromRadius, Point to, float toRadius) {
  const Point axis = to - from;
  const float length = Length(axis);
  const Point along = axis * (1.0f / length);
  const Point across{along.y, -along.x};
  // The tangent leans towards the smaller disc by this sine.
  const float sine = (fromRadius - toRadius) / length;
  const float cosine = std::sqrt(std::max(0.0f, 1.0f - sine * sine));
  return [=](Point p) {
    const Point d = p - from;
    // Folding one side onto the other leaves a single tangent line to test.
    const Point q{std::abs(Dot(d, across)), Dot(d, along)};
    const Point normal{cosine, sine};
    const Point direction{-sine, cosine};
    // t runs along the tangent from where it touches the first disc. Below 0 the first disc is
    // nearest, past cosine * length the second, and between them the straight side.
    const float t = Dot(q - normal * fromRadius, direction);
    if (t < 0) return Length(q) - fromRadius;
    if (t > cosine * length) return Length(q - Point{0, length}) - toRadius;
    return Dot(q, normal) - fromRadius;
  };
}

DistanceField RoundedBox(Point centre, Point halfSize, float cornerRadius) {
  return [=](Point p) {
    // q is measured from the corner of a box shrunk by cornerRadius; taking the radius off at the
    // end rounds the corners. At the centre of a 0.25 by 0.15 half size with radius 0.08, q is
    // (-0.17, -0.07) and the result -0.07 - 0.08 = -0.15.
    const Point q{std::abs(p.x - centre.x) - halfSize.x + cornerRadius,
                  std::abs(p.y - centre.y) - halfSize.y + cornerRadius};
    const Point outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
  };
}

DistanceField Polygon(std::vector<Point> corners) {
  return [corners = std::move(corners)](Point p) {
    float distance = std::numeric_limits<float>::max();
    bool inside = false;
    // j trails i and starts at the last corner, so the closing edge is included.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Point a = corners[i];
      const Point b = corners[j];
      distance = std::min(distance, DistanceToSegment(p, a, b));
      // Each edge crossed by a ray towards +x flips the side. The first test also rules out level
      // edges, so the division never sees zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -distance : distance;
  };
}

DistanceField Star(Point centre, float outerRadius, float innerRadius, int points, float turnDegrees) {
  std::vector<Point> corners;
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate; five points give ten corners, 36 degrees apart.
    const float radius = i % 2 == 0 ? outerRadius : innerRadius;
    corners.push_back(centre + Turned({0, radius}, turnDegrees + 180.0f * static_cast<float>(i) / points));
  }
  return Polygon(std::move(corners));
}

DistanceField Arc(Point centre, float radius, float fromDegrees, float toDegrees, float halfWidth) {
  const Point start = centre + Turned({radius, 0}, fromDegrees);
  const Point end = centre + Turned({radius, 0}, toDegrees);
  const float sweep = std::fmod(toDegrees - fromDegrees + 720.0f, 360.0f);
  return [=](Point p) {
    const Point q = p - centre;
    float angle = std::atan2(q.y, q.x) / kRadiansPerDegree - fromDegrees;
    // fmod keeps the sign, so 720 is added first. For an arc from 210 to 330, straight down is -90
    // - 210 = -300, which becomes 60 and lies within the sweep of 120.
    angle = std::fmod(angle + 720.0f, 360.0f);
    const float onCurve = angle <= sweep ? std::abs(Length(q) - radius)
                                         : std::min(Length(p - start), Length(p - end));
    return onCurve - halfWidth;
  };
}

DistanceField Ring(Point centre, float radius, float halfWidth) {
  return [=](Point p) { return std::abs(Length(p - centre) - radius) - halfWidth; };
}

DistanceField HalfPlane(Point point, Point inward) {
  // Unit length keeps the result a true distance; inward must not be zero.
  const Point normal = inward * (1.0f / Length(inward));
  return [=](Point p) { return -Dot(p - point, normal); };
}

DistanceField Union(DistanceField a, DistanceField b) {
  return [a = std::move(a), b = std::move(b)](Point p) { return std::min(a(p), b(p)); };
}

DistanceField Intersection(DistanceField a, DistanceField b) {
  return [a = std::move(a), b = std::move(b)](Point p) { return std::max(a(p), b(p)); };
}

DistanceField Difference(DistanceField from, DistanceField cut) {
  return [from = std::move(from), cut = std::move(cut)](Point p) { return std::max(from(p), -cut(p)); };
}

DistanceField Offset(DistanceField shape, float amount) {
  return [shape = std::move(shape), amount](Point p) { return shape(p) - amount; };
}

DistanceField Moved(DistanceField shape, Point by) {
  return [shape = std::move(shape), by](Point p) { return shape(p - by); };
}

}  // namespace coil
