#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace coil {
class Camera;
}

namespace coil::Gesture {

// Where a node can be touched (registered as "Gesture.GestureArea"): a
// rectangle in the node's own units, seen through a camera. The detectors of
// a node without one use the default: a unit square centred on the node,
// through the node's canvas camera or else the main camera.
class GestureArea : public Component {
public:
  static constexpr Rect kDefaultRect{-0.5f, -0.5f, 1.0f, 1.0f};

  Rect rect = kDefaultRect;
  // Empty: the camera of the nearest canvas above the node, else the main camera.
  Handle<Camera> camera;

  // Whether the screen point falls on the node's area (2-D: the node's
  // rotations are about z). False without a camera.
  static bool HitTest(const Node& node, Vector2 screenPoint);
  // The camera the node is seen through.
  static Camera* CameraFor(const Node& node);
};

}  // namespace coil::Gesture
