/*
 * Answers overlap queries by turning each into a Shape2D and testing it against every listed
 * collider in turn, a linear scan. The single forms pass a limit of 1, so the scan ends at the
 * first hit, and First turns an empty result into null.
 */
#include "engine/Physics2D.h"

#include "engine/Engine.h"

namespace coil {
namespace {

Collider2D* First(std::vector<Collider2D*> found) { return found.empty() ? nullptr : found.front(); }

// A negative or NaN radius fails the comparison and becomes 0.
Shape2D CircleShape(Vector2 center, float radius) { return Shape2D::Circle(center, radius > 0.0f ? radius : 0.0f); }

}  // namespace

std::vector<Collider2D*> Physics2D::Overlapping(Engine& engine, const Shape2D& shape, std::size_t limit) {
  std::vector<Collider2D*> found;
  for (Collider2D* collider : engine.ColliderList().Items()) {
    if (!Shape2D::Overlap(collider->WorldShape(), shape)) continue;
    found.push_back(collider);
    // Checked after the push, when the size is at least 1, so a limit of 0 never matches and the
    // scan runs to the end.
    if (found.size() == limit) break;
  }
  return found;
}

Collider2D* Physics2D::OverlapPoint(Engine& engine, Vector2 point) {
  return First(Overlapping(engine, Shape2D::Point(point), 1));
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Engine& engine, Vector2 point) {
  return Overlapping(engine, Shape2D::Point(point));
}
Collider2D* Physics2D::OverlapCircle(Engine& engine, Vector2 center, float radius) {
  return First(Overlapping(engine, CircleShape(center, radius), 1));
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Engine& engine, Vector2 center, float radius) {
  return Overlapping(engine, CircleShape(center, radius));
}
Collider2D* Physics2D::OverlapBox(Engine& engine, Vector2 center, Vector2 size, float angle) {
  return First(Overlapping(engine, Shape2D::Box(center, size, angle), 1));
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Engine& engine, Vector2 center, Vector2 size, float angle) {
  return Overlapping(engine, Shape2D::Box(center, size, angle));
}

}  // namespace coil
