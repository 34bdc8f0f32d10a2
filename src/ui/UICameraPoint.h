#pragma once

#include "engine/Engine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace coil {

// The node of the camera that draws the user interface.
inline constexpr const char* kUICameraPath = "RUV/UI/UICamera";

class Camera;
class Node;

// The UI camera of the engine, or null when the scene has none.
Camera* FindUICamera(const Engine& engine);

// The screen point (pixels from the bottom left) of a world position of a UI
// node: through the canvas that holds the node, else through the UI camera,
// else the world x and y themselves.
Vector2 UIScreenPoint(const Node& node, const Vector3& world);

// The scale factor of the UI root (the outermost canvas) above node; 1 without one.
float UIScaleFactor(const Node& node);

}  // namespace coil
