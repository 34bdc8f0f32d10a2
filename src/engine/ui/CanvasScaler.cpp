/*
 * Fits a canvas to the screen in a fixed order: ScaleFor turns the settings and screen size into a
 * factor, Apply gives it to the canvas, then sizes the rectangle, places a camera canvas and runs
 * the layout. The setters keep the settings in ranges that ScaleFor can divide by and take
 * logarithms of.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectTransform.h"

namespace coil::UI {

void CanvasScaler::SetScaleFactor(float scale) {
  if (std::isfinite(scale) && scale > 0.0f) m_scaleFactor = scale;
}

// Both sides must be finite and above zero, or the whole call is ignored and the old resolution
// stays.
void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  if (resolution.x > 0.0f && resolution.y > 0.0f && std::isfinite(resolution.x) && std::isfinite(resolution.y)) {
    m_reference = resolution;
  }
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  if (std::isfinite(match)) m_match = Math::Clamp01(match);
}

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
  if (m_mode == ScaleMode::ConstantPixelSize || screenWidth <= 0 || screenHeight <= 0) return m_scaleFactor;
  // Blended in log space, so that a screen twice as wide and half as high
  // scales by 1 at a match of 0.5.
  const double logWidth = std::log2(static_cast<double>(screenWidth) / m_reference.x);
  const double logHeight = std::log2(static_cast<double>(screenHeight) / m_reference.y);
  // With a reference of 800 x 600, a 1600 x 600 screen gives logs of 1 and 0: a match of 0 scales
  // by 2, 1 by 1, and 0.5 by 2^0.5, about 1.41.
  return static_cast<float>(std::exp2(logWidth + (logHeight - logWidth) * m_match));
}

void CanvasScaler::Apply() {
  Canvas* canvas = GetNode().GetComponent<Canvas>();
  if (canvas == nullptr) return;
  Engine& engine = GetEngine();
  const Input& input = engine.GetInput();
  const float scale = ScaleFor(input.ScreenWidth(), input.ScreenHeight());
  canvas->SetScaleFactor(scale);
  // Read back from the canvas, so the sizes below use the factor it really holds.
  const float s = canvas->ScaleFactor();
  Node& node = GetNode();
  RectTransform* rect = RectTransform::Of(node);
  if (rect != nullptr) {
    const Vector2 size{static_cast<float>(input.ScreenWidth()) / s, static_cast<float>(input.ScreenHeight()) / s};
    // Both anchors go to zero so that the size delta alone is the size, with no stretch added.
    if (!(rect->AnchorMin() == Vector2{}) || !(rect->AnchorMax() == Vector2{})) rect->SetAnchors({}, {});
    if (!(rect->SizeDelta() == size)) rect->SetSizeDelta(size);
  }
  // Only for a root node, because the scale below is written as a local one and a parent's scale
  // would multiply it.
  if (canvas->Mode() == Canvas::RenderMode::ScreenSpaceCamera && node.Parent() == nullptr) {
    if (const Camera* camera = CanvasSpace::CameraFor(*canvas, engine)) {
      // Twice the orthographic size is the view's full height: a size of 5 on 1000 pixels gives
      // 0.01 world units a pixel.
      const float worldPerPixel = 2.0f * camera->OrthographicSize() / static_cast<float>(input.ScreenHeight());
      const float unit = s * worldPerPixel;
      // A root node: its local position is its world one. With a rectangle
      // the anchored position is what places it.
      const Vector3 at = camera->GetNode().Position();
      if (rect != nullptr) {
        if (!(rect->AnchoredPosition() == Vector2{at.x, at.y})) rect->SetAnchoredPosition({at.x, at.y});
      } else if (!(node.Position() == Vector3{at.x, at.y, node.Position().z})) {
        node.SetPosition({at.x, at.y, node.Position().z});
      }
      if (!(node.LocalScale() == Vector3{unit, unit, unit})) node.SetLocalScale({unit, unit, unit});
    }
  }
  // Last, so that the layout sees the new size.
  LayoutPass::Run(node);
}

void CanvasScaler::LateUpdate() { Apply(); }

}  // namespace coil::UI
