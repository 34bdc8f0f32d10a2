#pragma once

#include "engine/Engine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace coil {

// The node of the camera that draws the user interface.
inline constexpr const char* kUICameraPath = "RUV/UI/UICamera";

class Camera;

// The UI camera of the engine, or null when the scene has none.
Camera* FindUICamera(const Engine& engine);

// The screen point (pixels from the bottom left) of a world position as the
// UI camera sees it; without a UI camera, the world x and y themselves.
Vector2 UIScreenPoint(const Engine& engine, const Vector3& world);

}  // namespace coil
