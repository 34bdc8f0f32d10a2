/*
 * Orders canvases for drawing and converts points between screen, world and rectangle units,
 * without state of its own. Each conversion splits on IsOverlay: overlays use only their scale
 * factor and origin, others go through the camera from CameraFor. ScreenToLocal chains the rest:
 * CanvasOf finds the canvas, ScreenToWorld puts the point on its plane, and the rectangle's node
 * takes it into local units.
 */
#include "engine/ui/CanvasSpace.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/RectTransform.h"

namespace coil::UI {
namespace {

bool IsOverlay(const Canvas& canvas) { return canvas.Mode() == Canvas::RenderMode::ScreenSpaceOverlay; }

}  // namespace

void CanvasSpace::InDrawingOrder(Engine& engine, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* canvas : engine.Canvases()) {
    if (canvas->IsActiveAndEnabled()) out.push_back(canvas);
  }
  // An insertion sort: stable (equal orders keep the engine's list order),
  // allocation-free, and quick for the few canvases a screen has.
  const auto before = [](const Canvas* l, const Canvas* r) {
    // When just one of the two is an overlay, l comes first exactly if r is the overlay; sorting
    // orders are not compared, so a camera canvas of order 5 still precedes an overlay of order 0.
    if (IsOverlay(*l) != IsOverlay(*r)) return IsOverlay(*r);
    return l->SortingOrder() < r->SortingOrder();
  };
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* moving = out[i];
    std::size_t j = i;
    // The comparison is strict, so the shift stops at an equal canvas; accepting equals would
    // reverse their order.
    for (; j > 0 && before(moving, out[j - 1]); --j) out[j] = out[j - 1];
    out[j] = moving;
  }
}

Camera* CanvasSpace::CameraFor(const Canvas& canvas, Engine& engine) {
  // An inactive camera of its own does not leave the canvas without one: the search goes on below.
  if (Camera* own = canvas.WorldCamera(); own != nullptr && own->IsActiveAndEnabled()) return own;
  if (canvas.Mode() == Canvas::RenderMode::ScreenSpaceCamera) {
    for (Camera* camera : engine.Cameras()) {
      if (camera->GetNode().Name() == "UICamera") return camera;
    }
  }
  return engine.MainCamera();
}

Vector2 CanvasSpace::OverlayOrigin(const Canvas& canvas) {
  const RectTransform* rect = RectTransform::Of(canvas.GetNode());
  return rect != nullptr ? rect->GetRect().Min() : Vector2{};
}

bool CanvasSpace::ScreenToWorld(const Canvas& canvas, Engine& engine, Vector2 screen, Vector3& world) {
  const Node& root = canvas.GetNode();
  if (IsOverlay(canvas)) {
    // With a scale factor of 2 and an origin of (-400, -300), screen (100, 50) becomes local
    // (-350, -275). WorldToScreen undoes exactly these steps, so the two must change together.
    const Vector2 local = screen / canvas.ScaleFactor() + OverlayOrigin(canvas);
    world = root.TransformPoint({local.x, local.y, 0.0f});
    return true;
  }
  const Camera* camera = CameraFor(canvas, engine);
  // On failure world is left as it was, so callers must check the result.
  if (camera == nullptr) return false;
  const Vector3 onCamera = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  // Onto the canvas plane: the ortho cameras look along z.
  world = {onCamera.x, onCamera.y, root.Position().z};
  return true;
}

bool CanvasSpace::WorldToScreen(const Canvas& canvas, Engine& engine, const Vector3& world, Vector2& screen) {
  if (IsOverlay(canvas)) {
    const Vector3 local = canvas.GetNode().InverseTransformPoint(world);
    screen = (Vector2{local.x, local.y} - OverlayOrigin(canvas)) * canvas.ScaleFactor();
    return true;
  }
  const Camera* camera = CameraFor(canvas, engine);
  if (camera == nullptr) return false;
  const Vector3 point = camera->WorldToScreenPoint(world);
  screen = {point.x, point.y};
  return true;
}

bool CanvasSpace::ScreenToLocal(const RectTransform& rect, Vector2 screen, Vector2& local) {
  const Canvas* canvas = CanvasOf(rect.GetNode());
  Vector3 world;
  if (canvas == nullptr || !ScreenToWorld(*canvas, rect.GetEngine(), screen, world)) return false;
  const Vector3 point = rect.GetNode().InverseTransformPoint(world);
  local = {point.x, point.y};
  return true;
}

// A disabled or inactive canvas is passed over and the climb continues, so an outer canvas can
// answer.
Canvas* CanvasSpace::CanvasOf(const Node& node) {
  for (const Node* at = &node; at != nullptr; at = at->Parent()) {
    Canvas* canvas = at->GetComponent<Canvas>();
    if (canvas != nullptr && canvas->IsActiveAndEnabled()) return canvas;
  }
  return nullptr;
}

}  // namespace coil::UI
