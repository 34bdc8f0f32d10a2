/*
 * Turns box and circle colliders into world-space shapes and decides whether two shapes overlap.
 * WorldShape reads the node's transform on each call and caches nothing, so bounds and point tests
 * follow a moved node at once. Shape2D::Overlap picks a test by the two kinds: separating axes for
 * two polygons, nearest edge point for a polygon and a round shape, centre distance for the rest.
 * The polygon tests take consecutive corners as edges, so corners must be stored in order around
 * the outline.
 */
#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/math/MathUtil.h"

namespace coil {
namespace {

constexpr std::size_t kBoxCorners = 4;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

Vector2 ToVector2(const Vector3& v) { return {v.x, v.y}; }

// Projects the polygon onto axis and answers [min, max].
std::pair<float, float> Project(std::span<const Vector2> polygon, Vector2 axis) {
  // Starts as an inverted range, so the first corner sets both ends.
  float low = std::numeric_limits<float>::infinity();
  float high = -low;
  for (Vector2 p : polygon) {
    const float d = Vector2::Dot(p, axis);
    low = std::min(low, d);
    high = std::max(high, d);
  }
  return {low, high};
}

// Separating axes: the edge normals of both polygons.
bool PolygonsOverlap(std::span<const Vector2> a, std::span<const Vector2> b) {
  for (std::span<const Vector2> polygon : {a, b}) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const Vector2 edge = polygon[(i + 1) % polygon.size()] - polygon[i];
      const Vector2 axis{-edge.y, edge.x};
      // Two equal corners give a zero axis, on which both ranges are [0, 0] and no gap can show.
      // The axis is otherwise left unnormalised, since its length stretches both ranges alike.
      if (axis.x == 0.0f && axis.y == 0.0f) continue;
      const auto [aLow, aHigh] = Project(a, axis);
      const auto [bLow, bHigh] = Project(b, axis);
      // One axis with a gap proves the polygons apart. The strict comparison lets ranges that
      // share an end count as touching.
      if (aHigh < bLow || bHigh < aLow) return false;
    }
  }
  return true;
}

Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float length2 = Vector2::Dot(ab, ab);
  if (length2 == 0.0f) return a;
  // Clamping keeps the point on the segment: for a (0, 0), b (4, 0) and p (6, 3), t is 24 / 16 =
  // 1.5, cut to 1, which gives b.
  const float t = Math::Clamp01(Vector2::Dot(p - a, ab) / length2);
  return a + ab * t;
}

// Inside a convex polygon of either winding, edges included.
bool PolygonContains(std::span<const Vector2> polygon, Vector2 p) {
  // A point inside lies on the same side of each edge; a point on an edge's line gives 0 and sets
  // neither flag.
  bool positive = false;
  bool negative = false;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const float side = Cross(polygon[(i + 1) % polygon.size()] - polygon[i], p - polygon[i]);
    positive = positive || side > 0.0f;
    negative = negative || side < 0.0f;
  }
  return !(positive && negative);
}

bool PolygonCircleOverlap(std::span<const Vector2> polygon, Vector2 center, float radius) {
  // The edge loop alone would miss a small circle deep inside: at the middle of a 10 by 10 box,
  // radius 1 reaches no edge.
  if (PolygonContains(polygon, center)) return true;
  const float radius2 = radius * radius;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vector2 closest = ClosestOnSegment(center, polygon[i], polygon[(i + 1) % polygon.size()]);
    if ((closest - center).SqrMagnitude() <= radius2) return true;
  }
  return false;
}

}  // namespace

Shape2D Shape2D::Box(Vector2 center, Vector2 size, float angleDegrees) {
  const Vector2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  const float radians = angleDegrees * Math::DegToRad;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const Vector2 local[kBoxCorners] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  Shape2D shape{Kind::Polygon, center, 0.0f, {}};
  for (std::size_t i = 0; i < kBoxCorners; ++i) {
    // Turns the corner about the origin, then moves it: with size (4, 2) and 90 degrees, (-2, -1)
    // becomes (1, -2) from the centre.
    shape.corners[i] = center + Vector2{local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c};
  }
  return shape;
}

bool Shape2D::Overlap(const Shape2D& a, const Shape2D& b) {
  if (a.kind == Kind::Polygon && b.kind == Kind::Polygon) return PolygonsOverlap(a.corners, b.corners);
  if (a.kind == Kind::Polygon) return PolygonCircleOverlap(a.corners, b.center, b.radius);
  if (b.kind == Kind::Polygon) return PolygonCircleOverlap(b.corners, a.center, a.radius);
  // Points are circles of radius 0.
  const float reach = a.radius + b.radius;
  return (a.center - b.center).SqrMagnitude() <= reach * reach;
}

Bounds Collider2D::WorldBounds() const {
  const Shape2D shape = WorldShape();
  if (shape.kind != Shape2D::Kind::Polygon) {
    return Bounds(Vector3(shape.center), Vector3(shape.radius * 2.0f, shape.radius * 2.0f, 0.0f));
  }
  // Starts from a corner rather than from a default box, which would pull the world origin into
  // the result.
  Bounds bounds(Vector3(shape.corners[0]), Vector3());
  for (Vector2 corner : shape.corners) bounds.Encapsulate(Vector3(corner));
  return bounds;
}

void Collider2D::RegisterWithEngine() { GetEngine().ColliderList().Add(*this); }
void Collider2D::UnregisterFromEngine() { GetEngine().ColliderList().Remove(*this); }

Shape2D BoxCollider2D::WorldShape() const {
  const Node& node = GetNode();
  const Vector2 half{std::fabs(m_size.x) * 0.5f, std::fabs(m_size.y) * 0.5f};
  const Vector2 o = Offset();
  const Vector2 local[kBoxCorners] = {
      {o.x - half.x, o.y - half.y}, {o.x + half.x, o.y - half.y}, {o.x + half.x, o.y + half.y}, {o.x - half.x, o.y + half.y}};
  Shape2D shape{Shape2D::Kind::Polygon, ToVector2(node.TransformPoint(Vector3(o))), 0.0f, {}};
  // Each corner goes through the full transform, so rotation and uneven scale both show in the
  // outline; z is dropped.
  for (std::size_t i = 0; i < kBoxCorners; ++i) shape.corners[i] = ToVector2(node.TransformPoint(Vector3(local[i])));
  return shape;
}

Shape2D CircleCollider2D::WorldShape() const {
  const Node& node = GetNode();
  const Vector3 scale = node.LossyScale();
  // Magnitudes keep a mirrored node from giving a negative radius: scale (-3, 2) turns radius 0.5
  // into 1.5.
  const float factor = std::max(std::fabs(scale.x), std::fabs(scale.y));
  return Shape2D::Circle(ToVector2(node.TransformPoint(Vector3(Offset()))), m_radius * factor);
}

}  // namespace coil
