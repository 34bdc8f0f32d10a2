#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"

namespace coil {

template <class T>
class ComponentList;

// A 2-D shape in world space that overlap queries test: a convex polygon of
// up to four corners (a box, placed by its node's transform, is a
// parallelogram) or a circle.
struct Shape2D {
  enum class Kind { Point, Circle, Polygon };
  Kind kind = Kind::Point;
  Vector2 center;
  float radius = 0.0f;
  std::array<Vector2, 4> corners{};

  static Shape2D Point(Vector2 p) { return {Kind::Point, p, 0.0f, {}}; }
  static Shape2D Circle(Vector2 center, float radius) { return {Kind::Circle, center, radius, {}}; }
  // The box of a centre and a size, turned by angle degrees about its centre.
  static Shape2D Box(Vector2 center, Vector2 size, float angleDegrees);

  // Touching shapes overlap.
  static bool Overlap(const Shape2D& a, const Shape2D& b);
};

// Base of the 2-D colliders: an offset from the node's origin (in the node's
// units) and the trigger flag. Enabled colliders on active nodes are in the
// engine's list that Physics2D's queries walk.
class Collider2D : public Component {
public:
  Vector2 Offset() const { return m_offset; }
  void SetOffset(Vector2 offset) { m_offset = offset; }
  bool IsTrigger() const { return m_isTrigger; }
  void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }

  // The collider's shape in world space, as its node is placed now.
  virtual Shape2D WorldShape() const = 0;
  // The world box around the shape (z 0, no depth).
  Bounds WorldBounds() const;
  bool OverlapPoint(Vector2 point) const { return Shape2D::Overlap(WorldShape(), Shape2D::Point(point)); }

private:
  void RegisterWithEngine() override;
  void UnregisterFromEngine() override;

  template <class T>
  friend class ComponentList;

  Vector2 m_offset;
  bool m_isTrigger = false;
  std::int32_t m_registrySlot = -1;
};

// A box ("BoxCollider2D") of a size in the node's units, centred on the
// offset; the node's rotation and scale turn and stretch it. Negative sizes
// count as their magnitude.
class BoxCollider2D : public Collider2D {
public:
  Vector2 Size() const { return m_size; }
  void SetSize(Vector2 size) { m_size = size; }
  Shape2D WorldShape() const override;

private:
  Vector2 m_size{1.0f, 1.0f};
};

// A circle ("CircleCollider2D") of a radius in the node's units around the
// offset; the larger of the node's x and y scales scales the radius.
class CircleCollider2D : public Collider2D {
public:
  float Radius() const { return m_radius; }
  // Negative radii count as 0.
  void SetRadius(float radius) { m_radius = radius > 0.0f ? radius : 0.0f; }
  Shape2D WorldShape() const override;

private:
  float m_radius = 0.5f;
};

}  // namespace coil
