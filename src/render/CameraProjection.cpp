/*
 * Builds the map that takes world coordinates to target pixels, either through a camera or for
 * plain screen pixels. The camera's viewport fractions become pixels first, its orthographic size
 * then fixes the scale, and its position and z angle complete the map.
 */
#include "render/CameraProjection.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Node.h"

namespace coil {

CameraProjection CameraProjection::Of(const Camera& camera, int targetWidth, int targetHeight) {
  const Rect& view = camera.ViewportRect();
  const float width = static_cast<float>(targetWidth), height = static_cast<float>(targetHeight);
  const float px = view.x * width, py = view.y * height;
  const float pw = view.width * width, ph = view.height * height;

  const Node& node = camera.GetNode();
  const Vector3 centre = node.Position();
  const float radians = node.EulerAngles().z * Math::DegToRad;
  const float cosine = std::cos(radians), sine = std::sin(radians);
  const float halfHeight = camera.OrthographicSize();
  const float halfWidth = halfHeight * camera.Aspect();
  // Pixels per world unit: an orthographic size of 5 on a viewport 600 pixels high gives 600 / 10
  // = 60.
  const float sx = pw / (2.0f * halfWidth), sy = ph / (2.0f * halfHeight);

  // Rotate by the camera's negative angle about its position, scale to the
  // viewport's pixels, then flip y for the target.
  CameraProjection result;
  Affine2D& m = result.worldToTarget;
  m.a = sx * cosine;
  m.b = sx * sine;
  m.c = sy * sine;
  m.d = -sy * cosine;
  // The offsets put the camera's position at the middle of its viewport.
  m.tx = px + pw * 0.5f - (m.a * centre.x + m.b * centre.y);
  m.ty = height - py - ph * 0.5f - (m.c * centre.x + m.d * centre.y);

  // Edges are rounded, not sizes, so that viewports sharing an edge meet without a gap.
  const int left = static_cast<int>(std::lround(px));
  const int top = static_cast<int>(std::lround(height - py - ph));
  result.viewport = {left, top, static_cast<int>(std::lround(px + pw)) - left,
                     static_cast<int>(std::lround(height - py)) - top};
  return result;
}

CameraProjection CameraProjection::Screen(int targetWidth, int targetHeight) {
  return {Affine2D::ScreenToTarget(static_cast<float>(targetHeight)), {0, 0, targetWidth, targetHeight}};
}

}  // namespace coil
