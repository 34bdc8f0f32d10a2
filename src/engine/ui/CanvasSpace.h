#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace coil {
class Camera;
class Canvas;
class Engine;
class Node;
}  // namespace coil

namespace coil::UI {

class RectTransform;

// Where canvases are on the screen, shared by the renderer and the pointer
// event system so that hits land where things are drawn.
//
// A screen overlay canvas maps its node's local units to screen pixels:
// screen = (local - origin) * scale factor, where origin is the bottom left
// of the canvas node's RectTransform (zero without one). Other canvases are
// seen through a camera (CameraFor).
class CanvasSpace {
public:
  // The active canvases in drawing order: those seen through a camera first,
  // then screen overlays; within each, lower sorting orders first, equal ones
  // in the engine's list order. out is cleared first and keeps its capacity.
  static void InDrawingOrder(Engine& engine, std::vector<Canvas*>& out);
  // The camera a canvas draws with: its own world camera when active; for a
  // screen-camera canvas the camera on a node named "UICamera"; else the main
  // camera. Null for a screen overlay canvas's own use (it needs none) only
  // when there is no camera at all.
  static Camera* CameraFor(const Canvas& canvas, Engine& engine);
  // The bottom left of a screen overlay canvas in its node's local units.
  static Vector2 OverlayOrigin(const Canvas& canvas);
  // A screen point as a world point on the canvas's plane (its node's z = 0).
  // False when the canvas needs a camera and has none.
  static bool ScreenToWorld(const Canvas& canvas, Engine& engine, Vector2 screen, Vector3& world);
  static bool WorldToScreen(const Canvas& canvas, Engine& engine, const Vector3& world, Vector2& screen);
  // A screen point in a rectangle's local units, through the canvas that
  // holds it (its nearest canvas ancestor). False without one.
  static bool ScreenToLocal(const RectTransform& rect, Vector2 screen, Vector2& local);
  // The nearest enabled canvas at node or above it.
  static Canvas* CanvasOf(const Node& node);
};

}  // namespace coil::UI
