#pragma once

#include <SDL.h>

#include "render/Affine2D.h"

namespace coil {

class Camera;

// Where a camera puts the world on a render target: the map from world
// coordinates to target pixels, and the camera's viewport on the target.
struct CameraProjection {
  Affine2D worldToTarget;
  SDL_Rect viewport{0, 0, 0, 0};

  // The same projection as Camera::WorldToScreenPoint, for a target of the
  // given size, flipped into target pixels.
  static CameraProjection Of(const Camera& camera, int targetWidth, int targetHeight);
  // Screen pixels (origin bottom left) on the whole target.
  static CameraProjection Screen(int targetWidth, int targetHeight);
};

}  // namespace coil
