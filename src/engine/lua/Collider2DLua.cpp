/*
 * Exposes the 2-D colliders and the overlap queries over them to scripts. Box and circle share a
 * base that holds the offset, the trigger flag and the bounds, so a query can hand back either
 * shape as a Collider2D. Queries come in pairs: the plain name gives the first hit or nil, and the
 * name ending in All gives every hit.
 */
#include <vector>

#include "bind/Bind.h"
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/lua/CurrentEngine.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {
namespace {

// A script-facing class with static members only; its C++ type is a tag.
struct Physics2DClass {};

}  // namespace

// The base collider is registered ahead of the box and the circle, which name it as their own
// base; keep that order when adding a shape.
void BindCollider2D(Script::Binder& b) {
  b.Class<Collider2D>("Collider2D", "Base of the 2-D colliders that overlap queries find.")
      .Base<Component>()
      .Property("offset", &Collider2D::Offset, &Collider2D::SetOffset, "The shape's centre in the node's units.")
      .Property("isTrigger", &Collider2D::IsTrigger, &Collider2D::SetIsTrigger, "A flag for the game's own use.")
      .Property("bounds", &Collider2D::WorldBounds, "The world box around the shape (z 0).")
      .Method("OverlapPoint", &Collider2D::OverlapPoint, "Whether the world point lies on the shape.",
              Script::Params{"point"});
  // The box follows both scales of its node separately: a size of 2 by 1 on a node scaled 3 by 2
  // covers 6 by 2 in the world.
  b.Class<BoxCollider2D>("BoxCollider2D", "A box, turned and stretched with its node.")
      .Base<Collider2D>()
      .Property("size", &BoxCollider2D::Size, &BoxCollider2D::SetSize, "The size in the node's units.");
  // Only one scale counts for a circle, so it stays round on an unevenly scaled node: a radius of
  // 2 on a node scaled 3 by 1 becomes 6 in the world.
  b.Class<CircleCollider2D>("CircleCollider2D", "A circle, scaled by the larger of its node's x and y scales.")
      .Base<Collider2D>()
      .Property("radius", &CircleCollider2D::Radius, &CircleCollider2D::SetRadius,
                "The radius in the node's units; negative values are 0.");

  // CurrentEngine() is called inside the lambdas and not during binding, so this can run before an
  // engine exists, and a query uses whichever engine is current when the script calls it. Without
  // one it throws before the query starts.
  b.Class<Physics2DClass>("Physics2D", "Overlap queries against the enabled 2-D colliders, in enabling order.")
      .Static(
          "OverlapPoint", [](Vector2 point) { return Physics2D::OverlapPoint(CurrentEngine(), point); },
          "The first collider on the world point, or nil.", Script::Params{"point"})
      .Static(
          "OverlapPointAll", [](Vector2 point) { return Physics2D::OverlapPointAll(CurrentEngine(), point); },
          "Every collider on the world point.", Script::Params{"point"})
      .Static(
          "OverlapCircle",
          [](Vector2 center, float radius) { return Physics2D::OverlapCircle(CurrentEngine(), center, radius); },
          "The first collider overlapping the circle, or nil; touching counts.", Script::Params{"center", "radius"})
      .Static(
          "OverlapCircleAll",
          [](Vector2 center, float radius) { return Physics2D::OverlapCircleAll(CurrentEngine(), center, radius); },
          "Every collider overlapping the circle.", Script::Params{"center", "radius"})
      .Static(
          "OverlapBox",
          [](Vector2 center, Vector2 size, float angle) {
            return Physics2D::OverlapBox(CurrentEngine(), center, size, angle);
          },
          "The first collider overlapping the box of a size around center, turned by angle degrees, or nil.",
          Script::Params{"center", "size", "angle"})
      .Static(
          "OverlapBoxAll",
          [](Vector2 center, Vector2 size, float angle) {
            return Physics2D::OverlapBoxAll(CurrentEngine(), center, size, angle);
          },
          "Every collider overlapping the turned box.", Script::Params{"center", "size", "angle"});
}

}  // namespace coil::Lua
