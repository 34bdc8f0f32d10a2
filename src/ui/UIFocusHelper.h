#pragma once

#include <array>
#include <memory>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Material.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace coil {

class Camera;

// Highlights one rectangle through a hole in a cover image (registered as
// "UIFocusHelper"): sets the cover material's "_Center" to the rectangle's
// centre and "_SliderX", "_SliderY" to its half width and half height, in
// the units of the UI root canvas (the canvas on "UIRoot"). Focuses on
// target before the first frame.
class UIFocusHelper : public Component {
public:
  static constexpr const char* kClassName = "UIFocusHelper";
  static constexpr const char* kUIRootPath = "UIRoot";
  static constexpr const char* kCenter = "_Center";
  static constexpr const char* kSliderX = "_SliderX";
  static constexpr const char* kSliderY = "_SliderY";

  UI::Image* target() const { return m_target.Get(); }
  void setTarget(UI::Image* image) { m_target = image; }
  UI::Image* coverImage() const { return m_coverImage.Get(); }
  void setCoverImage(UI::Image* image) { m_coverImage = image; }
  float offsetX() const { return m_offsetX; }
  float offsetY() const { return m_offsetY; }

  void FocusOn(const UI::RectTransform& targetRect);
  Canvas* canvas();
  Camera* UICamera();
  // The point's x and y taken as a screen point, in the canvas rectangle's
  // local units; the point itself without a canvas rectangle.
  static Vector2 WordToCanvasPos(const Canvas& canvas, const Vector3& point);

  void Start() override;

private:
  Handle<UI::Image> m_target;
  Handle<UI::Image> m_coverImage;
  Handle<Canvas> m_canvas;
  std::shared_ptr<Material> m_material;
  float m_offsetX = 0.0f;
  float m_offsetY = 0.0f;
  std::array<Vector3, 4> m_corners{};
};

}  // namespace coil
