#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/ComponentList.h"
#include "engine/RenderTexture.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace coil {

// An orthographic camera looking along +z from its node. It sees a box of
// OrthographicSize world units above and below its node's position and
// OrthographicSize x Aspect to either side, turned with the node's rotation
// about z. Viewport coordinates run from (0, 0) at the bottom left of the
// camera's viewport rectangle to (1, 1) at its top right; screen coordinates
// are pixels from the bottom left of the screen; the z of both is the
// distance in front of the camera.
//
// A screen point is a point of the screen for every camera, so input
// positions convert alike whatever a camera draws into. A camera with a
// target texture counts its picture as shown over the whole screen (as a
// full-screen raw image shows it: a world drawn at a lower resolution, or
// through an effect): its viewport rectangle of the screen shows the same
// rectangle of the texture, stretched to it. A texture shown elsewhere (a
// minimap in a panel) converts through that panel instead: the point's place
// in the panel's rectangle, from 0 to 1, is a viewport point.
class Camera : public Component {
public:
  // The enabled camera marked main that was enabled first, else the first
  // enabled camera; null without one. Uses the current engine.
  static Camera* Main();
  // The camera on a node, or null.
  static Camera* Of(const Node& node) { return node.GetComponent<Camera>(); }

  float OrthographicSize() const { return m_orthographicSize; }
  // Refused (logged) unless positive and finite.
  void SetOrthographicSize(float halfHeight);
  // Normalised rectangle of the screen the camera draws into.
  const Rect& ViewportRect() const { return m_viewport; }
  void SetViewportRect(const Rect& viewport);
  const Color& BackgroundColor() const { return m_background; }
  void SetBackgroundColor(const Color& color) { m_background = color; }
  // Cameras draw in increasing depth.
  float Depth() const { return m_depth; }
  void SetDepth(float depth) { m_depth = depth; }
  bool IsMain() const { return m_main; }
  void SetMain(bool main) { m_main = main; }
  bool ClearsBackground() const { return m_clears; }
  void SetClearsBackground(bool clears) { m_clears = clears; }

  // The texture it draws the world into instead of the screen (null: the
  // screen); its pixel rectangle and aspect are then the texture's. A
  // texture that is not created is not drawn into.
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_targetTexture; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_targetTexture = std::move(texture); }

  // Width over height of the pixel rectangle, unless set explicitly.
  float Aspect() const;
  void SetAspect(float aspect);
  void ResetAspect() { m_aspect.reset(); }
  // The viewport rectangle in the pixels it draws into: the screen's, or the
  // target texture's.
  Rect PixelRect() const;
  // The viewport rectangle in screen pixels, with a target texture too.
  Rect ScreenRect() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;

private:
  void RegisterWithEngine() override;
  void UnregisterFromEngine() override;

  template <class T>
  friend class ComponentList;

  float m_orthographicSize = 5.0f;
  Rect m_viewport{0, 0, 1, 1};
  Color m_background{0.19f, 0.3f, 0.47f, 1.0f};
  float m_depth = 0.0f;
  bool m_main = false;
  bool m_clears = true;
  std::optional<float> m_aspect;
  std::shared_ptr<RenderTexture> m_targetTexture;
  std::int32_t m_registrySlot = -1;
};

}  // namespace coil
