#pragma once

#include <vector>

#include "engine/Collider2D.h"

namespace coil {

class Engine;

// Overlap queries against the enabled 2-D colliders of an engine, in the
// order they were enabled; touching counts as overlapping. The single forms
// answer the first collider found, or null.
class Physics2D {
public:
  static Collider2D* OverlapPoint(Engine& engine, Vector2 point);
  static std::vector<Collider2D*> OverlapPointAll(Engine& engine, Vector2 point);
  static Collider2D* OverlapCircle(Engine& engine, Vector2 center, float radius);
  static std::vector<Collider2D*> OverlapCircleAll(Engine& engine, Vector2 center, float radius);
  // A box of a size around center, turned by angle degrees.
  static Collider2D* OverlapBox(Engine& engine, Vector2 center, Vector2 size, float angle);
  static std::vector<Collider2D*> OverlapBoxAll(Engine& engine, Vector2 center, Vector2 size, float angle);

  // The colliders overlapping the shape; at most limit of them (0: all).
  static std::vector<Collider2D*> Overlapping(Engine& engine, const Shape2D& shape, std::size_t limit = 0);
};

}  // namespace coil
