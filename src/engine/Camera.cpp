/*
 * Converts points between world, viewport and screen space for an orthographic camera, and guards
 * the values those conversions divide by. World to screen goes through the viewport: the point is
 * taken relative to the node, turned back by its rotation, scaled by the visible box, then placed
 * in ScreenRect. The way back runs the same steps in reverse. Aspect uses PixelRect, which follows
 * a target texture, while screen points use the real screen.
 */
#include "engine/Camera.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Input.h"
#include "engine/Node.h"

namespace coil {
namespace {

// Rotates v about z by the given degrees.
Vector3 RotateAboutZ(const Vector3& v, float degrees) {
  // Positive angles turn counterclockwise: (1, 0) by 90 degrees becomes (0, 1). z is untouched, so
  // it stays the depth.
  const float radians = degrees * Math::DegToRad;
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Camera* Camera::Main() {
  Engine* engine = Engine::Current();
  return engine != nullptr ? engine->MainCamera() : nullptr;
}

void Camera::SetOrthographicSize(float halfHeight) {
  // WorldToViewportPoint divides by this size, so zero must never be stored; a refused call keeps
  // the old value.
  if (!std::isfinite(halfHeight) || halfHeight <= 0.0f) {
    EngineLog::Error("Camera.SetOrthographicSize: the size must be positive");
    return;
  }
  m_orthographicSize = halfHeight;
}

void Camera::SetViewportRect(const Rect& viewport) {
  // Written as negated comparisons so that NaN is refused too.
  if (!(viewport.width > 0.0f) || !(viewport.height > 0.0f)) {
    EngineLog::Error("Camera.SetViewportRect: the viewport needs a positive width and height");
    return;
  }
  m_viewport = viewport;
}

void Camera::SetAspect(float aspect) {
  if (!std::isfinite(aspect) || aspect <= 0.0f) {
    EngineLog::Error("Camera.SetAspect: the aspect must be positive");
    return;
  }
  m_aspect = aspect;
}

Rect Camera::PixelRect() const {
  const Input& input = GetEngine().GetInput();
  const float w = static_cast<float>(m_targetTexture ? m_targetTexture->Width() : input.ScreenWidth());
  const float h = static_cast<float>(m_targetTexture ? m_targetTexture->Height() : input.ScreenHeight());
  return {m_viewport.x * w, m_viewport.y * h, m_viewport.width * w, m_viewport.height * h};
}

Rect Camera::ScreenRect() const {
  const Input& input = GetEngine().GetInput();
  const auto w = static_cast<float>(input.ScreenWidth()), h = static_cast<float>(input.ScreenHeight());
  return {m_viewport.x * w, m_viewport.y * h, m_viewport.width * w, m_viewport.height * h};
}

float Camera::Aspect() const {
  if (m_aspect) return *m_aspect;
  const Rect pixels = PixelRect();
  // A rectangle without height, such as that of a zero-sized screen, counts as square instead of
  // dividing by zero.
  return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Node& node = GetNode();
  // The negative angle undoes the camera's own turn, giving the point along the camera's axes.
  const Vector3 local = RotateAboutZ(world - node.Position(), -node.EulerAngles().z);
  const float halfWidth = m_orthographicSize * Aspect();
  // With size 5 and aspect 2 the box is 20 wide, so a local x of 5 gives 5 / 20 + 0.5 = 0.75.
  return {local.x / (2.0f * halfWidth) + 0.5f, local.y / (2.0f * m_orthographicSize) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Node& node = GetNode();
  const float halfWidth = m_orthographicSize * Aspect();
  const Vector3 local{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * m_orthographicSize,
                      viewport.z};
  return node.Position() + RotateAboutZ(local, node.EulerAngles().z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 viewport = WorldToViewportPoint(world);
  const Rect pixels = ScreenRect();
  return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Rect pixels = ScreenRect();
  const Vector3 viewport{(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
  return ViewportToWorldPoint(viewport);
}

void Camera::RegisterWithEngine() { GetEngine().CameraList().Add(*this); }
void Camera::UnregisterFromEngine() { GetEngine().CameraList().Remove(*this); }

}  // namespace coil
